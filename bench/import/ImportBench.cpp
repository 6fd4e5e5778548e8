// Imports every MP3 file of a folder into a fresh library the way the
// program does (CImportContext, media information from zpasdk.dll) and
// prints how long it took; then the same into a library that already holds
// 50,000 tracks, and the time per file of both.
//
//   import_bench.exe FILES DIST WORK
// FILES holds the music files, DIST the dist/ folder with zpasdk.dll, WORK an
// empty folder for the libraries.
#include "engine/play/PlaybackSDK.h"
#include "library/ILibraryHost.h"
#include "library/db/MusicDatabase.h"
#include "library/import/ImportContext.h"
#include "library/import/ImportHost.h"
#include "library/import/NewTrackRecord.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kLargeLibrary = 50000;

class CBenchLibraryHost final : public ILibraryHost
{
public:
    explicit CBenchLibraryHost(std::string folder) : m_folder(std::move(folder)) {}
    CDynString GetDatabasePath() override { return m_folder.c_str(); }
    DWORD GetPrefDWORD(const char*, DWORD value) override { return value; }
    void SetPrefDWORD(const char*, DWORD) override {}
    void SetLegacyPrefString(const char*, const char*) override {}
    void ReportError(HRESULT code) override { std::fprintf(stderr, "error %08lx\n", code); }
    void ReportErrorText(HRESULT code, const char* text) override
    {
        std::fprintf(stderr, "error %08lx: %s\n", code, text);
    }
    bool AskRestoreDatabase() override { return false; }
    void ShowDebugMessage(const char* text) override { std::fprintf(stderr, "%s\n", text); }
    CDynString BuildTrackPath(const TrackNaming&, int) override { return ""; }
    void ShowInLibrary(int, bool) override {}

private:
    std::string m_folder;
};

class CBenchImportHost final : public IImportHost
{
public:
    CBenchImportHost(CMusicDatabase& db, ILibraryHost& library) : m_db(db), m_library(library) {}
    CMusicDatabase* GetDatabase() override { return &m_db; }
    ILibraryHost* GetLibraryHost() override { return &m_library; }
    HRESULT ReadMediaInfo(const char* path, MediaInfo* info, HRESULT* detail) override
    {
        CPlaybackSDK playback;
        return playback.ReadMediaInfo(info, path, detail);
    }
    bool RepairPlaybackComponent(const char*) override { return false; }
    bool IsPlaying() override { return false; }
    DWORD GetPlayerState() override { return 0; }
    void StopPlayback() override {}
    HWND GetMainWindow() override { return nullptr; }
    void EnableMainWindow(bool) override {}
    void BringMainWindowToFront() override {}
    void PlayTrackInLibrary(int) override {}
    void SelectTrackInLibrary(int) override {}
    void RefreshLibraryPage() override {}
    void OpenURL(const char*) override {}
    bool IsClosing() override { return false; }
    IDownloadManager* GetDownloadManager() override { return nullptr; }
    bool DownloadMissingComponent() override { return false; }
    IImportProgress* GetProgressWindow() override { return nullptr; }

private:
    CMusicDatabase& m_db;
    ILibraryHost& m_library;
};

std::string WithSlash(std::string path)
{
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    return path;
}

std::vector<std::string> MusicFiles(const std::string& folder)
{
    std::vector<std::string> files;
    WIN32_FIND_DATAA entry = {};
    HANDLE find = FindFirstFileA((folder + "*.mp3").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return files;
    do
        files.push_back(folder + entry.cFileName);
    while (FindNextFileA(find, &entry));
    FindClose(find);
    return files;
}

void FillLibrary(CMusicDatabase& db, int tracks)
{
    NewTrackValues values;
    values.album = "Some Album";
    values.artist = "Some Artist";
    values.genre = "Rock";
    values.extension = ".mp3";
    values.bitRate = "128000";
    values.channels = "2";
    values.lengthMs = 180000;
    values.fileSize = 3000000;
    values.matchToCd = false;
    for (int n = 0; n < tracks; ++n) {
        values.file = "C:\\Library\\Artist " + std::to_string(n / 12) + "\\Track " +
                      std::to_string(n) + ".mp3";
        values.title = "Track " + std::to_string(n);
        AddWholeTrack(db, values);
    }
}

// Seconds to import the files into the library in folder (prefilled with
// tracks first); imported counts the files that made tracks.
double ImportInto(const std::string& folder, int prefill, const std::vector<std::string>& files,
                  int& imported)
{
    CreateDirectoryA(folder.c_str(), nullptr);
    CBenchLibraryHost library(folder);
    CMusicDatabase db;
    db.SetHost(&library);
    if (!db.Open())
        return -1;
    if (prefill > 0) {
        FillLibrary(db, prefill);
        db.Close();
        if (!db.Open())
            return -1;
    }
    CBenchImportHost host(db, library);
    SetImportHost(&host);
    imported = 0;
    const auto start = std::chrono::steady_clock::now();
    CImportContext::ShowProgress(nullptr, static_cast<int>(files.size()));
    for (const std::string& file : files) {
        CImportContext context;
        if (context.ImportFile(file.c_str(), nullptr, nullptr, false) != -1)
            ++imported;
    }
    CImportContext::HideProgress();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    SetImportHost(nullptr);
    db.Close();
    return took.count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: import_bench FILES DIST WORK\n");
        return 2;
    }
    const std::string filesFolder = WithSlash(argv[1]);
    SetDllDirectoryA(argv[2]);
    const std::string work = WithSlash(argv[3]);
    const std::vector<std::string> files = MusicFiles(filesFolder);
    if (files.empty()) {
        std::fprintf(stderr, "no files in %s\n", filesFolder.c_str());
        return 1;
    }
    int imported = 0;
    const double empty = ImportInto(work + "empty", 0, files, imported);
    std::printf("IMPORT_SECONDS %.3f\nIMPORTED %d\n", empty, imported);
    int importedLarge = 0;
    const double large = ImportInto(work + "large", kLargeLibrary, files, importedLarge);
    std::printf("LARGE_SECONDS %.3f\nLARGE_IMPORTED %d\n", large, importedLarge);
    return imported == static_cast<int>(files.size()) && importedLarge == imported ? 0 : 1;
}
