/*
 * Reads a drive's settings through the Windows profile functions, one value at a time, with a
 * default for each missing key. The mode key decides whether a drive counts as configured at all.
 */
#include "engine/drivetest/DriveConfig.h"

#include "common/BoundedCopy.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kValueLength = MAX_PATH;

struct ModeWord
{
    const char* word;
    LONG mode;
};

constexpr ModeWord kModeWords[] = {
    {"normal", 0},
    {"sync", 2},
    {"analog", 3},
};

// A missing file, section or key gives the fallback. The path should include its folder, since
// Windows looks up a bare file name in its own directory.
std::string ReadValue(const std::string& path, const char* section, const char* key,
                      const char* fallback)
{
    char value[kValueLength] = {};
    GetPrivateProfileStringA(section, key, fallback, value, sizeof(value), path.c_str());
    return value;
}

} // namespace

LONG ExtractModeOfWord(const char* word)
{
    if (!word)
        return -1;
    for (const ModeWord& entry : kModeWords)
        if (_stricmp(word, entry.word) == 0)
            return entry.mode;
    return -1;
}

HRESULT ReadDriveConfigFile(const std::string& path, const char* driveName, CDriveConfig* config)
{
    if (!driveName || !*driveName)
        return E_FAIL;
    const std::string mode = ReadValue(path, driveName, "mode", "");
    if (mode.empty())
        return E_FAIL;
    // A null config only asks whether the drive has a section with a mode.
    if (!config)
        return S_OK;
    const LONG value = ExtractModeOfWord(mode.c_str());
    if (value >= 0)
        config->mode = value;
    // Any non-zero number becomes 1; text that is not a number reads as 0.
    config->override = std::atoi(ReadValue(path, driveName, "override", "0").c_str()) != 0 ? 1 : 0;
    config->generic = std::atoi(ReadValue(path, driveName, "generic", "1").c_str()) != 0 ? 1 : 0;
    config->speed = std::atoi(ReadValue(path, driveName, "speed", "20").c_str());
    CopyTextCut(config->name, sizeof(config->name), driveName);
    return S_OK;
}
