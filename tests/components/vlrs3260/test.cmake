# The resource-string DLL serves this test program's own string table.
target_sources(${exe} PRIVATE "${CMAKE_CURRENT_LIST_DIR}/Strings.rc")
set(TEST_LIBS common)
set(TEST_DEPENDS vlrs3260)
