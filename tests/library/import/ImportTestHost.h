// The application as the import sees it, for the import, reader, export and
// search tests: an open library in a fresh folder, media information from a
// table (or made up for any file that exists), and every call to the main
// window, the player and the error reporter written down. Header only: each
// test folder is an executable of its own.
#pragma once

#include "library/ILibraryHost.h"
#include "library/db/MusicDatabase.h"
#include "library/import/ImportHost.h"
#include "library/import/ImportProgress.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace importtest {

// One report to the error reporter. The text is empty both for ReportError and for a
// ReportErrorText call given a null pointer.
struct Reported
{
    HRESULT code;
    std::string text;
};

class FakeLibraryHost : public ILibraryHost
{
public:
    explicit FakeLibraryHost(std::string folder) : m_folder(std::move(folder)) {}
    CDynString GetDatabasePath() override { return m_folder.c_str(); }
    DWORD GetPrefDWORD(const char*, DWORD defaultValue) override { return defaultValue; }
    void SetPrefDWORD(const char*, DWORD) override {}
    void SetLegacyPrefString(const char*, const char*) override {}
    void ReportError(HRESULT code) override { errors.push_back({code, ""}); }
    void ReportErrorText(HRESULT code, const char* text) override
    {
        // A std::string can't be built from a null pointer, so null is stored as empty text.
        errors.push_back({code, text ? text : ""});
    }
    int ShowMessage(const char* text, const char* caption, UINT) override
    {
        messages.push_back(std::string(caption) + "|" + text);
        return IDOK;
    }
    bool AskRestoreDatabase() override { return false; }
    void ShowDebugMessage(const char*) override {}
    CDynString BuildTrackPath(const TrackNaming&, int) override { return ""; }
    void ShowInLibrary(int playlistId, bool play) override
    {
        // Both cases share one list without clashing for ids from 0 up: playing playlist 5 stores
        // 5, showing it stores -7, and showing playlist 0 stores -2.
        shown.push_back(play ? playlistId : -playlistId - 2);
    }

    std::string m_folder;
    std::vector<Reported> errors;
    std::vector<std::string> messages;
    std::vector<int> shown; // playlist ids played; -id-2 for shown without playing
};

