// CMainFrame: the program's one top-level window. It owns the menu, the
// transport buttons, the position slider, the volume controls, the status
// windows, the navigation bar, the caption frame, the retailer link, the
// three pages and a worker thread, and it keeps the player state word and
// the record of the group being played. Pages, dialogs and services reach it
// through CApp::GetMainFrame.
//
// The class is split by topic: MainFrame.cpp (life and pages),
// MainFrameCreate.cpp, MainFrameState.cpp, MainFrameLayout.cpp,
// MainFrameClose.cpp, MainFrameEvents.cpp, MainFrameCommands.cpp,
// MainFrameMessages.cpp, MainFrameEdit.cpp, MainFrameSites.cpp,
// MainFrameSourceMenu.cpp, MainFrameDrag.cpp, MainFrameServices.cpp,
// MainFrameWorker.cpp, MainFrameEngineEvents.cpp and MainFrameModes.cpp.
//
// Threads: the frame, its controls and the player state belong to the UI
// thread. The worker thread only takes the engine's events in order and
// hands them to the UI thread, which handles them (MainFrameWorker.cpp);
// GetPlayerState may be read on any thread, and SetPlayerState from another
// thread is carried over to the UI thread.
#pragma once

#include "mainwnd/CaptionFrame.h"
#include "mainwnd/EditTarget.h"
#include "mainwnd/FlatSlider.h"
#include "mainwnd/MainFrameFonts.h"
#include "mainwnd/NavBar.h"
#include "mainwnd/PlayStatusWnd.h"
#include "mainwnd/PlayerState.h"
#include "mainwnd/RecStatusWnd.h"
#include "mainwnd/RetailerLink.h"
#include "mainwnd/SkinButton.h"
#include "mainwnd/VolumeBar.h"
#include "mainwnd/VolumeButton.h"

#include "kits/toolkit/Frame.h"
#include "kits/toolkit/Gdi.h"
#include "kits/toolkit/Menu.h"
#include "kits/toolkit/UniqueHandle.h"

#include <windows.h>
#include <shellapi.h>

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CEngine;
class CMusicDatabase;
class CMixer;
class CPage;
class CSiteNode;
class CThreadMessageTarget;

// The frame's transport and caption buttons, in the order of their table.
enum FrameButton {
    kButtonRecord,
    kButtonPlay,
    kButtonPause,
    kButtonStop,
    kButtonPrevious,
    kButtonNext,
    kButtonContinuous,
    kButtonShuffle,
    kButtonEject,
    kButtonCDInfo,
    kButtonSource,
    kButtonClose,
    kButtonMinimize,
    kButtonNormal,
    kButtonCompact,
    kButtonReturn,
    kButtonLaunch,
    kButtonCount
};

// A message boxed for the worker thread (WM_FRAME_TASK), with the page that
// sends it. The worker frees it.
struct FrameTask
{
    MSG message;
    CPage* source;
};

class CMainFrame : public CVLFrame, private INavBarHost
{
public:
    static constexpr int kPageSlots = 3;
    static constexpr int kMinimumWidth = 622;
    static constexpr int kSkinSchemes = 5;
    // Makes the page of one slot (CD, Library, Music Search), not yet created.
    using PageMaker = std::unique_ptr<CPage> (*)();

    // The engine and the library are the application's.
    CMainFrame();
    CMainFrame(CEngine& engine, CMusicDatabase& database);
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // The pages that Create makes: one maker per slot, registered before.
    static void RegisterPageMaker(int slot, PageMaker maker);

    // Builds the window hidden, with all its children; startCompact opens it
    // in Compact mode whatever "CompactMode" says.
    bool Create(bool startCompact);
    bool IsCreated() const { return m_created; }

    // ----- Pages (MainFrame.cpp).
    void AddPage(std::unique_ptr<CPage> page);
    void SetPageActive(int index, bool active) override;
    void ActivatePage(int index) override;
    CPage* GetCurrentPage() const;
    CPage* GetPage(int index) const;
    int GetPageCount() const { return m_pageCount; }
    CPage* GetPlayingPage() const { return m_playingPage.load(); }
    void SetPlayingPage(CPage* page) { m_playingPage = page; }
    // The page whose tracks are being recorded (null when none).
    CPage* GetRecordingPage() const { return m_recordingPage.load(); }
    void SetRecordingPage(CPage* page) { m_recordingPage = page; }
    // Selects the navigation item of the page (and so activates the page).
    void SelectPage(int index);
    int GetPageIndex(const CPage* page) const;

