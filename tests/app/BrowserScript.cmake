# Makes the browser script of a test folder (see BrowserLog.h) and tells
# the test program where it is.
set(browser_script "${CMAKE_CURRENT_BINARY_DIR}/${exe}_browser.sh")
file(WRITE "${browser_script}" "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$0.log\"\n")
file(CHMOD "${browser_script}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
target_compile_definitions(${exe} PRIVATE "CANTARO_BROWSER_SCRIPT=\"${browser_script}\"")
