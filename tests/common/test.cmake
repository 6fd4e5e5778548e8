# The loading tests need a real DLL: dllprobe.dll, built beside the test
# executable, and the resource-string DLL of dist/.
add_library(dllprobe SHARED "${CMAKE_CURRENT_LIST_DIR}/probe/ProbeDll.cc")
set_target_properties(dllprobe PROPERTIES PREFIX "")
target_link_options(dllprobe PRIVATE -Wl,--kill-at)
set(TEST_DEPENDS dllprobe vlrs3260)
