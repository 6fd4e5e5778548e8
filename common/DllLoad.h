// Loading a DLL by name or path without ever looking in the current directory:
// the program is often started from a download folder, where a planted DLL
// would otherwise be picked up.
#pragma once

#include <windows.h>

#include <string>

// A name without a folder is searched in the program's folder, then in the
// system folders; a relative path with a folder is taken from the program's
// folder; a full path is loaded as it is, and its own folder is searched for
// the DLLs it needs. Null on failure, with the system's last error.
HMODULE LoadDllSafely(const char* path);

// The folder of the running program, with a trailing backslash; empty when
// it cannot be read.
std::string GetProgramFolder();
