# Tests of src/i18n.
cuewright_add_test(string_table_test i18n/StringTableTest.cpp)
