# The installed desktop files, checked by the desktop's own validators; and
# the Debian package, built afresh by a setup test, then unpacked and started.
find_program(CUEWRIGHT_DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(CUEWRIGHT_APPSTREAMCLI appstreamcli REQUIRED)
add_test(NAME desktop_file_validate COMMAND ${CUEWRIGHT_DESKTOP_FILE_VALIDATE} ${CUEWRIGHT_DESKTOP_FILE})
# It prints hints and warnings but fails only on errors: any output fails here.
set_tests_properties(desktop_file_validate PROPERTIES FAIL_REGULAR_EXPRESSION ".")
add_test(NAME metainfo_validate COMMAND ${CUEWRIGHT_APPSTREAMCLI} validate --no-net --strict ${CUEWRIGHT_METAINFO_FILE})

set(CUEWRIGHT_PACKAGE_DIR ${CMAKE_CURRENT_BINARY_DIR}/package)
add_test(NAME package_build COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND}
    -DCONFIG=${PROJECT_BINARY_DIR}/CPackConfig.cmake -DOUTPUT=${CUEWRIGHT_PACKAGE_DIR}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/app/BuildPackage.cmake)
set_tests_properties(package_build PROPERTIES FIXTURES_SETUP cuewright_deb TIMEOUT 300)

add_executable(package_test app/PackageTest.cpp app/ChildProgram.h app/StartupTestSupport.h)
target_link_libraries(package_test PRIVATE cuewright_xvfbmain PkgConfig::XCB)
cuewright_test_headers(package_test)
target_compile_definitions(package_test PRIVATE
    CUEWRIGHT_PACKAGE_DIR="${CUEWRIGHT_PACKAGE_DIR}"
    CUEWRIGHT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    CUEWRIGHT_DESKTOP_FILE="${CUEWRIGHT_DESKTOP_FILE}"
    CUEWRIGHT_METAINFO_FILE="${CUEWRIGHT_METAINFO_FILE}")
add_dependencies(package_test cuewright)
gtest_discover_tests(package_test DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED cuewright_deb)
