/*
 * Reads the display adapter's name and its driver's version from the registry into the caller's
 * buffers. GetDisplayInfo first fills both with the unknown text, then runs the search that fits
 * the platform. The searches report no failure: each writes a result once it is found and returns
 * at the first step that is missing, so the name may be known while the version stays unknown. The
 * search for other platforms than NT takes its device check as a parameter, for which
 * GetDisplayInfo passes IsDevNodeWorking.
 */
#include "common/DisplayInfo.h"

#include "common/BoundedCopy.h"
#include "common/DllLoad.h"
#include "common/PlatformInfo.h"
#include "common/UniqueRegKey.h"
#include "common/VersionInfo.h"

#include <cstdio>
#include <string>

namespace {

constexpr char kVideoMapKey[] = "Hardware\\DEVICEMAP\\VIDEO";
constexpr char kVideoMapValue[] = "\\Device\\Video0";
constexpr char kMachinePrefix[] = "\\REGISTRY\\Machine\\";
constexpr char kAdapterStringValue[] = "HardwareInformation.AdapterString";
constexpr char kDisplayDriversValue[] = "InstalledDisplayDrivers";

// This is also the search order: a working display device under "Root" wins over one under "PCI".
constexpr const char* kEnumerators[] = {"Root", "BIOS", "PCI", "ISAPnP", "EISA", "PCMCIA"};
constexpr char kClassKey[] = "System\\CurrentControlSet\\Services\\Class\\";
constexpr char kDisplayClass[] = "DISPLAY";

constexpr char kDevNodeDll[] = "VLDX5032.DLL";
constexpr char kDevNodeExport[] = "GetDevNodeStatus32Call";
// Both outs start at this value, which no working node reports.
constexpr DWORD kDevNodeUnset = 10;

// Sizes of the values read, terminator included.
constexpr DWORD kMaxValueBytes = 260;
// A longer "Class" value makes the read fail, so its instance is passed over.
constexpr DWORD kMaxClassBytes = 65;
constexpr DWORD kMaxNameBytes = 257;

// A key opened for reading, with the reads that the searches need.
class CKey
{
public:
    bool Open(HKEY root, const char* path)
    {
        return RegOpenKeyExA(root, path, 0, KEY_READ, m_key.put()) == ERROR_SUCCESS;
    }
    HKEY Get() const { return m_key.get(); }

    // Any value as bytes, at most max bytes; always terminated for texts.
    bool Read(const char* name, std::string& data, DWORD max) const
    {
        // A value longer than max is not cut: the query fails and data keeps its old content.
        std::string buffer(max, '\0');
        DWORD size = max;
        if (RegQueryValueExA(m_key.get(), name, nullptr, nullptr,
                             reinterpret_cast<BYTE*>(buffer.data()), &size) != ERROR_SUCCESS)
            return false;
        // The query has set size to the bytes stored, including a terminator if the value has one.
        buffer.resize(size);
        data = std::move(buffer);
        return true;
    }
    bool ReadText(const char* name, std::string& text, DWORD max) const
    {
        if (!Read(name, text, max))
            return false;
        // Registry texts may be stored with or without a terminator, so the length is bounded by
        // the bytes read. Four bytes "abc\0" become a text of 3.
        text.resize(strnlen(text.data(), text.size()));
        return true;
    }
    bool EnumSubkey(DWORD index, std::string& name) const
    {
        char buffer[kMaxNameBytes];
        // Goes in as the room with the terminator and comes back as the length without it.
        DWORD length = kMaxNameBytes;
        // Running out of subkeys is one of the failures here, and it is what ends the callers'
        // loops.
        if (RegEnumKeyExA(m_key.get(), index, buffer, &length, nullptr, nullptr, nullptr,
                          nullptr) != ERROR_SUCCESS)
            return false;
        name.assign(buffer, length);
        return true;
    }

private:
    UniqueRegKey m_key;
};

void CopyOut(char* buffer, size_t size, const std::string& text)
{
    CopyTextCut(buffer, size, text.data(), text.size());
}

std::string SystemFolder()
{
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    // When the buffer is too small, the call returns the size it needs and no usable path, hence
    // the upper bound. An empty result leaves callers with a bare file name.
    return length > 0 && length < MAX_PATH ? std::string(folder, length) + "\\" : std::string();
}

// The driver file's version as "a.b.c.d"; false leaves the text alone.
bool DriverVersionText(const std::string& file, std::string& text)
{
    DWORD a = 0, b = 0, c = 0, d = 0;
    if (!QueryVersionNumbers(file.c_str(), &a, &b, &c, &d))
        return false;
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%lu.%lu.%lu.%lu", static_cast<unsigned long>(a),
                  static_cast<unsigned long>(b), static_cast<unsigned long>(c),
                  static_cast<unsigned long>(d));
    text = buffer;
    return true;
}

