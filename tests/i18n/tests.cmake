# Tests of src/i18n.
cuewright_add_test(string_table_test i18n/StringTableTest.cpp)
cuewright_add_test(charsets_test i18n/CharsetsTest.cpp)
cuewright_add_test(own_texts_test i18n/OwnTextsTest.cpp i18n/AccessKeysTest.cpp)
cuewright_add_test(language_names_test i18n/LanguageNamesTest.cpp i18n/LanguageDialogRulesTest.cpp)
