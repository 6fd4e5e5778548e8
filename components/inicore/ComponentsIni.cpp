/*
 * Builds the path of components.ini from the folder of the module in g_module and reads one value
 * at a time from it, cleaned of comments and blanks. g_module has to be set before the first call,
 * because Windows takes a null module to mean the running program's own file.
 */
#include "components/inicore/ComponentsIni.h"

HMODULE g_module = nullptr;

namespace {

constexpr DWORD kMaxValue = 1024;
constexpr char kIniName[] = "components.ini";

std::string StripComment(std::string value)
{
    // Starts at 1, so a ';' that opens the value stays; "a;b ; note" is cut to "a;b " and then
    // trimmed to "a;b".
    for (size_t i = 1; i < value.size(); ++i) {
        if (value[i] == ';' && (value[i - 1] == ' ' || value[i - 1] == '\t')) {
            value.erase(i);
            break;
        }
    }
    const size_t begin = value.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return std::string();
    const size_t end = value.find_last_not_of(" \t");
    return value.substr(begin, end - begin + 1);
}

} // namespace

std::string ModuleFolder()
{
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(g_module, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return std::string();
    std::string folder(path, length);
    folder.erase(folder.find_last_of('\\') + 1);
    return folder;
}

std::string ReadComponentsIni(const char* section, const char* key, const char* fallback)
{
    const std::string folder = ModuleFolder();
    if (folder.empty())
        return fallback;
    const std::string file = folder + kIniName;
    // A marker that no real value has tells a missing key from an empty one.
    constexpr char kMissing[] = "\x01";
    char value[kMaxValue] = {};
    GetPrivateProfileStringA(section, key, kMissing, value, kMaxValue, file.c_str());
    if (std::string(value) == kMissing)
        return fallback;
    return StripComment(value);
}
