// Imports every MP3 file of a folder into a fresh library the way the
// program does (CImportContext, media information from zpasdk.dll) and
// prints how long it took; then the same into a library that already holds
// 50,000 tracks, and the time per file of both.
//
//   import_bench.exe FILES DIST WORK
// FILES holds the music files, DIST the dist/ folder with zpasdk.dll, WORK an
// empty folder for the libraries.
#include "library/ILibraryHost.h"
#include "library/db/MusicDatabase.h"
#include "library/import/ImportContext.h"
#include "library/import/ImportHost.h"
#include "library/import/NewTrackRecord.h"

#include "sdk/Playback.h"

#include <chrono>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kLargeLibrary = 50000;

// The least library host that an import can run on. Preferences return the caller's default, so a
// run does not depend on the user's settings, and messages go to stderr, which leaves stdout to
// the results.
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

// The media information of a file from zpasdk.dll, on a player of its own
// per file: the information comes as the player's first event. (The
// engine's reader keeps one player for every read, and stops answering after
// some thousand reads in one process.)
class CMediaInfoReader
{
public:
    static constexpr DWORD kWaitMs = 10000;

    // Stops at the first function that is missing and returns false; Read calls all of them
    // without a test, so it may be used only after a true result.
    bool Load(const char* dll)
    {
        m_module = LoadLibraryA(dll);
        return m_module && Bind(m_create, "PACreatePlayAudio") &&
               Bind(m_delete, "PADeletePlayAudio") && Bind(m_init, "PAInit") &&
               Bind(m_open, "PAOpenFile") && Bind(m_begin, "PABegin") && Bind(m_stop, "PAStop") &&
               Bind(m_sink, "PASetEventSink");
    }

    // Opens the file on a new player, waits for its information or an error, and takes the player
    // down again. Concurrent calls share only the function pointers, which do not change after
    // Load. *info is written only with S_OK, *detail only on failure.
    HRESULT Read(const char* path, MediaInfo* info, HRESULT* detail)
    {
        Wait wait;
        PlayerHandle player = nullptr;
        if (m_create(&player) != S_OK) {
            *detail = E_FAIL;
            return E_FAIL;
        }
        m_init(player, 0);
        // The sink is set before the file is opened, so an event that comes during opening is not
        // lost.
        m_sink(player, &Callback, &wait);
        const std::string url = std::string(kLocalFileScheme) + "://" + path;
        HRESULT result = m_open(player, url.c_str());
        if (result == S_OK)
            result = m_begin(player);
        // An error event also ends this wait and leaves result at S_OK; the test of received below
        // tells the two apart.
        if (result == S_OK && WaitForSingleObject(wait.arrived, kWaitMs) != WAIT_OBJECT_0)
            result = E_FAIL;
        m_stop(player);
        // The sink is removed and the player deleted before the event handle closes, because
        // Callback writes into wait, which lives on this stack.
        m_sink(player, nullptr, nullptr);
        m_delete(player);
        CloseHandle(wait.arrived);
        // A timeout, for example, arrives here as E_FAIL and goes into *detail as it is, while
        // after an error event result is S_OK and *detail gets the code that the event carried.
        if (result == S_OK && wait.received) {
            *info = wait.info;
            return S_OK;
        }
        *detail = result != S_OK ? result : wait.error;
        return E_FAIL;
    }

private:
    struct Wait
    {
        // A manual-reset event stays signalled, so an answer that arrives before the wait begins
        // still satisfies it.
        HANDLE arrived = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        MediaInfo info = {};
        bool received = false;
        HRESULT error = E_FAIL;
    };
    static HRESULT CALLBACK Callback(DWORD event, ULONG_PTR a, ULONG_PTR, void* context)
    {
        auto* wait = static_cast<Wait*>(context);
        // The first information wins, and a later event, even an error, changes nothing. The
        // structure is copied here so that nothing relies on the player's pointer after the call,
        // and the event is set last, so the waiting thread finds the copy complete.
        if (event == kPlayEventMediaInfo && a && !wait->received) {
            std::memcpy(&wait->info, reinterpret_cast<const void*>(a), sizeof(MediaInfo));
            wait->received = true;
            SetEvent(wait->arrived);
        } else if (event == kPlayEventError && !wait->received) {
            wait->error = static_cast<HRESULT>(a);
            SetEvent(wait->arrived);
        }
        return S_OK;
    }
    template <class Function> bool Bind(Function& function, const char* name)
    {
        function =
            reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(m_module, name)));
        return function != nullptr;
    }

    HMODULE m_module = nullptr;
    PACreatePlayAudioFn m_create = nullptr;
    PADeletePlayAudioFn m_delete = nullptr;
    PAInitFn m_init = nullptr;
    PAOpenFileFn m_open = nullptr;
    PABeginFn m_begin = nullptr;
    PAStopFn m_stop = nullptr;
    PASetEventSinkFn m_sink = nullptr;
};

