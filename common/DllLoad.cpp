#include "common/DllLoad.h"

#include <cstring>

namespace {

// Vista and 7 without the loader update refuse the search flags with this error.
bool FlagsUnsupported()
{
    return GetLastError() == ERROR_INVALID_PARAMETER;
}

bool HasFolder(const char* path)
{
    return std::strpbrk(path, "\\/:") != nullptr;
}

bool IsFullPath(const char* path)
{
    const bool drive = path[0] != '\0' && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    const bool unc = (path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/');
    return drive || unc;
}

bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string GetSystemFolder()
{
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return std::string();
    return std::string(folder, length) + "\\";
}

HMODULE LoadFullPath(const std::string& path)
{
    HMODULE module = LoadLibraryExA(
        path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!module && FlagsUnsupported())
        module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    return module;
}

// Without the search flags: the program's folder, then the system folder.
HMODULE LoadBareNameByHand(const char* name)
{
    for (const std::string& folder : {GetProgramFolder(), GetSystemFolder()}) {
        if (folder.empty())
            continue;
        const std::string candidate = folder + name;
        if (FileExists(candidate))
            return LoadFullPath(candidate);
    }
    // A DLL that the system itself provides (a known DLL) has no file to find.
    return GetModuleHandleA(name) ? LoadLibraryExA(name, nullptr, 0) : nullptr;
}

} // namespace

std::string GetProgramFolder()
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return std::string();
    std::string folder(path, length);
    const size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

HMODULE LoadDllSafely(const char* path)
{
    if (!path || !*path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (IsFullPath(path))
        return LoadFullPath(path);
    if (HasFolder(path)) {
        const std::string folder = GetProgramFolder();
        if (folder.empty())
            return nullptr;
        return LoadFullPath(folder + path);
    }
    HMODULE module = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!module && FlagsUnsupported())
        module = LoadBareNameByHand(path);
    return module;
}
