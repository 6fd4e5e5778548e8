/*
 * Checks how Windows versions and processors are classified, first with tables of made-up inputs
 * and then with a live query of the running machine. For older Windows versions it copies the test
 * executable under a new name, sets a Wine version for that name in the registry, starts the copy
 * and compares the text it leaves behind. Parent and copy share an environment variable that holds
 * the report path, and the report file itself. The test that writes the report skips itself in an
 * ordinary run, where the variable is absent.
 */
#include "common/PlatformInfo.h"

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(PlatformInfoTest, PlatformFromVersion)
{
    struct Case
    {
        DWORD platformId, major, minor;
        LONG expected;
    };
    // The minor version is compared as a whole number, not as a decimal fraction: 4.9 is still
    // Win95, while 4.10 is already Win98. A major version of 5 on the non-NT line matches neither
    // and gives kPlatformUnknown.
    const Case cases[] = {
        {VER_PLATFORM_WIN32_NT, 4, 0, kPlatformWinNT},
        {VER_PLATFORM_WIN32_NT, 10, 0, kPlatformWinNT},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 0, kPlatformWin95}, // 95 and OSR2
        {VER_PLATFORM_WIN32_WINDOWS, 4, 9, kPlatformWin95},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 10, kPlatformWin98},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 90, kPlatformWin98}, // Me
        {VER_PLATFORM_WIN32s, 3, 10, kPlatformWin32s},
        {VER_PLATFORM_WIN32_WINDOWS, 5, 0, kPlatformUnknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformFromVersion(c.platformId, c.major, c.minor), c.expected)
            << c.platformId << " " << c.major << "." << c.minor;
}

