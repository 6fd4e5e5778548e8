# The component is tested as the engine uses it: loaded from dist/ by name.
# The fixtures are encoded by the tests themselves, with the encoders' libraries.
set(TEST_LIBS common thirdparty_lame thirdparty_vorbis psapi)
set(TEST_DEPENDS zpasdk)

if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    set(zpasdk_env "CANTARO_DIST=${dist_win}" "CANTARO_SOURCE=${source_win}")
    # The player's own tests play into the run's shared sound server.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL set_tests_properties [[${name}]] PROPERTIES RESOURCE_LOCK sound_output)")
    # What is heard: listen.sh records the session's sound server while the
    # player plays, and compares.
    add_test(NAME ${name}_listening
        COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/listen.sh" "${runner}" "$<TARGET_FILE:${exe}>")
    set_tests_properties(${name}_listening PROPERTIES ENVIRONMENT "${zpasdk_env}" TIMEOUT 300)
    # No sound device at all: the sound server is taken away.
    add_test(NAME ${name}_nosound
        COMMAND "${runner}" "$<TARGET_FILE:${exe}>" "--gtest_filter=ZpasdkNoSound.*")
    set_tests_properties(${name}_nosound PROPERTIES TIMEOUT 300 ENVIRONMENT
        "${zpasdk_env};PULSE_SERVER=unix:/nonexistent/socket;ZPASDK_EXPECT_NO_SOUND=1;CANTARO_TEST_WORK=${CMAKE_CURRENT_BINARY_DIR}/test-work-nosound")
endif()
