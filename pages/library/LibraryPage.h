// CLibraryPage: the "Music Library" page. The library tree on the left, a
// splitter, the track list on the right and a row of buttons below.
// Selecting a tree node shows its content in the list: the groupings and
// their values, all tracks, the tracks of a value, the playlists and groups,
// or a playlist's entries.
//
// The class is split by topic: LibraryPageCreate.cpp (life, controls),
// LibraryPageLayout.cpp (layout, splitter), LibraryPageViews.cpp (which list
// shows what, columns, filling), LibraryPageNotices.cpp (library change
// notices), LibraryPageTree.cpp (tree state, refresh, the frame's source
// menu), LibraryPageEvents.cpp (messages, notifications, the command table),
// LibraryPageCommands.cpp (edit commands, renaming, new playlists),
// LibraryPageDelete.cpp, LibraryPageFiles.cpp (moving files, dropped files,
// Add Tracks, the tree's menu), LibraryPagePlayback.cpp and
// LibraryPageState.cpp (activation, state, now playing).
//
// Threads: the UI thread; the frame's worker may call OnEngineEvent and
// SetPlayerState directly.
#pragma once

#include "pages/Page.h"

#include "kits/toolkit/ImageButton.h"
#include "kits/toolkit/UniqueHandle.h"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

class CLibraryTree;

inline constexpr int kNewPlaylistNameLength = 260;
// Posted to the page itself: expand the item of the pending node.
inline constexpr UINT kExpandPendingMessage = WM_USER + 310;

class CLibraryPage : public CPage
{
public:
    CLibraryPage();
    ~CLibraryPage() override;

    // The maker the frame is given for the Library page's slot.
    static std::unique_ptr<CPage> Make();

    // ----- The page protocol.
    bool CreatePage(CMainFrame* parent, int x, int y, int width, int height) override;
    void InsertNodeRow(int index, CLibraryNode* node, CTrackList* list) override;
    void OnEngineEvent(UINT code, WPARAM wParam, LPARAM lParam) override;
    void SetPlayerState(DWORD state, bool update) override;
    void LayoutControls() override;
    void Activate(bool active) override;
    bool OnCellEdited(CTrackList* list, int row, int column, const char* text) override;
    int Play(bool fromUser) override;
    void Pause() override;
    void Stop() override;
    void PreviousTrack() override;
    void NextTrack() override;
    int PlayItem(int row, bool start) override;
    void OnRestore(bool activated) override;
    void OnItemMoved(int from, int to) override;
    void Refresh() override;
    bool GoToPlayingTrack() override;
    bool CanClose() override { return true; }
    void UpdateNowPlaying() override;

    // ----- What the frame asks of the Library page.
    void SaveTreeState() override;
    void RestoreTreeState() override;
    bool GetSourceRoot(int which, PageSourceItem* root) override;
    bool ListSourceChildren(void* item, std::vector<PageSourceItem>& children) override;
    bool SelectSourceItem(void* item) override;
    bool SelectPlaylist(int playlistId) override;
    void SelectLastChild() override;
    int ShowNodeList(int trackId) override;
    // The playing path becomes the selected node's (a hand-over by the frame).
    void SetPlayingPath() override;
    void SetPlayingFlag(bool playing) override;

    HWND GetListWindow() const override;
    bool ListHasCursorRow() const override;
    int ListGetRowCount() const override;
    void ListSetCursorRow(int row) override;
    bool ListIsSingleFocusKind() const override;
    int ListFindTrackRow(int trackId) const override;

    // ----- Others.
    CLibraryNode* GetLibraryRoot() const;
    CLibraryNode* GetPlaylistsRoot() const;
    void SetPlayingPath(const CLibraryNode* node);
    bool IsPlayingList(const CLibraryNode* node) const;
    // -1: any playlist.
    bool IsPlayingPlaylist(int playlistId) const;
    int PlayRow(int row) { return PlayItem(row, true); }
    void OnGroupingChanged();
    void SaveColumnWidths();
    void LoadColumnWidths();
    void SetupColumns();
    void FillList();
    void AddNodeRow(CLibraryNode* node);
    void FillRow(int row, CLibraryNode* node, CTrackList* list, int firstColumn);
    void OnTreeSelChanged();
    void SetSplitterPosition(int position);
    void MoveSplitterGhost(int x);
    void UpdateButtons(DWORD mask);
    bool CanEditCell(int row, int column);
    void NewPlaylist();
    void DeleteSelection();
    void MoveFilesToFolder();
    void OnDropFiles(HDROP drop);
    void ShowTreeContextMenu(HTREEITEM item, int x, int y);
    void RunAddTracks();
    void ExportPlaylist(int playlistId);
    void OnEntryAdded(int entry);
    void OnEntryMoved(int entry, int oldPlaylist, int newPlaylist);

    // What tests and the frame look at.
    CLibraryTree* GetTree() const { return m_tree.get(); }
    CTrackList* GetCurrentList() const { return m_trackList; }
    CLibraryNode* GetShownNode() const { return m_shownNode; }
    int GetSplitterPosition() const { return m_splitter.left; }
    int GetDragPosition() const { return m_dragPosition; }
    int GetPairIndex() const { return m_pairIndex; }
    const char* GetNewPlaylistName() const { return m_newPlaylistName; }
    void SetNewPlaylistName(const char* name);
    bool IsHandedOver() const { return m_handedOver; }
    const CLibraryNode* GetPlayingPath() const { return m_playingPath; }

