set(TEST_LIBS library)
set(TEST_DEPENDS zpasdk)

# Files made by other programs (sox, oggenc, id3v2), imported with the real
# playback component: the script makes them, then runs the ToolFiles tests.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    add_test(NAME ${name}_tool_files
        COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/make-tool-files.sh" "${runner}" "$<TARGET_FILE:${exe}>")
    set_tests_properties(${name}_tool_files PROPERTIES TIMEOUT 600
        ENVIRONMENT "CANTARO_DIST=${dist_win};CANTARO_SOURCE=${source_win}")
endif()
