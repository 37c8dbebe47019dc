# Tests of src/dialogs.
cuewright_add_test(font_dialog_test dialogs/frmFontTest.cpp)
