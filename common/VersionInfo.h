// Reading the version resources of the program's own files.
#pragma once

#include <windows.h>

#include <cstddef>

// Copies the "DistCode" value of the module's version resource into the
// caller's buffer of size bytes, cut to fit and always terminated; "UNK" when
// the module has none. True when the value was found.
bool GetDistCode(char* text, size_t size, HMODULE module);

// The four parts of a file's fixed file version (a.b.c.d, most significant
// first). False when the file has no version information.
bool QueryVersionNumbers(const char* path, DWORD* a, DWORD* b, DWORD* c, DWORD* d);
