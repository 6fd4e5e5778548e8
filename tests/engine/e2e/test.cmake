# A whole disc recorded into the library, named by a CDDB server of the
# test's own on loopback, and played back, without any window.
set(TEST_LIBS engine)
set(TEST_DEPENDS mmcdda32 zcdinfo znetdtct zeawave zeamp3 zeasdk zpasdk)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    # Playing goes to the sound server's sink, which the sound tests record.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL set_tests_properties [[${name}]] PROPERTIES RESOURCE_LOCK sound_output)")
endif()
