// Plug-in DLLs: loaded by path, their object made by the "CreateObject" export.
#pragma once

#include <windows.h>
#include <unknwn.h>

// The plug-in's factory: fills in the object; 0 means success.
using PluginCreateObjectFunction = int(__cdecl*)(IUnknown** object);

// E_FAIL when the DLL cannot be loaded (never from the current directory).
HRESULT LoadPluginDll(HMODULE* module, const char* path);
// The new object with one reference, or null.
IUnknown* PluginCreateObject(HMODULE module);
// E_FAIL for a null handle.
HRESULT FreePluginDll(HMODULE module);
