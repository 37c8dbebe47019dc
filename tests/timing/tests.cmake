# Tests of src/timing.
cuewright_add_test(frame_math_test timing/FrameMathTest.cpp)
