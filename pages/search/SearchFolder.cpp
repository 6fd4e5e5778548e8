#include "pages/search/SearchFolder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

namespace {

constexpr size_t kLineLimit = 1024;
constexpr char kTitleOpen[] = "<TITLE>";
constexpr char kTitleClose[] = "</TITLE>";
constexpr char kBackgroundKey[] = "background-color";
constexpr size_t kColorDigits = 6;
constexpr size_t kMaxPresentationBytes = size_t{256} * 1024;
constexpr int kHexBase = 16;

bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A name that stays inside the folder: no folder part, drive, stream or "..".
bool IsPlainFileName(const std::string& name)
{
    if (name.empty() || name.size() >= MAX_PATH || name == "." ||
        name.find("..") != std::string::npos)
        return false;
    for (char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || std::strchr("\\/:*?\"<>|", c))
            return false;
    }
    return true;
}

// The plain files of folder (not its folders).
std::vector<std::string> ListFiles(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.emplace_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

bool ReadPresentationTitle(const std::string& packagePath, std::string& title)
{
    title.clear();
    FILE* file = std::fopen(packagePath.c_str(), "r");
    if (!file)
        return false;
    char line[kLineLimit + 1];
    while (std::fgets(line, sizeof line, file)) {
        const std::string upper = Upper(line);
        const size_t open = upper.find(kTitleOpen);
        const size_t close = upper.find(kTitleClose);
        if (open == std::string::npos || close == std::string::npos)
            continue;
        const size_t start = open + std::strlen(kTitleOpen);
        std::string name = close > start ? upper.substr(start, close - start) : std::string();
        // A name that could reach outside the folder is no title.
        if (IsPlainFileName(name))
            title = std::move(name);
        break;
    }
    std::fclose(file);
    return true;
}

HRESULT ChoosePresentationFile(const std::string& folder, std::string& path)
{
    path.clear();
    std::string title;
    if (!ReadPresentationTitle(folder + kSearchPackageFile, title))
        return E_FAIL;
    if (!title.empty() && FileExists(folder + title))
        path = folder + title;
    else if (FileExists(folder + kSearchFallbackFile))
        path = folder + kSearchFallbackFile;
    return S_OK;
}

bool FindBackgroundColor(const std::string& text, COLORREF& color)
{
    const size_t key = text.find(kBackgroundKey);
    if (key == std::string::npos)
        return false;
    const size_t hash = text.find('#', key);
    if (hash == std::string::npos || hash + kColorDigits >= text.size())
        return false;
    int value[kColorDigits] = {};
    for (size_t i = 0; i < kColorDigits; ++i) {
        const char c = text[hash + 1 + i];
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
        value[i] =
            std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10);
    }
    color = RGB(value[0] * kHexBase + value[1], value[2] * kHexBase + value[3],
                value[4] * kHexBase + value[5]);
    return true;
}

bool ReadBackgroundColor(const std::string& path, COLORREF& color)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::string text(kMaxPresentationBytes, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    return FindBackgroundColor(text, color);
}

UnpackOutcome UnpackSearchUpdate(const std::string& folder, UnzipFunction unzip)
{
    const std::string zip = folder + kSearchUpdateFile;
    if (!FileExists(zip))
        return UnpackOutcome::kNothing;
    const std::string hold = folder + kSearchHoldFolder;
    CreateDirectoryA(hold.c_str(), nullptr);

    // Every file but the update is copied aside first; without a whole
    // backup nothing is unpacked.
    std::vector<std::string> saved;
    bool backedUp = true;
    for (const std::string& name : ListFiles(folder)) {
        if (_stricmp(name.c_str(), kSearchUpdateFile) == 0)
            continue;
        if (!CopyFileA((folder + name).c_str(), (hold + name).c_str(), FALSE)) {
            backedUp = false;
            break;
        }
        saved.push_back(name);
    }

    int result = -1;
    if (backedUp && unzip) {
        UnzipCommand command = {};
        command.size = kUnzipCommandSize;
        command.version = kUnzipCommandVersion;
        command.zipPath.text = zip.c_str();
        command.pattern.text = kUnzipAllFiles;
        command.destination.text = folder.c_str();
        command.overwrite = 1;
        command.keepFolders = 1;
        result = unzip(&command);
    }
    DeleteFileA(zip.c_str());

    bool keptHold = false;
    if (result != kUnzipOk) {
        // Whatever the failed update left takes no place of an old file:
        // files it added go, and every old one is put back over its name.
        const std::set<std::string> before(saved.begin(), saved.end());
        if (backedUp) {
            for (const std::string& name : ListFiles(folder)) {
                if (!before.count(name))
                    DeleteFileA((folder + name).c_str());
            }
        }
        for (const std::string& name : saved) {
            if (!MoveFileExA((hold + name).c_str(), (folder + name).c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
                keptHold = true;
        }
    } else {
        for (const std::string& name : saved)
            DeleteFileA((hold + name).c_str());
    }
    // "hold\" goes only once it holds nothing that is still needed.
    if (!keptHold)
        RemoveDirectoryA(hold.c_str());
    if (result == kUnzipOk)
        return UnpackOutcome::kUnpacked;
    return keptHold ? UnpackOutcome::kKeptHold : UnpackOutcome::kRestored;
}

UnzipFunction LoadUnzipFunction()
{
    static HMODULE module = LoadLibraryA(kUnzipDllName);
    if (!module)
        return nullptr;
    return reinterpret_cast<UnzipFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, kUnzipExportName)));
}