    // ----- The player state word (MainFrameState.cpp).
    DWORD GetPlayerState() const { return m_state.load(); }
    void SetPlayerState(DWORD state, bool update);
    const CPlayingGroup& GetPlayingGroup() const { return m_playingGroup; }
    void SetPlayingGroup(const CPlayingGroup& group) { m_playingGroup = group; }
    void ClearPlayingGroup() { m_playingGroup = CPlayingGroup(); }

    // ----- Placement and layout (MainFrameLayout.cpp).
    void SavePlacement();
    void RestorePlacement();
    void LayoutControls();
    int GetMinWidth() const { return m_minWidth; }
    int GetMinHeight() const { return m_minHeight; }

    // ----- Closing (MainFrameClose.cpp).
    // Whether the window closes; a page may refuse.
    bool OnClose();
    bool CanAllPagesClose();
    // Set while the window is being closed; a running look-up or import ends early on it.
    static bool IsCloseRequested() { return s_closeRequested.load(); }
    static void SetCloseRequested(bool requested) { s_closeRequested = requested; }
    // Set by a press on the caption or frame: a running in-place cell edit ends.
    static void SetEndCellEdit(bool end) { s_endCellEdit = end; }
    static bool IsEndCellEditSet() { return s_endCellEdit.load(); }

    // ----- Accessors.
    CEngine& GetEngine() const { return *m_engine; }
    CMusicDatabase& GetDatabase() const { return *m_database; }
    CMixer* GetMixer() const { return m_mixer; }
    CPlayStatusWnd& GetPlayStatus() { return m_playStatus; }
    CRecStatusWnd& GetRecStatus() { return m_recStatus; }
    CVLMenu& GetMainMenu() { return m_mainMenu; }
    bool IsMinimized() const { return m_minimized; }
    bool IsCompactMode() const { return m_compact; }
    CVLxRect GetLogoRect() const { return m_logoRect; }
    void SetRetailerArtist(const char* artist);
    // The control of ids 1002 to 1013 and 1018 to 1022, null for any other.
    CVLWindow* GetControl(UINT id);
    CSkinButton& GetButton(FrameButton button) { return m_buttons[button]; }
    CFlatSlider& GetPositionSlider() { return m_slider; }
    CNavBar& GetNavBar() { return m_navBar; }
    CVolumeBar& GetVolumeBar() { return m_volumeBar; }
    CVolumeButton& GetVolumeButton() { return m_volumeButton; }
    CRetailerLink* GetRetailerLink() { return m_retailer.get(); }
    CCaptionFrame* GetCaptionFrame() { return m_caption.get(); }
    HFONT GetLabelsFont() const { return m_labelsFont; }
    HIMAGELIST GetSmallImageList() const { return m_smallImages.get(); }
    const std::string& GetSavedTitle() const { return m_savedTitle; }
    bool IsSliderDragging() const { return m_sliderDragging; }

    // ----- The toolkit's handlers (MainFrameEvents.cpp, MainFrameMessages.cpp).
    bool OnEvent(CVLEvent& event) override;
    // Menu and accelerator commands, counted while they run (MainFrameCommands.cpp).
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool HandleEvent(CVLEvent& event) override;
    bool ParentPaintBackground(CVLDC& dc, const RECT& rect) override;

    // ----- Commands (MainFrameCommands.cpp); false for an id it does not know.
    bool RunCommand(UINT id);
    // Whether RunCommand knows the id (the edit commands are the pages').
    static bool HasCommand(UINT id);

    // ----- Edit routing (MainFrameEdit.cpp).
    void SetEditTarget(IEditTarget* target);
    IEditTarget* GetEditTarget() const { return m_editTarget; }
    IEditTarget* GetPasteSource() const { return m_pasteSource; }
    void EditCut();
    void EditCopy();
    void EditPaste();
    void EditDelete();
    void DisableFileDrop();
    void EnableFileDrop();

