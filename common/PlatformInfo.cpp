#include "common/PlatformInfo.h"

namespace {

struct CodeName
{
    LONG code;
    const char* name;
};

constexpr CodeName kPlatformNames[] = {
    {kPlatformWin16, "Win16"}, {kPlatformWin32s, "Win32S"},   {kPlatformWin95, "Win95"},
    {kPlatformWinNT, "WinNT"}, {kPlatformMacOT, "MacOT"},     {kPlatformMacTCP, "MacTCP"},
    {kPlatformLinux, "Linux"}, {kPlatformSolaris, "Solaris"}, {kPlatformIrix, "Irix"},
    {kPlatformSunOS, "SunOS"}, {kPlatformWin98, "Win98"},
};

constexpr CodeName kCpuNames[] = {
    {kCpu486, "486"},   {kCpu586, "586"},     {kCpu686, "686"},
    {kCpuPPC, "PPC"},   {kCpu68K, "68K"},     {kCpuAlpha, "Alpha"},
    {kCpuMips, "Mips"}, {kCpuSparc, "Sparc"}, {kCpuSlow, "SLOW"},
};

constexpr char kUnknownName[] = "UNK";
constexpr char kFpuKey[] = "HARDWARE\\DESCRIPTION\\System\\FloatingPointProcessor";

// Windows 98 is version 4.10; 4.0 to 4.9 are Windows 95 releases.
constexpr DWORD kWin98Minor = 10;
constexpr DWORD kWin95Major = 4;
// From NT 3.50 on, the processor level replaces the processor type.
constexpr DWORD kNtLevelMajor = 3;
constexpr DWORD kNtLevelMinor = 50;

constexpr DWORD kProcessorType386 = 386;
constexpr DWORD kProcessorType486 = 486;
constexpr DWORD kProcessorType586 = 586;

template <size_t N> const char* FindName(const CodeName (&table)[N], LONG code)
{
    for (const CodeName& entry : table)
        if (entry.code == code)
            return entry.name;
    return kUnknownName;
}

// The x86 family: the 64-bit build sees AMD64 where the 32-bit build sees Intel.
bool IsX86Family(WORD architecture)
{
    return architecture == PROCESSOR_ARCHITECTURE_INTEL ||
           architecture == PROCESSOR_ARCHITECTURE_AMD64;
}

LONG CpuFromLevel(WORD level)
{
    switch (level) {
    case 4:
        return kCpu486;
    case 5:
        return kCpu586;
    case 6:
        return kCpu686;
    default:
        return level <= 3 ? kCpuSlow : kCpuUnknown;
    }
}

LONG CpuFromType(DWORD type)
{
    switch (type) {
    case kProcessorType386:
        return kCpuSlow;
    case kProcessorType486:
        return kCpu486;
    case kProcessorType586:
        return kCpu586;
    default:
        return kCpuUnknown;
    }
}

} // namespace

const char* GetPlatformName(LONG code)
{
    return FindName(kPlatformNames, code);
}
const char* GetCpuName(LONG code)
{
    return FindName(kCpuNames, code);
}

LONG PlatformFromVersion(DWORD platformId, DWORD major, DWORD minor)
{
    if (platformId == VER_PLATFORM_WIN32_NT)
        return kPlatformWinNT;
    if (major < kWin95Major)
        return kPlatformWin32s;
    if (major == kWin95Major)
        return minor < kWin98Minor ? kPlatformWin95 : kPlatformWin98;
    return kPlatformUnknown;
}

LONG CpuFromFacts(const CpuFacts& cpu, LONG platform, DWORD major, DWORD minor)
{
    switch (cpu.architecture) {
    case PROCESSOR_ARCHITECTURE_MIPS:
        return kCpuMips;
    case PROCESSOR_ARCHITECTURE_ALPHA:
        return kCpuAlpha;
    case PROCESSOR_ARCHITECTURE_PPC:
        return kCpuPPC;
    default:
        break;
    }
    if (!IsX86Family(cpu.architecture))
        return kCpuUnknown;
    const bool levelKnown =
        platform == kPlatformWinNT &&
        (major > kNtLevelMajor || (major == kNtLevelMajor && minor >= kNtLevelMinor));
    return levelKnown ? CpuFromLevel(cpu.level) : CpuFromType(cpu.type);
}

LONG HasFloatingPointUnit()
{
    constexpr DWORD kVersionMask = 0x7FFFFFFF;
    if ((GetVersion() & kVersionMask) == 0)
        return 0;
    SYSTEM_INFO system = {};
    GetSystemInfo(&system);
    if (!IsX86Family(system.wProcessorArchitecture))
        return 1;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kFpuKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    RegCloseKey(key);
    return 1;
}

LONG GetPlatformInfo(PlatformInfo* info)
{
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    if (!GetVersionExA(&version))
        return kPlatformUnknown;
    const LONG platform =
        PlatformFromVersion(version.dwPlatformId, version.dwMajorVersion, version.dwMinorVersion);
    if (!info)
        return platform;

    SYSTEM_INFO system = {};
    GetSystemInfo(&system);
    const CpuFacts cpu = {system.wProcessorArchitecture, system.wProcessorLevel,
                          system.dwProcessorType};
    info->major = static_cast<WORD>(version.dwMajorVersion);
    info->minor = static_cast<WORD>(version.dwMinorVersion);
    // Windows 9x keeps major and minor in the high word of the build number.
    info->build = LOWORD(version.dwBuildNumber);
    info->platform = platform;
    info->cpu = CpuFromFacts(cpu, platform, version.dwMajorVersion, version.dwMinorVersion);
    info->hasFpu = HasFloatingPointUnit();
    return platform;
}

void GetMemoryStatus(uint64_t* totalPhysical, uint64_t* totalVirtual, uint64_t* availableVirtual)
{
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status))
        status = MEMORYSTATUSEX{};
    if (totalPhysical)
        *totalPhysical = status.ullTotalPhys;
    if (totalVirtual)
        *totalVirtual = status.ullTotalPhys + status.ullTotalPageFile;
    if (availableVirtual)
        *availableVirtual = status.ullAvailPhys + status.ullAvailPageFile;
}
