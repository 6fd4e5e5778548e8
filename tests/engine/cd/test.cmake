# The CD device, extraction and recording, over the built mmcdda32.dll and
# encoders. The recordings are compared with cd-paranoia's afterwards.
set(TEST_LIBS engine)
set(TEST_DEPENDS mmcdda32 zeawave zeamp3 zeasdk)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    add_test(NAME ${name}_checks
        COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/check-recordings.sh" "$<TARGET_FILE:${exe}>"
                "${CANTARO_DIST_DIR}/demo/demo.cue")
    set_tests_properties(${name}_checks PROPERTIES FIXTURES_REQUIRED ${name}_files)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL set_tests_properties [[${name}]] PROPERTIES FIXTURES_SETUP [[${name}_files]])")
endif()