    // ----- Services of the pages, the importer and the download callbacks
    // (MainFrameServices.cpp).
    void ShowInLibrary(int playlistId, bool play);
    void ShowLastLibraryNode();
    int SelectLibraryNode(int trackId);
    void SelectLibraryRow(int row);
    void PlayLibraryPage();
    void MovePlaybackToLibrary();
    void ReturnToPlayingPage();
    void GetCDInfo();
    void ToggleShuffle();
    void ToggleContinuous();
    void LaunchExternalPlayer();
    void Minimize();
    void CloseWindow();
    void OnDeviceChange(WPARAM event, LPARAM data);
    void ImportDroppedFiles(HDROP drop);
    // Posts the request to the target (the CD page when none) once no modal
    // dialog holds the window.
    void DeferCommand(WPARAM wParam, LPARAM lParam, UINT message, HWND target = nullptr);
    void OnRestore(bool restored);
    void ToggleMute();
    void PlayCDDrive(LONG drive);
    // The source menu's "Files...": the chosen files are imported and played.
    void OpenFilesFromMenu();

    // ----- Sites, source and context menus, Compact-mode drag
    // (MainFrameSites.cpp, MainFrameSourceMenu.cpp, MainFrameDrag.cpp).
    void BuildSitesMenu();
    int GetSiteCount() const { return static_cast<int>(m_siteOrder.size()); }
    bool OpenSite(UINT id);
    void ShowSourceMenu();
    void FillSourceMenu(HMENU menu);
    // Builds the source menu without showing it (the menu stays the frame's).
    HMENU BuildSourceMenu();
    void ShowContextMenu(int x, int y);
    // Prepares the context menu for the mode and state (the menu is the caller's).
    void PrepareContextMenu(HMENU popup);
    void BeginDrag(const POINT& point);
    void DragMove(const POINT& point);
    void EndDrag(const POINT& point);
    bool IsDragging() const { return m_dragging; }

    // ----- The worker thread and the engine's events (MainFrameWorker.cpp,
    // MainFrameEngineEvents.cpp).
    void PostWorkerTask(CPage* source, UINT message, WPARAM wParam, LPARAM lParam);
    void RunWorkerTask(CPage* source, UINT message, WPARAM wParam, LPARAM lParam);
    void BroadcastToPages(CPage* except, UINT code, WPARAM wParam, LPARAM lParam);
    bool IsListeningToRecording() const;
    void UpdateRecordCount();
    void UpdateRecordStatusText();
    void OnJobStarted(LONG drive, LONG track);
    void OnItemStarted(UINT_PTR item, LONG index);
    void OnCDTrackStarted(LONG drive, LONG track);
    DWORD GetWorkerThreadId() const { return m_workerThreadId; }
    // Handles every engine event the worker has handed over (UI thread).
    void DrainEngineEvents();

    // ----- Modes and skins (MainFrameModes.cpp).
    void SetCompactMode(bool compact, bool show);
    void ApplySkin(const char* skinPath);
    void SetColorScheme(int index);
    int GetColorScheme() const { return m_scheme; }
    bool PaintSkinBackground(CVLDC& dc, const RECT& rect);
    HBITMAP GetSkinBitmap() const { return m_skin.get(); }
    CVLxSize GetSkinSize() const { return CVLxSize(m_skinWidth, m_skinHeight); }

private:
    friend DWORD WINAPI FrameWorkerThreadProc(void* frame);
    // One entry of the Sites menu: its own pop-up (when it has children),
    // the menu it sits in, and its node.
    struct SiteEntry
    {
        HMENU submenu = nullptr;
        HMENU menu = nullptr;
        std::unique_ptr<CSiteNode> node;
    };
    // One entry of the source menu that stands for a library tree entry: a
    // command (leaf) or a pop-up that fills when it first opens.
    struct SourceNode
    {
        bool popup = false;
        UINT id = 0;
        HMENU menu = nullptr;
        void* item = nullptr;
    };
    struct QueuedEvent
    {
        UINT code;
        WPARAM wParam;
        LPARAM lParam;
        CPage* source;
    };

