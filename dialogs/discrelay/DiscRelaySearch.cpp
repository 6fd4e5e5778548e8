/*
 * Holds the state of an import run and fills its table of installations. The callback takes each
 * file bearing the program's name, looks below its folder for the data files, and adds the folder
 * if all are found. It runs on the search thread, so it reaches the page by posted messages and
 * the table under folderLock. The table must be reset before a search, or earlier finds remain in
 * it.
 */
#include "dialogs/discrelay/DiscRelayState.h"
#include "dialogs/discrelay/DiscRelayWizard.h"

#include "resources/dialogs/WizardIds.h"

#include <commctrl.h>

#include <cstring>

namespace {

constexpr char kDiscRelayProgram[] = "discrelay.exe";
// Every installation keeps these three files somewhere below its folder.
constexpr const char* kDataFiles[] = {"ZavadoRuze.zed", "drxufdb.ini", "xuplists.ini"};

std::string WithBackslash(std::string folder)
{
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder;
}

} // namespace

CDiscRelayRun& GetDiscRelayRun()
{
    // Built on the first call; the language makes that safe even if two threads arrive together.
    static CDiscRelayRun run;
    return run;
}

int GetDiscRelayFolderCount()
{
    CDiscRelayRun& run = GetDiscRelayRun();
    std::lock_guard<std::mutex> hold(run.folderLock);
    return static_cast<int>(run.folders.size());
}

// Returns a copy made under the lock, which stays valid when the table changes. An index out of
// range gives an empty string.
std::string GetDiscRelayFolder(int index)
{
    CDiscRelayRun& run = GetDiscRelayRun();
    std::lock_guard<std::mutex> hold(run.folderLock);
    if (index < 0 || static_cast<size_t>(index) >= run.folders.size())
        return {};
    return run.folders[static_cast<size_t>(index)];
}

void ResetDiscRelayFolders()
{
    CDiscRelayRun& run = GetDiscRelayRun();
    std::lock_guard<std::mutex> hold(run.folderLock);
    run.folders.clear();
    run.folders.reserve(CDiscRelayRun::kMaxFolders);
}

// Looks in the folder itself, then depth first in its subfolders, stopping at the first match.
// Without a match path is left unchanged.
bool FindFileInFolder(const char* folder, const char* fileName, std::string& path)
{
    const std::string base = WithBackslash(folder ? folder : "");
    const std::string direct = base + fileName;
    if (GetFileAttributesA(direct.c_str()) != INVALID_FILE_ATTRIBUTES) {
        path = direct;
        return true;
    }
    WIN32_FIND_DATAA entry = {};
    HANDLE find = FindFirstFileA((base + "*.*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    bool found = false;
    do {
        // A folder is any entry with the directory bit, whatever else it has.
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
            std::strcmp(entry.cFileName, ".") == 0 || std::strcmp(entry.cFileName, "..") == 0)
            continue;
        found = FindFileInFolder((base + entry.cFileName).c_str(), fileName, path);
    } while (!found && FindNextFileA(find, &entry));
    // Reached on success too; each level of the recursion holds one open find handle until here.
    FindClose(find);
    return found;
}

void DiscRelaySearchCallback(const WIN32_FIND_DATAA* entry, const char* folder, void* page)
{
    HWND window = static_cast<HWND>(page);
    // A null folder marks the end of the search.
    if (!folder) {
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
        return;
    }
    if (!entry)
        return;
    if (entry->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        // Posted: the search never waits for the page's thread.
        if (window)
            PostMessageA(GetDlgItem(window, IDC_DR_PROGRESS), PBM_STEPIT, 0, 0);
        return;
    }
    if (lstrcmpiA(entry->cFileName, kDiscRelayProgram) != 0)
        return;
    std::string ignored;
    // One missing file is enough to reject the folder.
    for (const char* name : kDataFiles) {
        if (!FindFileInFolder(folder, name, ignored))
            return;
    }
    CDiscRelayRun& run = GetDiscRelayRun();
    std::lock_guard<std::mutex> hold(run.folderLock);
    // With 100 folders in the table, further finds are dropped.
    if (run.folders.size() < CDiscRelayRun::kMaxFolders)
        run.folders.emplace_back(folder);
}
