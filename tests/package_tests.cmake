# The installed desktop files, checked by the desktop's own validators.
find_program(CUEWRIGHT_DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(CUEWRIGHT_APPSTREAMCLI appstreamcli REQUIRED)
add_test(NAME desktop_file_validate COMMAND ${CUEWRIGHT_DESKTOP_FILE_VALIDATE} ${CUEWRIGHT_DESKTOP_FILE})
# It prints hints and warnings but fails only on errors: any output fails here.
set_tests_properties(desktop_file_validate PROPERTIES FAIL_REGULAR_EXPRESSION ".")
add_test(NAME metainfo_validate COMMAND ${CUEWRIGHT_APPSTREAMCLI} validate --no-net --strict ${CUEWRIGHT_METAINFO_FILE})