    // Creation steps (MainFrameCreate.cpp).
    bool CreateImageLists();
    void CreateButtons();
    void CreatePages();
    // Create's phases, in their order.
    bool CreateFrameWindow();
    void CreateNavBar();
    void CreateStatusWindows();
    void CreateSlider();
    void ObserveControls();
    bool StartWorker();
    void LoadFrameIcon();
    // Keeps the four registered messages from arriving posted (MainFrameMessages.cpp).
    void InstallPostedMessageGuard();

    // Player state (MainFrameState.cpp).
    struct ControlRules;
    void ApplyStateToMenu(DWORD state, bool playControls);
    bool PlayControlsAvailable(DWORD state) const;
    // SetPlayerState's phases: the navigation marks and the status windows,
    // the menu texts and tool tips, what follows each changed bit, and the
    // controls' enabling and pushed states.
    void ShowStateMarks(DWORD state);
    void LabelTransport(DWORD state);
    void FollowStateChanges(DWORD changed, DWORD state);
    void ApplyControlRules(const ControlRules& rules, DWORD state, DWORD old, bool playControls);
    // What the state word allows, starting from everything on.
    static ControlRules MakeControlRules(DWORD state, bool playControls, bool analog);

    // Placement (MainFrameLayout.cpp).
    void LayoutNormal(const CVLxRect& client);
    void LayoutCompact();
    void PaintNormalBackground(CVLDC& dc);

    // Close (MainFrameClose.cpp).
    void WaitForWorker(DWORD timeoutMs);

    // Dispatch (MainFrameEvents.cpp, MainFrameMessages.cpp, MainFrameCommands.cpp).
    bool OnWindowEvent(CVLEvent& event);
    bool OnMouseEvent(CVLEvent& event);
    bool OnRawMessage(CVLEvent& event);
    // The requests of the tray program, a second instance and the command
    // line; false for any other message.
    bool OnActionMessage(CVLEvent& event);
    // The notices of the CD information and the library, which go on to
    // the pages; false for any other message.
    bool OnNoticeMessage(CVLEvent& event);
    // The sizing grip in the frame's bottom right corner.
    bool OnHitTest(CVLEvent& event);
    void OnSysCommand(WPARAM command);
    bool OnRegisteredMessage(CVLEvent& event);
    bool OnButtonNotify(CVLEvent& event);
    bool OnSliderNotify(CVLEvent& event);
    void OnMenuOpening(HMENU menu);
    void ImportHandedOverList(WPARAM bytes);
    void PostToPages(UINT message, WPARAM wParam, LPARAM lParam) const;
    void EjectAllPages();
    void OnCurrentPage(void (CPage::*operation)());
    void CurrentPagePlay();
    void NotifyUpdateEngine(UINT message);
    bool IsTopmost() const;
    void RecordButtonClicked();

    // Worker (MainFrameWorker.cpp, MainFrameEngineEvents.cpp).
    DWORD WorkerThreadLoop();
    void OnWorkerMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void QueueForUi(UINT code, WPARAM wParam, LPARAM lParam, CPage* source);
    void HandleEngineEvent(UINT code, WPARAM wParam, LPARAM lParam, CPage* source);
    void PostToWorker(UINT code, WPARAM wParam, LPARAM lParam) const;
    void OnPlaybackError(WPARAM code);
    void OnPlayerWindow(HWND window);
    void OnRecordProgress(UINT doneMs, UINT totalMs);
    void OnJobProgress(UINT ms, UINT length);
    void OnJobDone(WPARAM wParam, LPARAM lParam);
    void OnJobReadState(WPARAM kind, LPARAM detail);
    void OnItemPosition(UINT ms);
    void OnListenFellBehind();
    void PostToPlayingPage(UINT code, WPARAM wParam, LPARAM lParam);
    void StopAllFromBouncer();
    bool IsUiThread() const;

    // Modes (MainFrameModes.cpp).
    void ApplyModeVisibility();
    void AnimateModeChange(const RECT& from, const RECT& to);

    // Source menu (MainFrameSourceMenu.cpp).
    void FreeSourceNodes();
    void RunSourceChoice(UINT id, LONG driveCount);