// The UTF-16 adapter string as the low bytes of its characters.
std::string LowBytes(const std::string& data)
{
    std::string text;
    // Each character is two bytes, low byte first: 41 00 42 00 gives "AB". A zero low byte ends
    // the text, and so does the end of the data if there is no terminator.
    for (size_t i = 0; i < data.size() && data[i] != '\0'; i += 2)
        text += data[i];
    return text;
}

// The instance key of the first working display device, as 'E\D\I', and its
// driver key.
bool FindDisplayDevice(HKEY enumKey, DevNodeCheck isWorking, std::string& driver)
{
    for (const char* enumerator : kEnumerators) {
        CKey bus;
        if (!bus.Open(enumKey, enumerator))
            continue;
        std::string device;
        // The index advances even when a subkey cannot be opened, so one unreadable device does
        // not stop the search.
        for (DWORD d = 0; bus.EnumSubkey(d, device); ++d) {
            CKey deviceKey;
            if (!deviceKey.Open(bus.Get(), device.c_str()))
                continue;
            std::string instance;
            for (DWORD i = 0; deviceKey.EnumSubkey(i, instance); ++i) {
                CKey instanceKey;
                std::string className;
                // The order matters: the key must be open before its class is read, and the class
                // read before it is compared.
                if (!instanceKey.Open(deviceKey.Get(), instance.c_str()) ||
                    !instanceKey.ReadText("Class", className, kMaxClassBytes) ||
                    lstrcmpiA(className.c_str(), kDisplayClass) != 0)
                    continue;
                std::string value;
                // The value is later appended to kClassKey. One such as "DISPLAY\0000" is
                // accepted, while one that begins with '0' is skipped.
                if (!instanceKey.ReadText("Driver", value, kMaxNameBytes) || value.empty() ||
                    value[0] == '0')
                    continue;
                // The path is relative to the Enum key and serves only the check; the caller gets
                // the driver value alone.
                const std::string node = std::string(enumerator) + "\\" + device + "\\" + instance;
                // Without a check function no device counts as working, and driver stays
                // unchanged.
                if (isWorking && isWorking(node.c_str())) {
                    driver = value;
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace

void SetUnknownDisplayInfo(char* adapter, size_t adapterSize, char* version, size_t versionSize)
{
    CopyTextCut(adapter, adapterSize, kDisplayInfoUnknown);
    CopyTextCut(version, versionSize, kDisplayInfoUnknown);
}

void SearchDisplayNt(char* adapter, size_t adapterSize, char* version, size_t versionSize)
{
    CKey map;
    std::string devicePath;
    if (!map.Open(HKEY_LOCAL_MACHINE, kVideoMapKey) ||
        !map.ReadText(kVideoMapValue, devicePath, kMaxValueBytes - 1))
        return;
    // The registry's own names are case-insensitive, and systems write the
    // prefix as "\Registry\Machine\".
    const size_t prefixLength = sizeof(kMachinePrefix) - 1;
    // The length is tested first because CompareStringA is told to read prefixLength characters,
    // which a shorter path does not have.
    if (devicePath.size() < prefixLength ||
        CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, devicePath.c_str(),
                       static_cast<int>(prefixLength), kMachinePrefix,
                       static_cast<int>(prefixLength)) != CSTR_EQUAL)
        return;
    CKey device;
    // The rest of the path is relative to HKEY_LOCAL_MACHINE: "\Registry\Machine\System\X" opens
    // "System\X".
    if (!device.Open(HKEY_LOCAL_MACHINE, devicePath.c_str() + prefixLength))
        return;

    std::string adapterData;
    // Read is used instead of ReadText because the high byte of a plain Latin character is zero,
    // and ReadText would cut "ABC" down to "A".
    if (!device.Read(kAdapterStringValue, adapterData, kMaxValueBytes - 1))
        return;
    // Written before the version is looked up, so a failure below does not lose the name.
    CopyOut(adapter, adapterSize, LowBytes(adapterData));

    std::string driverName;
    std::string versionText;
    // If the value holds several names separated by zeros, ReadText keeps the first. The name is
    // taken to have no extension, unlike "drv" in SearchDisplay9x, which is used as it stands.
    if (!device.ReadText(kDisplayDriversValue, driverName, kMaxValueBytes) || driverName.empty() ||
        !DriverVersionText(SystemFolder() + driverName + ".dll", versionText))
        return;
    CopyOut(version, versionSize, versionText);
}

void SearchDisplay9x(char* adapter, size_t adapterSize, char* version, size_t versionSize,
                     DevNodeCheck isWorking)
{
    CKey enumKey;
    std::string driver;
    if (!enumKey.Open(HKEY_LOCAL_MACHINE, "Enum") ||
        !FindDisplayDevice(enumKey.Get(), isWorking, driver))
        return;
    // A driver value of "DISPLAY\0000" leads to the key
    // "System\CurrentControlSet\Services\Class\DISPLAY\0000".
    CKey classKey;
    std::string description;
    if (!classKey.Open(HKEY_LOCAL_MACHINE, (std::string(kClassKey) + driver).c_str()) ||
        !classKey.ReadText("DriverDesc", description, kMaxNameBytes))
        return;
    CopyOut(adapter, adapterSize, description);

    CKey defaults;
    std::string driverFile;
    std::string versionText;
    // "DEFAULT" is a subkey of the driver's key, not its unnamed default value.
    if (!defaults.Open(classKey.Get(), "DEFAULT") ||
        !defaults.ReadText("drv", driverFile, kMaxNameBytes) || driverFile.empty() ||
        !DriverVersionText(SystemFolder() + driverFile, versionText))
        return;
    CopyOut(version, versionSize, versionText);
}

bool IsDevNodeWorking(const char* deviceNode)
{
    using GetDevNodeStatus = DWORD(WINAPI*)(const char* node, DWORD* status, DWORD* problem);
    // A DLL that does not load makes every device count as not working, so SearchDisplay9x then
    // leaves both texts as they were. The module must stay loaded until the query below has
    // returned.
    UniqueModule module(LoadDllSafely(kDevNodeDll));
    if (!module)
        return false;
    auto query = reinterpret_cast<GetDevNodeStatus>(
        reinterpret_cast<void*>(GetProcAddress(module.get(), kDevNodeExport)));
    // Starting from a value other than 0 means that a query which returns 0 without setting
    // problem is not taken for a working device.
    DWORD status = kDevNodeUnset;
    DWORD problem = kDevNodeUnset;
    // The status is received but not judged; the return value and problem must both be 0.
    return query && query(deviceNode, &status, &problem) == 0 && problem == 0;
}

void GetDisplayInfo(char* adapter, size_t adapterSize, char* version, size_t versionSize)
{
    // This must come first, because the searches do not touch a buffer for which they find
    // nothing.
    SetUnknownDisplayInfo(adapter, adapterSize, version, versionSize);
    if (GetPlatformInfo(nullptr) == kPlatformWinNT)
        SearchDisplayNt(adapter, adapterSize, version, versionSize);
    else
        SearchDisplay9x(adapter, adapterSize, version, versionSize, IsDevNodeWorking);
}
