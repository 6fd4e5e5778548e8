#include "common/DisplayInfo.h"

#include "common/VersionInfo.h"
#include "tests/common/RegistrySandbox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t kTextSize = 64;

// The version text that a driver file in the system folder gives.
std::string SystemFileVersion(const char* file)
{
    char folder[MAX_PATH] = {};
    GetSystemDirectoryA(folder, MAX_PATH);
    DWORD a = 0, b = 0, c = 0, d = 0;
    if (!QueryVersionNumbers((std::string(folder) + "\\" + file).c_str(), &a, &b, &c, &d))
        return "none";
    char text[64];
    std::snprintf(text, sizeof(text), "%lu.%lu.%lu.%lu", a, b, c, d);
    return text;
}

struct DisplayTexts
{
    char adapter[kTextSize];
    char version[kTextSize];
    DisplayTexts() { SetUnknownDisplayInfo(adapter, kTextSize, version, kTextSize); }
};

void WriteNtDevice(RegistrySandbox& sandbox, const char* drivers)
{
    RegistrySandbox::SetText(sandbox.Machine(), "Hardware\\DEVICEMAP\\VIDEO", "\\Device\\Video0",
                             "\\Registry\\Machine\\System\\Video\\{1}\\0000");
    const wchar_t adapter[] = L"Test Adapter";
    RegistrySandbox::SetBinary(sandbox.Machine(), "System\\Video\\{1}\\0000",
                               "HardwareInformation.AdapterString", adapter, sizeof(adapter));
    if (drivers)
        RegistrySandbox::SetBinary(sandbox.Machine(), "System\\Video\\{1}\\0000",
                                   "InstalledDisplayDrivers", drivers,
                                   static_cast<DWORD>(std::strlen(drivers) + 2), REG_MULTI_SZ);
}

TEST(DisplayInfoTest, NtSearchReadsAdapterAndDriverVersion)
{
    RegistrySandbox sandbox;
    WriteNtDevice(sandbox, "user32");
    DisplayTexts texts;
    SearchDisplayNt(texts.adapter, kTextSize, texts.version, kTextSize);
    EXPECT_STREQ(texts.adapter, "Test Adapter");
    EXPECT_EQ(texts.version, SystemFileVersion("user32.dll"));
    EXPECT_NE(std::string(texts.version), "none");
}

TEST(DisplayInfoTest, NtSearchKeepsWhatItFoundBeforeAFailure)
{
    RegistrySandbox sandbox;
    WriteNtDevice(sandbox, "nosuchdriver");
    DisplayTexts texts;
    SearchDisplayNt(texts.adapter, kTextSize, texts.version, kTextSize);
    EXPECT_STREQ(texts.adapter, "Test Adapter");
    EXPECT_STREQ(texts.version, "??");

    // Texts are cut to the caller's buffers.
    char adapter[5];
    char version[3];
    SetUnknownDisplayInfo(adapter, sizeof(adapter), version, sizeof(version));
    SearchDisplayNt(adapter, sizeof(adapter), version, sizeof(version));
    EXPECT_STREQ(adapter, "Test");
}

TEST(DisplayInfoTest, NtSearchNeedsTheMachinePrefix)
{
    RegistrySandbox sandbox;
    WriteNtDevice(sandbox, "user32");
    RegistrySandbox::SetText(sandbox.Machine(), "Hardware\\DEVICEMAP\\VIDEO", "\\Device\\Video0",
                             "System\\Video\\{1}\\0000");
    DisplayTexts texts;
    SearchDisplayNt(texts.adapter, kTextSize, texts.version, kTextSize);
    EXPECT_STREQ(texts.adapter, "??");
    EXPECT_STREQ(texts.version, "??");
}

std::vector<std::string> g_nodesAsked;

bool AcceptSecondCard(const char* node)
{
    g_nodesAsked.push_back(node);
    return std::string(node) == "PCI\\VEN_2\\INST1";
}

void Write9xDevices(RegistrySandbox& sandbox)
{
    HKEY machine = sandbox.Machine();
    RegistrySandbox::SetText(machine, "Enum\\Root\\Printer\\0000", "Class", "Printer");
    RegistrySandbox::SetText(machine, "Enum\\PCI\\VEN_1\\INST0", "Class", "DISPLAY");
    RegistrySandbox::SetText(machine, "Enum\\PCI\\VEN_1\\INST0", "Driver", "0001"); // skipped
    RegistrySandbox::SetText(machine, "Enum\\PCI\\VEN_2\\INST1", "Class", "Display");
    RegistrySandbox::SetText(machine, "Enum\\PCI\\VEN_2\\INST1", "Driver", "Display\\0002");
    RegistrySandbox::SetText(machine, "System\\CurrentControlSet\\Services\\Class\\Display\\0002",
                             "DriverDesc", "Fake VGA");
    RegistrySandbox::SetText(machine,
                             "System\\CurrentControlSet\\Services\\Class\\Display\\0002\\DEFAULT",
                             "drv", "user32.dll");
}

TEST(DisplayInfoTest, Win9xSearchTakesTheFirstWorkingDisplay)
{
    RegistrySandbox sandbox;
    Write9xDevices(sandbox);
    g_nodesAsked.clear();
    DisplayTexts texts;
    SearchDisplay9x(texts.adapter, kTextSize, texts.version, kTextSize, AcceptSecondCard);
    EXPECT_STREQ(texts.adapter, "Fake VGA");
    EXPECT_EQ(texts.version, SystemFileVersion("user32.dll"));
    EXPECT_EQ(g_nodesAsked, std::vector<std::string>{"PCI\\VEN_2\\INST1"});
}

TEST(DisplayInfoTest, Win9xSearchWithoutTheDeviceNodeDllFindsNothing)
{
    RegistrySandbox sandbox;
    Write9xDevices(sandbox);
    EXPECT_FALSE(IsDevNodeWorking("PCI\\VEN_2\\INST1"));
    DisplayTexts texts;
    SearchDisplay9x(texts.adapter, kTextSize, texts.version, kTextSize, IsDevNodeWorking);
    EXPECT_STREQ(texts.adapter, "??");
    EXPECT_STREQ(texts.version, "??");
}

} // namespace