// Makes the map keys of the fake host independent of case, as Windows file names are. SetInfo,
// Fail and the lookups must all go through it, or an entry is not found.
inline std::string Upper(std::string text)
{
    CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

// Returns -1 when the attributes can't be read, which callers take as a missing file. A folder
// does have attributes and so passes; ReadMediaInfo tests for it separately.
inline std::int64_t SizeOf(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // High 1 and low 5 give 4294967301.
    return (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Import host driven by its public fields: a test sets them before importing and reads the
// recorded vectors afterwards. The pointers are borrowed, so whatever they point to must outlive
// the import.
class FakeImportHost : public IImportHost
{
public:
    CMusicDatabase* GetDatabase() override { return db; }
    ILibraryHost* GetLibraryHost() override { return library; }

    // The first match decides: a mediaReader, a failure set by Fail, a missing file, a folder,
    // information set by SetInfo, and last the made-up defaults. A planned failure therefore wins
    // even when the file exists and has information.
    HRESULT ReadMediaInfo(const char* path, MediaInfo* info, HRESULT* detail) override
    {
        {
            // Reads may come from several threads at once (ReadsMediaInfoInParallel).
            std::lock_guard<std::mutex> hold(readsLock);
            reads.push_back(path);
        }
        // A mediaReader replaces everything below, including the clearing of info and the check
        // that the file exists, so it has to fill or clear info itself. It runs outside readsLock
        // and needs a lock of its own for shared data.
        if (mediaReader)
            return mediaReader(path, info, detail);
        std::memset(info, 0, sizeof *info);
        const auto failure = failures.find(Upper(path));
        if (failure != failures.end()) {
            *detail = failure->second;
            return E_FAIL;
        }
        const std::int64_t size = SizeOf(path);
        if (size < 0) {
            *detail = kPlayErrFileNotFound;
            return E_FAIL;
        }
        if (GetFileAttributesA(path) & FILE_ATTRIBUTE_DIRECTORY) {
            *detail = kPlayErrFileAccess;
            return E_FAIL;
        }
        const auto known = infos.find(Upper(path));
        if (known != infos.end()) {
            *info = known->second;
        } else {
            info->bitRate = 128000;
            info->channels = 2;
            info->lengthMs = 2000;
        }
        // The size comes from the disk even for information from the table, because SetInfo leaves
        // it at zero.
        info->fileSize = static_cast<LONG>(size);
        return S_OK;
    }
    // A repair that works also removes the planned failure, so the next read of the same path gets
    // past it. With repairWorks false the failure stays and only the attempt is recorded.
    bool RepairPlaybackComponent(const char* path) override
    {
        repairs.push_back(path);
        if (repairWorks)
            failures.erase(Upper(path));
        return repairWorks;
    }
    // Playing means that bit 0x02 or bit 0x10 is set. StopPlayback clears both and
    // PlayTrackInLibrary sets 0x02, so the answer follows the calls made by the import.
    bool IsPlaying() override { return (playerState & 0x12) != 0; }
    DWORD GetPlayerState() override { return playerState; }
    void StopPlayback() override
    {
        calls.push_back("stop");
        playerState &= ~0x12u;
    }
    HWND GetMainWindow() override { return mainWindow; }
    void EnableMainWindow(bool enable) override { calls.push_back(enable ? "enable" : "disable"); }
    void BringMainWindowToFront() override { calls.push_back("front"); }
    void PlayTrackInLibrary(int trackId) override
    {
        calls.push_back("play " + std::to_string(trackId));
        // With startsPlaying false the call is still recorded but the state stays as it was, so
        // the next file finds nothing playing.
        if (startsPlaying)
            playerState |= 0x02;
    }
    void SelectTrackInLibrary(int trackId) override
    {
        calls.push_back("select " + std::to_string(trackId));
    }
    void RefreshLibraryPage() override { calls.push_back("refresh"); }
    void OpenURL(const char* url) override { urls.push_back(url); }
    bool IsClosing() override { return closing; }
    IDownloadManager* GetDownloadManager() override { return downloadManager; }
    bool DownloadMissingComponent() override { return false; }
    IImportProgress* GetProgressWindow() override { return progress; }

    void SetInfo(const std::string& path, const char* title, const char* artist,
                 LONG lengthMs = 2000)
    {
        MediaInfo info = {};
        // strncpy writes no terminator when it cuts a text. Copying one byte less than the field
        // into a zeroed struct leaves the last byte as the terminator.
        std::strncpy(info.title, title, sizeof info.title - 1);
        std::strncpy(info.artist, artist, sizeof info.artist - 1);
        info.bitRate = 128000;
        info.channels = 2;
        info.lengthMs = lengthMs;
        infos[Upper(path)] = info;
    }
    void Fail(const std::string& path, HRESULT detail) { failures[Upper(path)] = detail; }

    CMusicDatabase* db = nullptr;
    FakeLibraryHost* library = nullptr;
    std::map<std::string, MediaInfo> infos;
    std::map<std::string, HRESULT> failures;
    std::function<HRESULT(const char*, MediaInfo*, HRESULT*)> mediaReader;
    bool repairWorks = false;
    bool startsPlaying = true;
    bool closing = false;
    DWORD playerState = 0;
    HWND mainWindow = nullptr;
    IDownloadManager* downloadManager = nullptr;
    IImportProgress* progress = nullptr;
    std::mutex readsLock;
    std::vector<std::string> reads;
    std::vector<std::string> repairs;
    std::vector<std::string> calls;
    std::vector<std::string> urls;
};

// Works only while a test is running, because current_test_info is null otherwise. The folder is
// named after suite and test, as in Progress_ClosingProgramEndsTheImport; a suffix gives one test
// a further folder.
inline std::string TestFolder(const std::string& suffix = "")
{
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    return testsupport::MakeScratchSubdir(std::string(info->test_suite_name()) + "_" +
                                          info->name() + suffix);
}

// Replaces an existing file. A failed ASSERT leaves only this function, so the caller carries on
// with the test already marked as failed.
inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // The handle is closed before the length is checked, since a failing ASSERT returns at once.
    CloseHandle(file);
    ASSERT_EQ(written, bytes.size());
}

// A file that can't be opened and an empty file both give an empty string.
inline std::string ReadFileText(const std::string& path)
{
    std::string text;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return text;
    char block[4096];
    DWORD read = 0;
    // At the end of the file ReadFile succeeds with zero bytes, so the count has to be tested as
    // well as the result.
    while (ReadFile(file, block, sizeof block, &read, nullptr) && read > 0)
        text.append(block, read);
    CloseHandle(file);
    return text;
}

// A library in a fresh folder with the fake host installed; music files go
// to m_music.
class ImportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = TestFolder();
        m_music = m_folder + "music\\";
        CreateDirectoryA(m_music.c_str(), nullptr);
        m_library = std::make_unique<FakeLibraryHost>(m_folder);
        m_db = std::make_unique<CMusicDatabase>();
        m_db->SetHost(m_library.get());
        ASSERT_TRUE(m_db->Open());
        m_host.db = m_db.get();
        m_host.library = m_library.get();
        // Installed last, when the host already points to an open database and its library host.
        SetImportHost(&m_host);
    }
    void TearDown() override
    {
        // The import must let go of m_host before the database closes and the fixture is
        // destroyed.
        SetImportHost(nullptr);
        if (m_db)
            m_db->Close();
    }
    // Starts over with a new database object, so that what a test reads next doesn't come from the
    // old object's memory. The old object is destroyed here, which is why m_host.db has to be set
    // again.
    void Reopen()
    {
        m_db->Close();
        m_db = std::make_unique<CMusicDatabase>();
        m_db->SetHost(m_library.get());
        ASSERT_TRUE(m_db->Open());
        m_host.db = m_db.get();
    }
    std::string Music(const std::string& name, const std::string& bytes = "some sound")
    {
        const std::string path = m_music + name;
        WriteBytes(path, bytes);
        return path;
    }
    // Leading blanks are dropped so that padded values compare as plain text: "   1000" gives
    // "1000". A field of blanks gives an empty string, and at most 255 characters are fetched.
    std::string Field(int field, int id)
    {
        char text[256] = {};
        m_db->GetTrackField(field, id, text, sizeof text);
        std::string value = text;
        const std::size_t first = value.find_first_not_of(' ');
        return first == std::string::npos ? std::string() : value.substr(first);
    }
    // Gives the track ids of a playlist in entry order, not the entry ids. It leaves its filter
    // set as the entry query of the database.
    std::vector<int> Entries(int playlist)
    {
        std::vector<int> tracks;
        char filter[32];
        std::snprintf(filter, sizeof filter, "PLAYID = %d", playlist);
        m_db->SetEntryQuery(filter);
        std::vector<int> entries;
        for (int entry = -1, more = m_db->FirstPlaylistEntry(&entry); more;
             more = m_db->NextPlaylistEntry(&entry))
            entries.push_back(entry);
        // The walk is finished before any field is read, so the reads can't disturb its position.
        for (int entry : entries) {
            char text[32] = {};
            m_db->GetPlaylistEntryField(PLAYTRAX_TRACKID, entry, text, sizeof text);
            tracks.push_back(std::atoi(text));
        }
        return tracks;
    }
    // Counts by walking all tracks, which resets the track order; don't call it in the middle of
    // another walk.
    int TrackCount()
    {
        int count = 0;
        m_db->SetTrackOrder(TRACKS_ID_TAG);
        for (int id = -1, more = m_db->FirstTrack(&id); more; more = m_db->NextTrack(&id))
            ++count;
        return count;
    }
    int Playlist(const char* name)
    {
        int id = -1;
        return m_db->FindPlaylistByName(name, &id) ? id : -1;
    }

    std::string m_folder;
    std::string m_music;
    std::unique_ptr<FakeLibraryHost> m_library;
    std::unique_ptr<CMusicDatabase> m_db;
    FakeImportHost m_host;
};

} // namespace importtest
