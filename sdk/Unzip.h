// The unzip DLL's contract (DUNZIP32.dll beside the program): one export,
// "dunzip", that unpacks the files of a zip archive into a folder.
//
// The command block keeps its offsets and its size of 142 bytes in both
// builds: each text pointer has a slot of 8 bytes, so the 64-bit pointers
// fit where the 32-bit ones lie. Texts are in the ANSI code page.
#pragma once

#include <windows.h>

#include <cstddef>

inline constexpr char kUnzipDllName[] = "DUNZIP32.dll";
inline constexpr char kUnzipExportName[] = "dunzip";

inline constexpr DWORD kUnzipCommandSize = 142;
// The only layout of the block there is.
inline constexpr DWORD kUnzipCommandVersion = 8;
// The pattern that takes every file.
inline constexpr char kUnzipAllFiles[] = "*.*";

#pragma pack(push, 1)
union UnzipTextSlot
{
    const char* text;
    ULONGLONG raw; // keeps the slot 8 bytes wide on 32 bits
};

// Zero-filled, then these set.
struct UnzipCommand
{
    DWORD size;                // kUnzipCommandSize
    DWORD version;             // kUnzipCommandVersion
    UnzipTextSlot zipPath;     // the archive
    UnzipTextSlot pattern;     // the file names to take ('*' and '?'), matched without
                               // regard to case against each entry's own name
    UnzipTextSlot destination; // an existing folder
    DWORD reserved;
    DWORD overwrite;   // 1: a file of the same name is replaced; 0: it is kept
    DWORD keepFolders; // 1: the archive's folders are made below the destination;
                       // 0: every file goes into the destination itself
    BYTE unused[98];
};
#pragma pack(pop)

static_assert(sizeof(UnzipCommand) == kUnzipCommandSize);
static_assert(offsetof(UnzipCommand, zipPath) == 8);
static_assert(offsetof(UnzipCommand, pattern) == 16);
static_assert(offsetof(UnzipCommand, destination) == 24);
static_assert(offsetof(UnzipCommand, overwrite) == 36);
static_assert(offsetof(UnzipCommand, keepFolders) == 40);

// dunzip's results. On any error the destination is left as it was: the
// files are unpacked beside their places and take their names only once the
// whole archive has been read without fault.
enum UnzipResult : int {
    kUnzipOk = 0,
    kUnzipErrBadCommand = 1,    // null block, wrong size or version, a text missing
    kUnzipErrNoArchive = 2,     // the archive cannot be opened or is not a zip archive
    kUnzipErrDamaged = 3,       // an entry's data is damaged (its check sum is wrong)
    kUnzipErrUnsafeName = 4,    // an entry's name would reach outside the destination
    kUnzipErrTooLarge = 5,      // the archive unpacks to more than a sane size, or too many files
    kUnzipErrWrite = 6,         // a file or folder of the destination could not be written
    kUnzipErrNoDestination = 7, // the destination folder does not exist
    kUnzipErrUnsupported = 8,   // an encrypted entry, or one packed in a way not read
};

// The most that one archive may unpack to, and the most entries in it.
inline constexpr ULONGLONG kUnzipMaxTotalBytes = 128ull << 20;
inline constexpr DWORD kUnzipMaxEntries = 4096;

using UnzipFunction = int(WINAPI*)(UnzipCommand* command);
