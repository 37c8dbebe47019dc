# Tests of scripts/: the shared set-up's package steps, with the real
# dpkg-query on a package database of the test's own.
add_test(NAME setup_script_test
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/SetupScriptTest.sh ${PROJECT_SOURCE_DIR}/scripts/setup.sh)
set_tests_properties(setup_script_test PROPERTIES TIMEOUT 300)
