# Tests of src/timing.
cuewright_add_test(frame_math_test timing/FrameMathTest.cpp timing/FrameRateTest.cpp timing/TimeTextTest.cpp)
cuewright_add_test(timing_rules_test timing/TimingRulesTest.cpp)
cuewright_add_test(key_rules_test timing/KeyRulesTest.cpp)
cuewright_add_test(captioning_session_test timing/CaptioningSessionTest.cpp timing/CaptioningSessionFramesTest.cpp
    timing/SessionRig.h)
