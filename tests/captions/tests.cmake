# Tests of src/captions.
