// The program's error codes that the import reports, with the file's path
// in place of the "%s" of their texts.
#pragma once

#include <windows.h>

// Another program holds the sound device.
inline constexpr HRESULT kErrImportAudioBusy = static_cast<HRESULT>(0x800404C6L);
// The file is of no type the player knows.
inline constexpr HRESULT kErrImportUnknownType = static_cast<HRESULT>(0x800404C7L);
// The item a shortcut refers to is missing.
inline constexpr HRESULT kErrShortcutTargetMissing = static_cast<HRESULT>(0x800404E4L);
// A package's signature is not valid.
inline constexpr HRESULT kErrPackageSignature = static_cast<HRESULT>(0x800404EAL);
// The file's full path is longer than the library keeps.
inline constexpr HRESULT kErrImportPathTooLong = static_cast<HRESULT>(0x800404EBL);
