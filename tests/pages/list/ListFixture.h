#pragma once

#include "pages/list/LibraryNode.h"
#include "pages/list/TrackList.h"

#include "library/ILibraryHost.h"
#include "library/db/MusicDatabase.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace listtest {

// The application as the library sees it, with nothing to ask.
class QuietHost : public ILibraryHost
{
public:
    explicit QuietHost(std::string folder) : m_folder(std::move(folder)) {}
    CDynString GetDatabasePath() override { return m_folder.c_str(); }
    DWORD GetPrefDWORD(const char*, DWORD defaultValue) override { return defaultValue; }
    void SetPrefDWORD(const char*, DWORD) override {}
    void SetLegacyPrefString(const char*, const char*) override {}
    void ReportError(HRESULT) override {}
    bool AskRestoreDatabase() override { return false; }
    void ShowDebugMessage(const char*) override {}
    CDynString BuildTrackPath(const TrackNaming&, int) override { return ""; }
    void ShowInLibrary(int, bool) override {}

private:
    std::string m_folder;
};

// A library of its own in a scratch folder, which the nodes read.
class NodeTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    int AddTrack(const char* title, const char* artist, const char* album = "",
                 const char* genre = "", long long length = 0, long long size = 0);
    int AddPlaylist(const char* name, int group);
    // The names of every child the node produces, in order.
    std::vector<std::string> ChildNames(CLibraryNode& node);
    std::vector<std::unique_ptr<CLibraryNode>> Children(CLibraryNode& node);

    std::unique_ptr<QuietHost> m_host;
    std::unique_ptr<CMusicDatabase> m_db;
};

// A top-level window with a track list in it, on the test's own display.
class ListWindow
{
public:
    // shown false makes the list hidden, as the Library page makes its lists.
    ListWindow(int kind, int rows = 0, bool shown = true);
    ~ListWindow();
    CTrackList& List() { return *m_list; }
    HWND Parent() const { return m_parent; }
    // Handles every waiting message for a moment.
    static void Pump(int milliseconds = 0);
    // Posted messages the parent received, by number.
    std::vector<MSG> Take(UINT message);

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND m_parent = nullptr;
    std::unique_ptr<CVLWindow> m_parentObject;
    std::unique_ptr<CTrackList> m_list;
    UniqueImageList m_cursorImages;
    UniqueBitmap m_cursorHeader;
};

// Drags with the real mouse from one screen point to another, the way a
// user does, while this thread serves its windows (a drag runs its own loop
// here, so the mouse is moved from another thread).
void DragWithMouse(POINT from, POINT to);

} // namespace listtest
