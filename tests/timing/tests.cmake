# Tests of src/timing.
cuewright_add_test(frame_math_test timing/FrameMathTest.cpp)
cuewright_add_test(mpv_player_test timing/MpvPlayerTest.cpp timing/MpvPlayerLoadTest.cpp
    timing/TestVideoTest.cpp)
cuewright_add_test(key_rules_test timing/KeyRulesTest.cpp)
