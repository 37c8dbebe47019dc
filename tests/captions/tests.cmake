# Tests of src/captions.
cuewright_add_test(captions_line_test captions/CaptionLineTest.cpp)
cuewright_add_test(captions_model_test captions/CaptionListModelTest.cpp)
cuewright_add_test(captions_file_test captions/CaptionFileLoadTest.cpp captions/CaptionFileSaveTest.cpp
    captions/TextEncodingTest.cpp captions/SubRipTest.cpp)
cuewright_add_test(caption_charset_test captions/frmMainCharsetTest.cpp)
cuewright_add_test(captions_change_test captions/CaptionChangeTest.cpp)
cuewright_add_test(autosave_test captions/AutosaveTest.cpp)
cuewright_add_test(bad_input_window_test captions/BadInputWindowTest.cpp)
