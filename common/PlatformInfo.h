// The Windows platform and processor of this machine as codes and names, the
// floating-point unit and the memory totals.
#pragma once

#include <windows.h>

#include <cstdint>

// Platform codes.
inline constexpr LONG kPlatformUnknown = -1;
inline constexpr LONG kPlatformWin16 = 1;
inline constexpr LONG kPlatformWin32s = 2;
inline constexpr LONG kPlatformWin95 = 4;
inline constexpr LONG kPlatformWinNT = 8;
inline constexpr LONG kPlatformMacOT = 16;
inline constexpr LONG kPlatformMacTCP = 32;
inline constexpr LONG kPlatformLinux = 64;
inline constexpr LONG kPlatformSolaris = 128;
inline constexpr LONG kPlatformIrix = 256;
inline constexpr LONG kPlatformSunOS = 512;
inline constexpr LONG kPlatformWin98 = 1024;

// Processor codes.
inline constexpr LONG kCpuUnknown = -1;
inline constexpr LONG kCpuSlow = -2; // a 386 or an earlier processor level
inline constexpr LONG kCpu486 = 1;
inline constexpr LONG kCpu586 = 2;
inline constexpr LONG kCpu686 = 4;
inline constexpr LONG kCpuPPC = 8;
inline constexpr LONG kCpu68K = 16;
inline constexpr LONG kCpuAlpha = 32;
inline constexpr LONG kCpuMips = 64;
inline constexpr LONG kCpuSparc = 128;

struct PlatformInfo
{
    WORD major;
    WORD minor;
    WORD build;    // the system's build number
    LONG platform; // kPlatform..., kPlatformUnknown when unknown
    LONG cpu;      // kCpu..., kCpuUnknown when unknown
    LONG hasFpu;   // 1 when a floating-point unit is present
};

// The platform code; fills the record too when one is given (callers clear it first).
LONG GetPlatformInfo(PlatformInfo* info);

// "UNK" for a code that is not in the tables.
const char* GetPlatformName(LONG code);
const char* GetCpuName(LONG code);

LONG HasFloatingPointUnit();

// The rules behind GetPlatformInfo, apart from the system calls.
LONG PlatformFromVersion(DWORD platformId, DWORD major, DWORD minor);
struct CpuFacts
{
    WORD architecture; // PROCESSOR_ARCHITECTURE_...
    WORD level;        // wProcessorLevel
    DWORD type;        // dwProcessorType (386, 486, 586 ...)
};
LONG CpuFromFacts(const CpuFacts& cpu, LONG platform, DWORD major, DWORD minor);

// Bytes: total physical memory, total physical plus total page file, and
// available physical plus available page file.
void GetMemoryStatus(uint64_t* totalPhysical, uint64_t* totalVirtual, uint64_t* availableVirtual);
