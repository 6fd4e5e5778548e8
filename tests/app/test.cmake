# The shell's dialogs and texts, served through the resource-string DLL as
# the program's own; the components are loaded from dist/.
target_sources(${exe} PRIVATE
    "${CANTARO_ROOT}/resources/app/AppDialogs.rc"
    "${CANTARO_ROOT}/resources/app/AppStrings.rc")
set(TEST_LIBS common)
set(TEST_DEPENDS vlrs3260 wkup3260 zclsvc zpasdk)
include("${CMAKE_CURRENT_LIST_DIR}/BrowserScript.cmake")
