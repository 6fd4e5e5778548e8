// CAddTracksWindow: the "Add Tracks" window that the Library page opens for
// the playlist selected in its tree. It lists every track of the library and
// appends the tracks the user selects to that playlist. The page runs it in a
// message loop of its own, which the window ends with a thread WM_CLOSE.
//
// UI thread only.
#pragma once

#include "kits/toolkit/Button.h"
#include "kits/toolkit/Text.h"
#include "kits/toolkit/Window.h"

#include <windows.h>

#include <memory>

class CMusicDatabase;
class CLibraryNode;
class CTrackList;

class CAddTracksWindow : public CVLWindow
{
public:
    CAddTracksWindow();
    ~CAddTracksWindow() override;

    // The thread whose loop runs the window (0 for none).
    void SetOwnerThread(DWORD threadId) { m_ownerThread = threadId; }
    // The playlist that "Add >>" fills (0 for none).
    void SetTargetPlaylist(int playlistId) { m_targetPlaylist = playlistId; }
    // database null: the parent frame's.
    void SetDatabase(CMusicDatabase* database) { m_database = database; }

    bool Create(CVLWindow* parent, int x, int y, int width, int height);
    void EnableLayout(bool enable) { m_layoutEnabled = enable; }
    void LayoutControls();
    void AddSelectedTracks();
    void Close();

    void AddTrackRow(int trackId);
    void InsertRow(int index, CLibraryNode* node);
    void FillRow(int row, CLibraryNode* node);

    CTrackList* GetList() const { return m_list.get(); }

protected:
    bool HandleEvent(CVLEvent& event) override;
    bool OnEvent(CVLEvent& event) override;

private:
    using CVLWindow::Create;
    bool CreateControls();
    void FillList();
    bool OnRawMessage(CVLEvent& event);

    DWORD m_ownerThread = 0;
    int m_targetPlaylist = 0;
    CMusicDatabase* m_database = nullptr;
    HIMAGELIST m_images = nullptr; // the frame's library pictures
    CVLText m_lookIn;
    CVLButton m_open;
    CVLButton m_add;
    CVLButton m_close;
    std::unique_ptr<CTrackList> m_list;
    bool m_layoutEnabled = false;
};
