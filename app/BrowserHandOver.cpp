// The file list of a command line, with the hand-over of a file that a web
// browser downloaded ("/m <word> <path>"): the file is traced back to its
// source address and, when the user wants it, moved into the download folder.
#include "app/CommandLine.h"

#include "app/BrowserIntegration.h"
#include "app/PrefKeys.h"
#include "common/RegistryKey.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

constexpr char kBrowserMarker[] = "/m ";
constexpr char kPrefMoveBrowserFiles[] = "MoveBrowserFiles";
constexpr char kDownloadsFolder[] = "Downloads\\";
constexpr char kPackageExtension[] = ".med";
constexpr DWORD kMoveOn = 1;

std::string Lowered(const std::string& text)
{
    std::string lowered = text;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    char drive[_MAX_DRIVE] = {};
    char folder[_MAX_DIR] = {};
    _splitpath_s(path, drive, sizeof drive, folder, sizeof folder, nullptr, 0, nullptr, 0);
    return std::string(drive) + folder;
}

bool DefaultFinder(const char* path, std::string& url)
{
    return FindURLCacheSource(path, url) || BrowserFindURL(path, url);
}

// The move switch as the preferences store it (a text), or a number, when
// some other program wrote one; each instance has its own default.
bool MoveWanted(const CRegistryKey& key, ListReader reader)
{
    char text[2] = {};
    if (key.GetString(kPrefMoveBrowserFiles, "", text, sizeof text - 1))
        return std::atoi(text) == static_cast<int>(kMoveOn);
    DWORD value = 0;
    if (key.GetDword(kPrefMoveBrowserFiles, 0, &value))
        return value == kMoveOn;
    return reader == ListReader::kSecondInstance;
}

// The path to hand on for a file from the browser.
std::string HandOverBrowserFile(const std::string& path, ListReader reader, SourceUrlFinder finder)
{
    char extension[_MAX_EXT] = {};
    char name[_MAX_FNAME] = {};
    _splitpath_s(path.c_str(), nullptr, 0, nullptr, 0, name, sizeof name, extension,
                 sizeof extension);
    if (lstrcmpiA(extension, kPackageExtension) == 0)
        return path;

    std::string url;
    if (!(finder ? finder : DefaultFinder)(path.c_str(), url))
        return path;

    CRegistryKey key;
    if (!key.Create(HKEY_CLASSES_ROOT, kPreferencesKey) || !MoveWanted(key, reader))
        return path;
    const std::string fallback = ProgramFolder() + kDownloadsFolder;
    char folder[MAX_PATH] = {};
    key.GetString(kPrefDownloadDir, fallback.c_str(), folder, sizeof folder - 1);
    std::string target = folder;
    if (!target.empty() && target.back() != '\\')
        target += '\\';
    target += name;
    target += extension;
    // Only a file that arrived there is handed on from there.
    return RelocateFile(path.c_str(), target.c_str(), kRelocateReplace | kRelocateCrossDrive)
               ? target
               : path;
}

} // namespace

std::string PrepareFileList(const std::string& commandLine, ListReader reader,
                            SourceUrlFinder finder)
{
    const std::string lowered = Lowered(commandLine);
    const size_t marker = lowered.find(kBrowserMarker);
    if (marker == std::string::npos)
        return commandLine;
    // The word after "/m " runs up to the next blank; without one there is
    // no hand-over and the line is taken as it stands.
    const size_t word = marker + sizeof kBrowserMarker - 1;
    const size_t blank = lowered.find(' ', word);
    if (blank == std::string::npos || blank + 1 >= lowered.size())
        return commandLine;
    std::string list = lowered.substr(blank + 1);
    if (blank > word)
        list = HandOverBrowserFile(FileListEntryPath(list.c_str()), reader, finder);
    return list;
}
