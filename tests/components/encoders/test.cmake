# The three encoder components, loaded from dist/ as the program loads them.
# The files they write are checked with Linux tools afterwards.
set(TEST_DEPENDS zeawave zeamp3 zeasdk)

# After the program: the Linux tools' view of what it wrote.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    add_test(NAME ${name}_checks
        COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/check-files.sh" "$<TARGET_FILE:${exe}>")
    set_tests_properties(${name}_checks PROPERTIES FIXTURES_REQUIRED ${name}_files)
    add_test(NAME ${name}_small_disk
        COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/small-disk.sh" "$<TARGET_FILE:${exe}>")
    set_tests_properties(${name}_small_disk PROPERTIES ENVIRONMENT "CANTARO_DIST=${dist_win};CANTARO_TEST_WORK=${CMAKE_CURRENT_BINARY_DIR}/test-work-small-disk")
    cmake_language(EVAL CODE "cmake_language(DEFER CALL set_tests_properties [[${name}]] PROPERTIES FIXTURES_SETUP [[${name}_files]])")
endif()
