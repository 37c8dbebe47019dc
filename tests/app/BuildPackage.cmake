# Builds the Debian package afresh into OUTPUT, from the build whose CPack
# configuration is CONFIG: cmake -DCPACK=... -DCONFIG=... -DOUTPUT=... -P BuildPackage.cmake
file(REMOVE_RECURSE "${OUTPUT}")
execute_process(COMMAND "${CPACK}" -G DEB --config "${CONFIG}" -B "${OUTPUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed: ${result}")
endif()