    static PageMaker s_pageMakers[kPageSlots];

    CEngine* m_engine;
    CMusicDatabase* m_database;
    CMixer* m_mixer = nullptr;

    // The command-line request held while a modal dialog is up.
    struct HeldCommand
    {
        WPARAM wParam = 0;
        LPARAM lParam = 0;
        UINT message = 0;
    };
    HeldCommand m_heldCommand;
    std::thread m_deferThread;
    std::atomic<bool> m_deferPending{false};
    std::atomic<bool> m_deferStop{false};

    CVLFont m_windowFontObject;
    CVLFont m_labelsFontObject;
    HFONT m_labelsFont = nullptr;
    int m_minWidth = 0;
    int m_minHeight = 0;
    std::atomic<DWORD> m_state{0};
    std::unique_ptr<CCaptionFrame> m_caption;
    bool m_created = false;
    bool m_ending = false;
    int m_commandsRunning = 0;
    bool m_minimized = false;
    std::string m_savedTitle;
    std::string m_skinPath;

    // Compact mode.
    bool m_compact = false;
    int m_scheme = 0;
    UniqueBitmap m_skin;
    int m_skinWidth = 0;
    int m_skinHeight = 0;
    UniqueMenu m_savedMenu; // the menu bar while Compact mode has taken it off
    CVLxRect m_playStatusCompact;
    CVLxRect m_recStatusCompact;
    CVLxRect m_logoRect;
    int m_navBeforeCompact = -1;

    // Compact-mode drag.
    bool m_dragging = false;
    POINT m_dragCursor = {};
    RECT m_dragWindow = {};

    // Source menu.
    std::vector<SourceNode> m_sourceNodes;
    UniqueMenu m_sourceMenu;
    UINT m_nextSourceId = 0;
    LONG m_titleDrive = -1;
    std::string m_titleOfDrive;

    int m_recordCountdown = 0;

    std::unique_ptr<CPage> m_pages[kPageSlots];
    int m_pageCount = 0;
    std::atomic<CPage*> m_playingPage{nullptr};
    std::atomic<CPage*> m_recordingPage{nullptr};

    CVLMenu m_mainMenu;
    CNavBar m_navBar;
    CVolumeBar m_volumeBar;
    CVolumeButton m_volumeButton;
    CFlatSlider m_slider;
    CSkinButton m_buttons[kButtonCount];
    CVLxRect m_etchedLines[3];
    CVLIcon m_iconLarge;
    CVLIcon m_iconSmall;
    UniqueImageList m_smallImages;
    UniqueImageList m_statusImages;
    CPlayStatusWnd m_playStatus;
    CRecStatusWnd m_recStatus;

    // The worker thread and what it hands to the UI thread.
    UniqueKernelHandle m_workerThread;
    DWORD m_workerThreadId = 0;
    std::unique_ptr<CThreadMessageTarget> m_engineTarget;
    std::mutex m_queueLock; // guards m_uiQueue and m_drainPosted
    std::deque<QueuedEvent> m_uiQueue;
    bool m_drainPosted = false;
    bool m_draining = false;

    IEditTarget* m_editTarget = nullptr;
    IEditTarget* m_pasteSource = nullptr;
    bool m_sliderDragging = false;
    CPlayingGroup m_playingGroup;

    std::map<int, SiteEntry> m_sites;
    std::vector<int> m_siteOrder;
    std::unique_ptr<CRetailerLink> m_retailer;

    UINT m_registered[4] = {};
    HHOOK m_postedMessageHook = nullptr;
    DWORD m_uiThreadId = 0;

    static std::atomic<bool> s_closeRequested;
    // Set while play-while-recording prepares, until the first position event.
    static std::atomic<bool> s_preparingToPlay;
    static std::atomic<bool> s_endCellEdit;
};

// The command line that starts the maker's player from its path (which may
// hold blanks); " /nb" while this program plays.
std::string ExternalPlayerCommandLine(const std::string& path, bool playing);

// The colour scheme that a stored "BkColor" selects: 0 to 4, and 0 for
// any number outside them.
int SchemeForPreference(DWORD value);