TEST(PlatformInfoTest, CpuFromFacts)
{
    struct Case
    {
        CpuFacts cpu;
        LONG platform;
        DWORD major, minor;
        LONG expected;
    };
    constexpr WORD kIntel = PROCESSOR_ARCHITECTURE_INTEL;
    // On NT from 3.50 on, the level decides for Intel: level 6 with type 586 gives kCpu686. On NT
    // 3.10 and the Win9x rows the type decides, so level 6 with type 486 gives kCpu486. Values
    // outside the known ones, such as level 15 on NT or type 686 on Win95, give kCpuUnknown.
    const Case cases[] = {
        {{kIntel, 6, 586}, kPlatformWinNT, 4, 0, kCpu686}, // NT 4 on a Pentium II
        {{kIntel, 5, 586}, kPlatformWinNT, 4, 0, kCpu586},
        {{kIntel, 4, 486}, kPlatformWinNT, 3, 51, kCpu486},
        {{kIntel, 3, 386}, kPlatformWinNT, 3, 50, kCpuSlow},
        {{kIntel, 15, 586}, kPlatformWinNT, 5, 1, kCpuUnknown},
        {{kIntel, 6, 486}, kPlatformWinNT, 3, 10, kCpu486}, // before 3.50: the type
        {{kIntel, 0, 586}, kPlatformWin98, 4, 10, kCpu586},
        {{kIntel, 0, 386}, kPlatformWin95, 4, 0, kCpuSlow},
        {{kIntel, 0, 686}, kPlatformWin95, 4, 0, kCpuUnknown},
        {{PROCESSOR_ARCHITECTURE_AMD64, 6, 8664}, kPlatformWinNT, 10, 0, kCpu686},
        {{PROCESSOR_ARCHITECTURE_MIPS, 0, 0}, kPlatformWinNT, 4, 0, kCpuMips},
        {{PROCESSOR_ARCHITECTURE_ALPHA, 0, 0}, kPlatformWinNT, 4, 0, kCpuAlpha},
        {{PROCESSOR_ARCHITECTURE_PPC, 0, 0}, kPlatformWinNT, 4, 0, kCpuPPC},
        {{PROCESSOR_ARCHITECTURE_ARM64, 8, 0}, kPlatformWinNT, 10, 0, kCpuUnknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CpuFromFacts(c.cpu, c.platform, c.major, c.minor), c.expected)
            << c.cpu.architecture << " level " << c.cpu.level << " type " << c.cpu.type;
}

TEST(PlatformInfoTest, Names)
{
    EXPECT_STREQ(GetPlatformName(kPlatformWin98), "Win98");
    EXPECT_STREQ(GetPlatformName(kPlatformWin32s), "Win32S");
    EXPECT_STREQ(GetPlatformName(kPlatformWinNT), "WinNT");
    // Platform values are not consecutive, so a number between them such as 3 must get the
    // fallback name.
    EXPECT_STREQ(GetPlatformName(3), "UNK");
    EXPECT_STREQ(GetCpuName(kCpu686), "686");
    EXPECT_STREQ(GetCpuName(kCpuSlow), "SLOW");
    EXPECT_STREQ(GetCpuName(kCpuUnknown), "UNK");
}

TEST(PlatformInfoTest, ThisMachine)
{
    PlatformInfo info = {};
    const LONG platform = GetPlatformInfo(&info);
    EXPECT_EQ(platform, info.platform);
    // The out pointer is optional; the return value alone still carries the platform.
    EXPECT_EQ(GetPlatformInfo(nullptr), platform);
    EXPECT_EQ(platform, kPlatformWinNT); // Wine's default version is an NT one
    EXPECT_GE(info.major, 5);
    EXPECT_EQ(info.hasFpu, 1);
    EXPECT_EQ(HasFloatingPointUnit(), 1);

    uint64_t totalPhysical = 0, totalVirtual = 0, availableVirtual = 0;
    GetMemoryStatus(&totalPhysical, &totalVirtual, &availableVirtual);
    EXPECT_GT(totalPhysical, 0u);
    EXPECT_GE(totalVirtual, totalPhysical);
    EXPECT_GT(availableVirtual, 0u);
    EXPECT_LE(availableVirtual, totalVirtual);
}

// Wine reports an older Windows to a program named in AppDefaults. A copy of
// this executable under a name of its own runs the report below.
constexpr char kReportVariable[] = "CANTARO_PLATFORM_REPORT";

// Does its work only in the copy started by ReportFor, which inherits the variable when its
// process is created.
TEST(PlatformInfoReport, Write)
{
    const char* path = std::getenv(kReportVariable);
    if (!path)
        GTEST_SKIP() << "runs only inside PlatformInfoTest.OlderWindowsVersions";
    PlatformInfo info = {};
    GetPlatformInfo(&info);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement.
    // The fields are separated by single spaces, as in "1024 4 10 Win98", and the caller compares
    // the whole text.
    std::ofstream(path) << info.platform << " " << info.major << " " << info.minor << " "
                        << GetPlatformName(info.platform);
}

// Returns the child's report, or a short failure text that matches no expected report, so the
// caller's comparison shows which step went wrong.
std::string ReportFor(const std::string& version)
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string dir = testsupport::MakeScratchSubdir("platform");
    const std::string exeName = "platform_" + version + ".exe";
    const std::string copy = dir + exeName;
    const std::string report = dir + version + ".txt";
    if (!CopyFileA(self, copy.c_str(), FALSE))
        return "copy failed";

    // The setting is tied to the file name of the executable, so each version needs its own copy,
    // and the running test program keeps its own version.
    const std::string key = "Software\\Wine\\AppDefaults\\" + exeName;
    HKEY appKey = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &appKey,
                    nullptr);
    // The byte count of a REG_SZ value includes the terminator: "win98" is written as 6 bytes.
    RegSetValueExA(appKey, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version.c_str()),
                   static_cast<DWORD>(version.size() + 1));
    RegCloseKey(appKey);

    // CreateProcessA gets no environment block of its own below, so the child inherits this
    // process's variables. The variable must therefore be set before the start, and it is cleared
    // right after so that later children do not inherit it.
    SetEnvironmentVariableA(kReportVariable, report.c_str());
    std::string command = "\"" + copy + "\" --gtest_filter=PlatformInfoReport.Write";
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    const BOOL started = CreateProcessA(copy.c_str(), command.data(), nullptr, nullptr, FALSE, 0,
                                        nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableA(kReportVariable, nullptr);
    if (!started)
        return "start failed";
    // The report is complete only once the child has ended, so reading must wait for it; the limit
    // of 60 seconds keeps a hanging child from blocking the run.
    WaitForSingleObject(process.hProcess, 60000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());

    // A report that was never written gives an empty string here, which fails the comparison.
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PlatformInfoTest, OlderWindowsVersions)
{
    EXPECT_EQ(ReportFor("win98"), "1024 4 10 Win98");
    EXPECT_EQ(ReportFor("win95"), "4 4 0 Win95");
    EXPECT_EQ(ReportFor("nt40"), "8 4 0 WinNT");
}

} // namespace
