# Tests of src/timing.
