/*
 * Supplies what the library needs from its application, so that tests can run it alone. FakeHost
 * answers the library's calls from public members: a test sets preferences or answers beforehand
 * and reads errors and counters afterwards. NoticeWindow receives the posted notices, but only
 * when the test's own thread pumps messages. LibraryTest joins both to an open database, while
 * tests that control opening themselves use FakeHost directly.
 */
#pragma once

#include "library/LibraryNotices.h"
#include "library/db/MusicDatabase.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace librarytest {

// The application as the library sees it: preferences in a map, errors in
// a list, names built as "<folder>Artist - Title(n).ext".
class FakeHost : public ILibraryHost
{
public:
    explicit FakeHost(std::string folder) : m_folder(std::move(folder)) {}

    CDynString GetDatabasePath() override { return m_folder.c_str(); }
    // Looks the name up without inserting it, so a question from the library never creates a
    // preference.
    DWORD GetPrefDWORD(const char* name, DWORD defaultValue) override
    {
        auto found = prefs.find(name);
        return found == prefs.end() ? defaultValue : found->second;
    }
    void SetPrefDWORD(const char* name, DWORD value) override { prefs[name] = value; }
    void SetLegacyPrefString(const char* name, const char* value) override { texts[name] = value; }
    void ReportError(HRESULT code) override { errors.push_back(code); }
    bool AskRestoreDatabase() override
    {
        ++restoreQuestions;
        return restoreAnswer;
    }
    void ShowDebugMessage(const char* text) override { debugMessages.push_back(text); }
    // Joins the parts with no separator added, so musicFolder must end in one. Artist "Band",
    // title "Song 1" and extension ".wav" give "Band - Song 1.wav" for counter 0 and "Band - Song
    // 1(1).wav" for counter 1.
    CDynString BuildTrackPath(const TrackNaming& naming, int counter) override
    {
        std::string path = musicFolder + naming.artist.GetText() + " - " + naming.title.GetText();
        if (counter >= 1)
            path += "(" + std::to_string(counter) + ")";
        path += naming.extension.GetText();
        return path.c_str();
    }
    void ShowInLibrary(int, bool) override {}

    std::string m_folder;
    // Stays empty unless a test sets it; LibraryTest uses its own folder.
    std::string musicFolder;
    std::map<std::string, DWORD> prefs;
    std::map<std::string, std::string> texts;
    std::vector<HRESULT> errors;
    std::vector<std::string> debugMessages;
    bool restoreAnswer = true;
    int restoreQuestions = 0;
};

// The message as it arrived. For a changed track wParam is the track id and lParam the field; for
// an added or deleted one lParam is 0.
struct Notice
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Lets tests compare whole lists of notices, order included, in one check.
    bool operator==(const Notice&) const = default;
};

// A window of the test's thread that keeps the library notices it gets.
class NoticeWindow
{
public:
    NoticeWindow();
    ~NoticeWindow();
    HWND Handle() const { return m_window; }
    // Handles every waiting message, timers included, for a moment.
    void Pump(int milliseconds = 0);
    std::vector<Notice> Take();

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND m_window = nullptr;
    std::vector<Notice> m_notices;
};

std::string FolderFor(const std::string& name);
bool FileExists(const std::string& path);

// An open library in a fresh folder, with its notices collected.
class LibraryTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    void Reopen();
    std::vector<Notice> Notices();

    std::string m_folder;
    // Declared before m_db and so destroyed after it, because the database keeps a pointer to this
    // host.
    std::unique_ptr<FakeHost> m_host;
    std::unique_ptr<CMusicDatabase> m_db;
    NoticeWindow m_window;
};

// Arguments left out are written as empty strings, not skipped.
int AddTrack(CMusicDatabase& db, const char* title, const char* artist = "", const char* album = "",
             const char* genre = "", const char* file = "");

} // namespace librarytest
