set(TEST_LIBS engine)
set(TEST_DEPENDS mmcdda32 zcdinfo znetdtct zeawave zpasdk)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    # The drive plays into the sound server's sink, which the sound tests record.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL set_tests_properties [[${name}]] PROPERTIES RESOURCE_LOCK sound_output)")
endif()