    // The New Playlist dialog's first proposal, "New Playlist" or
    // "New Playlist(n)", not yet taken by a playlist without a group.
    static std::string ProposePlaylistName(CMusicDatabase& database);

protected:
    bool OnEvent(CVLEvent& event) override;
    bool HandleEvent(CVLEvent& event) override;

private:
    enum ListSlot { kAllTracksList, kEntriesList, kPairFirst, kPairSecond, kListCount };

    // LibraryPageCreate.cpp
    bool CreateControls();
    bool CreateList(CTrackList& list);
    void ObserveControls();
    void BuildRoots();
    // LibraryPageLayout.cpp
    bool OnSplitterMouse(CVLEvent& event);
    static LRESULT CALLBACK SplitterWndProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    // LibraryPageViews.cpp
    bool IsNodeValid(CLibraryNode* node);
    void ShowInvalidItem(CLibraryNode* node);
    void ShowOnly(CTrackList* shown);
    void Refill(CTrackList& list);
    void RefillKeepingSelection();
    void PlaceCursorAfterSelect(CLibraryNode* node);
    int RowTrackId(CTrackList& list, int row) const;
    CTrackList* ListOf(ListSlot slot) const { return m_lists[slot].get(); }
    bool IsTrackKind(int kind) const;
    // LibraryPageNotices.cpp
    bool OnLibraryNotice(UINT message, WPARAM wParam, LPARAM lParam);
    void OnTrackAdded(int track);
    void AddTrackToList(int track);
    void OnTrackChanged(int track, int field);
    void MarkAllTracksStale();
    void RemoveTrackRows(int track);
    void RemoveEntryRows(int entry);
    CLibraryNode* OnPlaylistAdded(int playlist);
    void QueueEntryFile(int entry, bool withOwner);
    // LibraryPageTree.cpp
    bool OnTreeNotify(const NMHDR& header, LRESULT& result);
    bool OnItemExpanding(const NMTREEVIEWA& change);
    void CollapseChildren(CLibraryNode* node);
    void ExpandPending();
    // LibraryPageEvents.cpp
    bool OnRawMessage(CVLEvent& event);
    bool OnListNotify(const NMHDR& header);
    bool RunCommand(UINT id);
    void OnFocusLost(CVLEvent& event);
    void OnTabKey();
    void OnListSelChange();
    // LibraryPageCommands.cpp
    void Rename();
    void Cut();
    void Copy();
    void Paste();
    void SelectAll(bool select);
    void SelectAllRows() { SelectAll(true); }
    void SelectNoRows() { SelectAll(false); }
    void MoveUp();
    void MoveDown();
    bool BeginLabelEdit(const NMTVDISPINFOA& info);
    bool RenamePlaylist(const NMTVDISPINFOA& info);
    bool IsCursorRowSelectedWhilePlaying() const;
    bool ListIsEditTarget() const;
    bool TreeIsEditTarget() const;
    static INT_PTR CALLBACK NewPlaylistDialogProc(HWND dialog, UINT message, WPARAM wParam,
                                                  LPARAM lParam);
    // LibraryPageDelete.cpp
    static INT_PTR CALLBACK DeleteTracksDialogProc(HWND dialog, UINT message, WPARAM wParam,
                                                   LPARAM lParam);
    bool DeleteTracksConfirmed(HWND dialog);
    // LibraryPagePlayback.cpp
    HRESULT StartQueue();
    void OnRowActivated();
    void OnNextItem(int index);
    // Previous (step -1) or next (step 1): in the queue while it plays, else
    // the cursor, which stops at either end.
    void StepTrack(int step);
    int CurrentQueueRow() const;
    LONG QueueTrackId(CTrackList& list, int row) const;
    // LibraryPageState.cpp
    DWORD State() const { return GetPlayerState(); }
    void ApplyState(DWORD state) { SetPlayerState(state, true); }
    void ApplyState() { SetPlayerState(GetPlayerState(), true); }

    char m_newPlaylistName[kNewPlaylistNameLength + 1] = {};
    std::unique_ptr<CLibraryTree> m_tree;
    bool m_refreshing = false;
    CLibraryNode* m_playingPath = nullptr; // a chain, owned
    // The splitter.
    HCURSOR m_splitterCursor = nullptr;
    int m_dragOffset = -1;
    int m_dragPosition = 0;
    RECT m_splitter = {};
    HWND m_ghost = nullptr;
    std::unique_ptr<CTrackList> m_lists[kListCount];
    int m_pairIndex = 0;
    bool m_allTracksFresh = false;
    CLibraryNode* m_shownNode = nullptr; // the tree's node
    bool m_handedOver = false;
    bool m_focusTree = false;
    std::unique_ptr<CLibraryNode> m_pendingExpand; // a copy, found again by its keys
    CVLImageButton m_cut;
    CVLImageButton m_copy;
    CVLImageButton m_paste;
    CVLImageButton m_delete;
    CVLImageButton m_moveUp;
    CVLImageButton m_moveDown;
    CVLImageButton m_newPlaylist;
    CVLImageButton m_addTracks;
};
