# The parts of mmcdda32.dll are tested directly (cddacore) and through the DLL.
set(TEST_LIBS cddacore)
set(TEST_DEPENDS mmcdda32)
# One test plays into the sound server's sink, which the sound tests record.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    # The folder's test is added after this file: the property waits for it.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL set_tests_properties [[${name}]] PROPERTIES RESOURCE_LOCK sound_output)")
endif()
