// The installed modules as the About dialog's two lists show them: found in
// the program's folder, beside the player's registered component and in
// the shared plug-in folder, each with the strings of its version resource.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct ModuleStrings
{
    std::string description; // cut at the first " for"
    std::string copyright;
    std::string version;
};

// One search of the module set: a folder (with its trailing '\') and a pattern.
struct ModuleSearch
{
    std::string folder;
    std::string pattern;
};

// The searches in order: the program's "*.exe" and "*.dll", the player
// component's own file, and the plug-in folder's "*.dll".
std::vector<ModuleSearch> GetModuleSearches(const std::string& appFolder);

// False when the file has no version resource, or it lacks a translation or
// one of the three strings.
bool ReadModuleStrings(const std::string& path, ModuleStrings& strings);
std::string CutDescription(const std::string& description);
// "<description>:\r\n<copyright>[ All rights reserved]\r\n\r\n".
std::string CopyrightEntry(const ModuleStrings& strings);

// Calls found(search index, folder, file name) for every file of every search.
void WalkModules(const std::vector<ModuleSearch>& searches,
                 const std::function<void(size_t, const std::string&, const std::string&)>& found);

// The text of the Copyrights dialog: each module's description and notice,
// with the string table's notices for CD information (before the program's
// DLLs) and for the modules that carry none of their own.
std::string BuildCopyrightsText(const std::string& appFolder);
// The entries of the Version Information dialog: description and version.
std::vector<std::string> BuildVersionEntries(const std::string& appFolder);

// The program's folder: "AppPath" up to and including its last '\'.
std::string GetModuleAppFolder();