// Connects the import to the benchmark's database, library host and reader. It answers for a
// program with no window, no player and no downloads, and refuses repairs, so a file that cannot
// be read simply fails. It holds references only, so all three objects must outlive it.
class CBenchImportHost final : public IImportHost
{
public:
    CBenchImportHost(CMusicDatabase& db, ILibraryHost& library, CMediaInfoReader& reader)
        : m_db(db), m_library(library), m_reader(reader)
    {}
    CMusicDatabase* GetDatabase() override { return &m_db; }
    ILibraryHost* GetLibraryHost() override { return &m_library; }
    HRESULT ReadMediaInfo(const char* path, MediaInfo* info, HRESULT* detail) override
    {
        return m_reader.Read(path, info, detail);
    }
    // Each read has a player of its own.
    bool ReadsMediaInfoInParallel() override { return true; }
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
    CMediaInfoReader& m_reader;
};

std::string WithSlash(std::string path)
{
    // An empty path stays empty and so means the current folder; a backslash alone would mean the
    // root of the drive.
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    return path;
}

// Takes a folder that ends in a backslash and lists its MP3 files in the order in which the system
// returns them, without going into subfolders. A missing folder and one without a match both give
// an empty list.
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

// Adds tracks with made-up paths. The shared values are set once, and only path and title change
// from track to track.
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
        // Twelve tracks share a folder: track 25 goes to "Artist 2", as 25 / 12 is 2, and 50,000
        // tracks fill the folders 0 to 4166.
        values.file = "C:\\Library\\Artist " + std::to_string(n / 12) + "\\Track " +
                      std::to_string(n) + ".mp3";
        values.title = "Track " + std::to_string(n);
        AddWholeTrack(db, values);
    }
}

// Seconds to import the files into the library in folder (prefilled with
// tracks first); imported counts the files that made tracks.
double ImportInto(const std::string& folder, int prefill, const std::vector<std::string>& files,
                  CMediaInfoReader& reader, int& imported)
{
    // The result is not needed: the call also fails for a folder that is already there, and
    // whether the library can be used shows when it is opened.
    CreateDirectoryA(folder.c_str(), nullptr);
    // Declared before the database, so it is destroyed after it; the database keeps working with
    // this host until then.
    CBenchLibraryHost library(folder);
    CMusicDatabase db;
    db.SetHost(&library);
    if (!db.Open())
        return -1;
    if (prefill > 0) {
        FillLibrary(db, prefill);
        // Closing and opening again makes the timed import start on a freshly opened library, not
        // on the state that the filling left in memory.
        db.Close();
        if (!db.Open())
            return -1;
    }
    CBenchImportHost host(db, library, reader);
    // The import reaches the host through this global setting, which points to a local object. It
    // has to be cleared before the function returns.
    SetImportHost(&host);
    imported = 0;
    // The clock starts after opening and filling and stops before the database closes, so only the
    // import counts. A steady clock is not moved by changes of the system time.
    const auto start = std::chrono::steady_clock::now();
    CImportContext::ShowProgress(nullptr, static_cast<int>(files.size()));
    CImportContext::ExpectFiles(files);
    for (const std::string& file : files) {
        // Each file gets a context of its own, which is gone before the next file and before the
        // host is taken away. A result of -1 means that no track was made.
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
    CMediaInfoReader reader;
    if (!reader.Load((WithSlash(argv[2]) + kPlaybackDllName).c_str())) {
        std::fprintf(stderr, "no playback component in %s\n", argv[2]);
        return 1;
    }
    const std::string work = WithSlash(argv[3]);
    const std::vector<std::string> files = MusicFiles(filesFolder);
    // Without this test an empty folder would pass as a success, since both counts would equal the
    // list's size of 0.
    if (files.empty()) {
        std::fprintf(stderr, "no files in %s\n", filesFolder.c_str());
        return 1;
    }
    int imported = 0;
    // A library that does not open gives -1 seconds and leaves the count at 0, which the exit code
    // then turns into a failure.
    const double empty = ImportInto(work + "empty", 0, files, reader, imported);
    std::printf("IMPORT_SECONDS %.3f\nIMPORTED %d\n", empty, imported);
    int importedLarge = 0;
    const double large = ImportInto(work + "large", kLargeLibrary, files, reader, importedLarge);
    std::printf("LARGE_SECONDS %.3f\nLARGE_IMPORTED %d\n", large, importedLarge);
    // Zero only if every file became a track in both runs: with 100 files, 100 and 100 give 0,
    // while 99 and 99 give 1.
    return imported == static_cast<int>(files.size()) && importedLarge == imported ? 0 : 1;
}
