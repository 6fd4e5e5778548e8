// Reading components.ini, the settings file beside the program.
#pragma once

#include <windows.h>

#include <string>

// The folder of this DLL, with a trailing backslash; the program's own
// folder, since the DLL lies beside it.
std::string ModuleFolder();

// The value of key in section of components.ini in ModuleFolder(), without a
// comment after it (from a ';' that follows a blank) and without the blanks
// around it; fallback when the file or the key is missing.
std::string ReadComponentsIni(const char* section, const char* key, const char* fallback);

// The module of the component that links this in; set by its DllMain.
extern HMODULE g_module;
