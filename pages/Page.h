// CPage: the base of the three pages that the main frame shows one at a time
// below its transport controls (CD, Library, Music Search). The frame drives
// a page's playback, state and layout through the virtual operations here
// (the page protocol); a page reaches the frame through the frame's own
// operations. Everything runs on the UI thread.
#pragma once

#include "kits/toolkit/Menu.h"
#include "kits/toolkit/UniqueHandle.h"
#include "kits/toolkit/Window.h"

#include <windows.h>

#include <string>
#include <vector>

class CMainFrame;
class CEngine;
class CMusicDatabase;
class CMixer;
class CFlatSlider;
class CSkinButton;
class CVolumeButton;
class CPlayStatusWnd;
class CRecStatusWnd;
class CTrackList;
class CLibraryNode;

// What the CD page's list says about recording, for the record status text.
enum class RecordListState {
    kNoList,          // the page has no track list
    kTracksToRecord,  // a checked track has no recording yet
    kNothingToRecord, // every checked track is recorded (or none is checked)
};

// An entry of the library tree as the frame's source menu offers it.
struct PageSourceItem
{
    void* item = nullptr; // the tree's own handle of the entry
    std::string name;     // its display name
    bool hasChildren = false;
};

class CPage : public CVLWindow
{
public:
    // The pages' slots in the frame.
    static constexpr int kCDPage = 0;
    static constexpr int kLibraryPage = 1;
    static constexpr int kSearchPage = 2;
    // The window style every page is made with.
    static constexpr DWORD kPageStyle = 0x10081000;

    CPage();
    ~CPage() override;

    // ----- The page protocol.
    // The base's part of creation: the window, the frame's services and
    // controls, and the two image lists. A page calls it first from CreatePage.
    bool Create(CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                const char* title) override;
    // The page's own creation, which the frame calls; parent is the frame.
    virtual bool CreatePage(CMainFrame* parent, int x, int y, int width, int height) = 0;
    virtual void InsertNodeRow(int index, CLibraryNode* node, CTrackList* list);
    // An engine event, in the order the engine raised it.
    virtual void OnEngineEvent(UINT code, WPARAM wParam, LPARAM lParam) = 0;
    // Every player-state change a page makes goes through here; it calls the frame's.
    virtual void SetPlayerState(DWORD state, bool update) = 0;
    virtual void LayoutControls() = 0;
    virtual void Activate(bool active) = 0;
    virtual bool OnCellEdited(CTrackList* list, int row, int column, const char* text);
    virtual void OnColorsChanged();
    virtual void OnRecordButtonMouseMove();
    virtual void OnRecordButtonEnter();
    virtual void OnRecordButtonLeave();
    virtual void OnRecordButtonDown();
    virtual int Play(bool fromUser);
    virtual void Pause();
    virtual void Stop();
    virtual void PreviousTrack();
    virtual void NextTrack();
    virtual void Eject();
    // Opens the volume pop-up, as a click on the volume button does.
    virtual void OpenVolumeControl();
    virtual int PlayItem(int row, bool start) = 0;
    virtual void OnItemStarted(UINT_PTR item, LONG index);
    virtual void OnItemProgress(UINT elapsedMs, UINT lengthMs);
    virtual int OnPlaybackEnded(int userStop, int ignored);
    virtual void OnRestore(bool activated);
    virtual void OnItemMoved(int from, int to);
    virtual void Refresh();
    virtual bool GoToPlayingTrack();
    virtual bool CanClose();
    virtual void UpdateNowPlaying();

    // ----- Operations of one page that the frame reaches through every page;
    // the others keep these defaults.
    // The CD page.
    virtual void RefreshTrackStates();
    virtual void ShowRecordTrackInfo();
    virtual int CountPendingTracks();
    virtual void OnRecordCommand(int how);
    virtual void StartRecording(int from, bool fromUser, bool checkSpace, bool quiet);
    virtual void SelectDrive(LONG index);
    virtual RecordListState GetRecordListState();
    // The Library page.
    virtual void SaveTreeState();
    virtual void RestoreTreeState();
    // which: 0 the library, 1 the playlists.
    virtual bool GetSourceRoot(int which, PageSourceItem* root);
    // Expands the entry and lists its children; false when it has none.
    virtual bool ListSourceChildren(void* item, std::vector<PageSourceItem>& children);
    virtual bool SelectSourceItem(void* item);
    virtual bool SelectPlaylist(int playlistId);
    virtual void SelectLastChild();
    // The track joins the list shown: its row, or -1.
    virtual int ShowNodeList(int trackId);
    virtual void SetPlayingPath();
    // The page's own "it plays" flag.
    virtual void SetPlayingFlag(bool playing);

