/*
 * Reads the image drives from an ini file through the Windows profile functions.
 * ReadImageDriveSettings asks for the numbered keys one by one, and ReadIniValue strips comments
 * and blanks from each value before it is used. ComponentsIniPath supplies the path of the ini
 * file beside the module.
 */
#include "components/cddacore/Settings.h"

#include <windows.h>

#include <cstdlib>

namespace cdda {
namespace {

constexpr int kMaxImageDrives = 24; // letters C: to Z: at most
constexpr DWORD kValueLength = MAX_PATH * 2;
constexpr int kMaxJitterSamples = 1000; // less than the overlap of a sync read
constexpr int kMaxSpeed = 100;

std::string Folder(const std::string& path)
{
    // The slash is kept, so that a file name can be appended directly. A path without one gives an
    // empty folder.
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

int ClampedNumber(const std::string& text, int high)
{
    // Text without a leading number gives 0, just as a missing key does. A speed of 250 becomes
    // 100.
    const int value = std::atoi(text.c_str());
    return value < 0 ? 0 : (value > high ? high : value);
}

} // namespace

std::string ReadIniValue(const std::string& iniPath, const char* section, const char* key)
{
    char value[kValueLength] = {};
    GetPrivateProfileStringA(section, key, "", value, kValueLength, iniPath.c_str());
    std::string text = value;
    // The profile functions keep what follows the "=", comment and all.
    for (size_t i = 0; i < text.size(); ++i) {
        // A semicolon starts a comment only at the front or after a blank: "a;b.cue" stays whole,
        // while "a.cue ; live" becomes "a.cue".
        if (text[i] == ';' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t')) {
            text.resize(i);
            break;
        }
    }
    const size_t end = text.find_last_not_of(" \t");
    text.resize(end == std::string::npos ? 0 : end + 1);
    const size_t begin = text.find_first_not_of(" \t");
    return begin == std::string::npos ? std::string() : text.substr(begin);
}

std::vector<ImageDriveSetting> ReadImageDriveSettings(const std::string& iniPath)
{
    std::vector<ImageDriveSetting> drives;
    for (int i = 1; i <= kMaxImageDrives; ++i) {
        const std::string number = std::to_string(i);
        std::string path = ReadIniValue(iniPath, "drives", ("image" + number).c_str());
        // A gap does not end the list: image1 and image3 without image2 give two drives.
        if (path.empty())
            continue;
        const bool full = (path.size() > 1 && path[1] == ':') || path[0] == '\\' || path[0] == '/';
        ImageDriveSetting drive;
        drive.cuePath = full ? path : Folder(iniPath) + path;
        drive.speed =
            ClampedNumber(ReadIniValue(iniPath, "drives", ("speed" + number).c_str()), kMaxSpeed);
        drive.jitter = ClampedNumber(ReadIniValue(iniPath, "drives", ("jitter" + number).c_str()),
                                     kMaxJitterSamples);
        // A fixed seed makes a jittering drive land the same way on every run.
        drive.seed = static_cast<uint32_t>(std::strtoul(
            ReadIniValue(iniPath, "drives", ("seed" + number).c_str()).c_str(), nullptr, 10));
        drives.push_back(drive);
    }
    return drives;
}

std::string ComponentsIniPath()
{
    HMODULE module = nullptr;
    // The address of this function picks the module that contains it, which for a DLL is not the
    // program's own file. The reference count is left alone, so there is nothing to release.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ComponentsIniPath), &module);
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
    // A length of MAX_PATH means that the path was cut off, so it is not used.
    if (length == 0 || length >= MAX_PATH)
        return "components.ini";
    return Folder(path) + "components.ini";
}

} // namespace cdda
