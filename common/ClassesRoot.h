// Writes under HKEY_CLASSES_ROOT for a user who may not write there.
//
// Windows refuses an ordinary user a write to the machine's part of
// HKEY_CLASSES_ROOT. The same key under HKEY_CURRENT_USER\Software\Classes is
// the user's own part of that view, so a reader through HKEY_CLASSES_ROOT
// sees a value written there. Every writer of this library that is refused
// under HKEY_CLASSES_ROOT writes the user's copy instead.
#pragma once

#include <windows.h>

#include <string>

inline bool IsClassesRoot(HKEY root)
{
    return root == HKEY_CLASSES_ROOT;
}

// Whether a refused write under the root should go to the user's copy.
inline bool ShouldUseUserClasses(HKEY root, LONG result)
{
    return IsClassesRoot(root) && result == ERROR_ACCESS_DENIED;
}

// Creates (or opens) root\path with the access, as RegCreateKeyExA does;
// every writer under HKEY_CLASSES_ROOT goes through it.
LONG CreateKeyForWrite(HKEY root, const char* path, REGSAM access, HKEY* key);

// Makes CreateKeyForWrite refuse write access under HKEY_CLASSES_ROOT, as
// Windows does for an ordinary user. Wine lets every user write there, so the
// tests of the fallback switch this on.
void RefuseClassesRootWrites(bool refuse);

// "Software\Classes\" + path: the user's copy of a key of HKEY_CLASSES_ROOT.
std::string UserClassesPath(const char* path);

// Creates (or opens) the user's copy of HKEY_CLASSES_ROOT\path.
LONG CreateUserClassesKey(const char* path, REGSAM access, HKEY* key);