    // ----- The page's current track list, as far as the frame and the base
    // need it; a page without a list keeps these defaults.
    virtual HWND GetListWindow() const;
    virtual bool ListHasCursorRow() const;
    virtual int ListGetRowCount() const;
    virtual void ListSetCursorRow(int row);
    virtual bool ListIsSingleFocusKind() const;
    // The row of the library track, -1 for none.
    virtual int ListFindTrackRow(int trackId) const;

    // ----- Shared.
    DWORD GetPlayerState() const;
    bool IsActive() const { return m_active; }
    // True while something plays and the frame's playing page is another page.
    bool IsOtherPagePlaying() const;
    bool IsPlayingItemMine() const { return m_playingItemMine; }
    bool IsFirstActivation() const { return m_firstActivation; }
    CMainFrame* GetFrame() const { return m_frame; }

    // The page's entry of the navigation bar.
    const char* GetNavTitle() const { return m_navTitle.c_str(); }
    HBITMAP GetNavImage() const { return m_navImage.get(); }
    HBITMAP GetNavSelectedImage() const { return m_navSelectedImage.get(); }
    HBITMAP GetNavHotImage() const { return m_navHotImage.get(); }
    int GetMinWidth() const { return m_minWidth; }
    int GetMinHeight() const { return m_minHeight; }

protected:
    // The navigation entry: its title and the three pictures (resource ids).
    void SetNavEntry(const char* title, UINT normal, UINT selected, UINT hot);
    void SetMinimumSize(int width, int height);
    void SetActiveFlag(bool active);
    // A page's own window events: an active page lays out its controls at
    // every show and size change, and paints its background in the button
    // face colour. True when the event is handled.
    bool OnPageWindowEvent(CVLEvent& event);
    void ClearFirstActivation() { m_firstActivation = false; }
    void SetPlayingItemMine(bool mine) { m_playingItemMine = mine; }
    HIMAGELIST GetSmallImages() const { return m_smallImages.get(); }
    HIMAGELIST GetRowImages() const { return m_rowImages.get(); }
    // Tells the user that the engine could not start playing (no sound
    // device, one that another program holds, or a file the player cannot
    // open): a start that fails at once says nothing of its own.
    static void ReportPlayFailure();

    CVolumeButton* m_volumeButton = nullptr;
    CFlatSlider* m_positionSlider = nullptr;
    CSkinButton* m_recordButton = nullptr;
    CSkinButton* m_playButton = nullptr;
    CSkinButton* m_pauseButton = nullptr;
    CSkinButton* m_stopButton = nullptr;
    CSkinButton* m_previousButton = nullptr;
    CSkinButton* m_nextButton = nullptr;
    CSkinButton* m_continuousButton = nullptr;
    CSkinButton* m_shuffleButton = nullptr;
    CSkinButton* m_ejectButton = nullptr;
    CSkinButton* m_cdInfoButton = nullptr;
    CTrackList* m_trackList = nullptr;
    CMainFrame* m_frame = nullptr;
    CVLMenu* m_mainMenu = nullptr;
    CPlayStatusWnd* m_playStatus = nullptr;
    CRecStatusWnd* m_recStatus = nullptr;
    CEngine* m_engine = nullptr;
    CMixer* m_mixer = nullptr;
    CMusicDatabase* m_database = nullptr;

private:
    UniqueImageList m_smallImages;
    UniqueImageList m_rowImages;
    bool m_playingItemMine = false;
    HWND m_focusChild = nullptr;
    std::string m_navTitle;
    UniqueBitmap m_navImage;
    UniqueBitmap m_navSelectedImage;
    UniqueBitmap m_navHotImage;
    int m_minWidth = 0;
    int m_minHeight = 0;
    bool m_active = false;
    bool m_firstActivation = true;
};
