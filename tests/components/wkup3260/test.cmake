# The engine's parsers are tried directly; everything else through the DLL.
target_sources(${exe} PRIVATE
    "${CANTARO_ROOT}/components/wkup3260/VersionFile.cpp"
    "${CANTARO_ROOT}/components/wkup3260/BrowserProxy.cpp")
set(TEST_LIBS common filetypescore)
set(TEST_DEPENDS wkup3260)
include("${CANTARO_ROOT}/tests/app/BrowserScript.cmake")
