/*
 * Finds the installed modules and turns their version resources into the text of the About
 * dialog's two lists. GetModuleSearches lays out the searches, WalkModules hands each file they
 * match to a callback, and ReadModuleStrings fetches that file's strings. BuildVersionEntries and
 * BuildCopyrightsText both run this chain and differ in what they make of the strings. A file
 * whose strings cannot be read is left out without an error, unless it has a fixed notice. Nothing
 * is cached, so each call looks at the disk and the registry again.
 */
#include "dialogs/about/ModuleVersions.h"

#include "app/App.h"
#include "app/PrefKeys.h"
#include "common/RegistryKey.h"
#include "common/UniqueRegKey.h"
#include "dialogs/prefs/PageSupport.h"
#include "resources/dialogs/AboutIds.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The player's component whose folder is searched too.
constexpr char kPlayerComponentKey[] =
    "CLSID\\{3D8A6C21-7F4B-4E15-9C02-5B7A1E94D6C3}\\InprocServer32";
constexpr char kSharedKey[] = "Software\\Ostrane\\Preferences";
constexpr char kPluginsValue[] = "DT_Plugins";
constexpr char kDefaultPlugins[] = "C:\\Program Files\\Common Files\\Vell\\Plugins\\";
constexpr char kAllRightsReserved[] = "all rights reserved";
constexpr char kCutAt[] = " for";

struct FindCloser
{
    // unique_ptr skips its deleter for null only, and a failed search yields INVALID_HANDLE_VALUE,
    // which is not null; hence the test.
    void operator()(HANDLE find) const
    {
        if (find != INVALID_HANDLE_VALUE)
            FindClose(find);
    }
};
using FindOwner = std::unique_ptr<void, FindCloser>;

// Keeps the trailing backslash, so that a file name or pattern can be appended directly:
// "C:\Cantaro\a.dll" gives "C:\Cantaro\". A path without a backslash gives an empty string.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Splits the registered path into folder and file name, so that the search matches this one file.
// When the key or its value cannot be read, the pattern stays empty and WalkModules passes over
// the search.
ModuleSearch PlayerComponentSearch()
{
    ModuleSearch search;
    UniqueRegKey key;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kPlayerComponentKey, 0, KEY_READ, key.put()) !=
        ERROR_SUCCESS)
        return search;
    char path[MAX_PATH] = {};
    // Registry strings may be stored without a terminator. The size held back by one and the
    // zeroed buffer make sure that one follows.
    DWORD size = sizeof path - 1;
    DWORD type = 0;
    if (RegQueryValueExA(key.get(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(path),
                         &size) == ERROR_SUCCESS &&
        type == REG_SZ) {
        const std::string whole(path, strnlen(path, sizeof path));
        search.folder = FolderOf(whole);
        search.pattern = whole.substr(search.folder.size());
    }
    return search;
}

std::string PluginFolder()
{
    CRegistryKey key;
    char folder[MAX_PATH] = {};
    // Copied in first, so that the default also holds when the key cannot be opened.
    std::strncpy(folder, kDefaultPlugins, sizeof folder - 1);
    if (key.Create(HKEY_CLASSES_ROOT, kSharedKey))
        key.GetString(kPluginsValue, kDefaultPlugins, folder, sizeof folder);
    std::string text = folder;
    // WalkModules joins folder and pattern without a separator, so the backslash must be there.
    if (!text.empty() && text.back() != '\\')
        text += '\\';
    return text;
}

// Reads one named string from the table of the given language. A missing or empty entry returns
// false and leaves value as it was.
bool QueryString(const std::vector<BYTE>& block, const char* language, const char* name,
                 std::string& value)
{
    char query[128] = {};
    std::snprintf(query, sizeof query, "\\StringFileInfo\\%s\\%s", language, name);
    char* text = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), query, reinterpret_cast<void**>(&text), &length) || !text ||
        length == 0)
        return false;
    // The reported length may count the terminator, so the text ends at the first zero byte within
    // it.
    value.assign(text, strnlen(text, length));
    return true;
}

std::string TrimEnd(std::string text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The searches of the module set, by index.
constexpr size_t kAppDllSearch = 1;

struct FixedNotice
{
    const char* file;
    UINT notice;
};

// Modules whose notice is the string table's, not their own.
constexpr FixedNotice kFixedNotices[] = {
    {"mmcdda32.dll", IDS_NOTICE_CDAUDIO},
    {"drconv.dll", IDS_NOTICE_DISCRELAY},
};

} // namespace

