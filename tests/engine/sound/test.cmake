# Playing and analog recording go through the sound server's null sink, which
# this test records: nothing else may play meanwhile.
set(TEST_LIBS engine)
set(TEST_DEPENDS mmcdda32 zeawave)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    cmake_language(EVAL CODE "cmake_language(DEFER CALL set_tests_properties [[${name}]] PROPERTIES RESOURCE_LOCK [[sound_output]])")
endif()