// Walks the searches one at a time, so that the CD information notice can go in between the
// program's EXE files and its DLLs. That notice is added even when no DLL is found.
std::string BuildCopyrightsText(const std::string& appFolder)
{
    std::string text;
    const std::vector<ModuleSearch> searches = GetModuleSearches(appFolder);
    for (size_t index = 0; index < searches.size(); ++index) {
        if (index == kAppDllSearch)
            text += LoadText(IDS_NOTICE_CDINFO);
        // With a single search in the list the callback's index is 0 every time, so it is ignored.
        WalkModules({searches[index]},
                    [&](size_t, const std::string& folder, const std::string& name) {
                        for (const FixedNotice& fixed : kFixedNotices) {
                            // File names are compared without regard to case. The return leaves
                            // only the callback, so the walk goes on with the next file, and this
                            // module's own resource is not read.
                            if (_stricmp(name.c_str(), fixed.file) == 0) {
                                text += LoadText(fixed.notice);
                                return;
                            }
                        }
                        ModuleStrings strings;
                        if (ReadModuleStrings(folder + name, strings))
                            text += CopyrightEntry(strings);
                    });
    }
    return text;
}

std::vector<std::string> BuildVersionEntries(const std::string& appFolder)
{
    std::vector<std::string> entries;
    WalkModules(GetModuleSearches(appFolder),
                [&](size_t, const std::string& folder, const std::string& name) {
                    ModuleStrings strings;
                    if (ReadModuleStrings(folder + name, strings))
                        entries.push_back(strings.description + " " + strings.version);
                });
    return entries;
}

std::vector<ModuleSearch> GetModuleSearches(const std::string& appFolder)
{
    // The order counts: kAppDllSearch is the position of the program's "*.dll" in this list and
    // must move with it.
    return {
        {appFolder, "*.exe"},
        {appFolder, "*.dll"},
        PlayerComponentSearch(),
        {PluginFolder(), "*.dll"},
    };
}

bool ReadModuleStrings(const std::string& path, ModuleStrings& strings)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0)
        return false;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoA(path.c_str(), 0, size, block.data()))
        return false;
    const BYTE* translation = nullptr;
    UINT length = 0;
    // Only the first language and code page pair is used. It takes four bytes, hence the test of
    // length.
    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(const_cast<BYTE**>(&translation)), &length) ||
        !translation || length < 4)
        return false;
    // Language and code page, each high byte first.
    char language[16] = {};
    // The two values are stored low byte first, while the table's name has the high byte first:
    // bytes 09 04 E4 04 give "040904E4".
    std::snprintf(language, sizeof language, "%.2X%.2X%.2X%.2X", translation[1], translation[0],
                  translation[3], translation[2]);
    std::string description;
    if (!QueryString(block, language, "FileDescription", description) ||
        !QueryString(block, language, "LegalCopyright", strings.copyright) ||
        !QueryString(block, language, "FileVersion", strings.version))
        return false;
    strings.description = CutDescription(description);
    return true;
}

// "Vell Decoder for Windows" becomes "Vell Decoder"; a description without " for" only loses its
// trailing blanks.
std::string CutDescription(const std::string& description)
{
    const size_t cut = description.find(kCutAt);
    return TrimEnd(cut == std::string::npos ? description : description.substr(0, cut));
}

std::string CopyrightEntry(const ModuleStrings& strings)
{
    std::string entry = strings.description + ":\r\n" + TrimEnd(strings.copyright);
    // The search runs on a lower-case copy, so "All Rights Reserved" is found too and not added
    // twice, while the entry keeps the module's own spelling.
    if (Lower(strings.copyright).find(kAllRightsReserved) == std::string::npos)
        entry += " All rights reserved";
    return entry + "\r\n\r\n";
}

// Files come in the order the file system returns them, unsorted, and a file that two searches
// match is reported twice.
void WalkModules(const std::vector<ModuleSearch>& searches,
                 const std::function<void(size_t, const std::string&, const std::string&)>& found)
{
    for (size_t index = 0; index < searches.size(); ++index) {
        const ModuleSearch& search = searches[index];
        if (search.pattern.empty())
            continue;
        WIN32_FIND_DATAA data = {};
        FindOwner find(FindFirstFileA((search.folder + search.pattern).c_str(), &data));
        // A folder that is missing or has no match ends this search only.
        if (find.get() == INVALID_HANDLE_VALUE)
            continue;
        do {
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                found(index, search.folder, data.cFileName);
        } while (FindNextFileA(find.get(), &data));
    }
}

std::string GetModuleAppFolder()
{
    char path[MAX_PATH] = {};
    CApp::GetPrefString(kPrefAppPath, "", path, sizeof path);
    return FolderOf(path);
}
