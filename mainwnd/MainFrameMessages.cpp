// The window messages the frame answers: those of the window system, of the
// program's own parts, of a second instance, of the tray program, and the
// four registered messages of the components in this process.
#include "mainwnd/MainFrame.h"

#include "mainwnd/FrameMessages.h"
#include "pages/Page.h"

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/FileListImport.h"
#include "engine/cd/CDAudio.h"
#include "engine/core/Engine.h"
#include "engine/discinfo/DiscInfo.h"
#include "engine/drivetest/DriveTest.h"
#include "engine/play/PlaybackSDK.h"
#include "library/LibraryNotices.h"
#include "library/db/MusicDatabase.h"
#include "sdk/UpdateEngine.h"

#include <atomic>
#include <cstring>
#include <dbt.h>
#include <string>
#include <vector>

namespace {

constexpr int kSizingCorner = 40;
constexpr int kCdIdTextLength = 2000;
// A handed-over file list larger than this is not taken.
constexpr size_t kMaxHandedOverList = size_t{16} * 1024 * 1024;
constexpr char kSharedListName[] = "ZUNDOSHARED";
constexpr DWORD kConnectionUsedByLookup = 1;
constexpr BOOL kUserAskedForUpgrade = TRUE;
constexpr WPARAM kRecordFromAction = 0;
// The low four bits of a system command are the system's own.
constexpr WPARAM kSysCommandMask = 0xFFF0;

// The messages whose arguments are addresses in this process: they count
// only when sent by the UI thread itself (see InstallPostedMessageGuard).
constexpr size_t kGuardedCount = 5;
std::atomic<UINT> g_guarded[kGuardedCount] = {};
HHOOK g_guardHook = nullptr;

bool IsGuarded(UINT message)
{
    for (const auto& guarded : g_guarded) {
        if (guarded.load() == message && message != 0)
            return true;
    }
    return false;
}

// Every message that GetMessage or PeekMessage takes off this thread's queue
// passes here; a posted copy of a guarded message, from whichever process,
// is turned into WM_NULL before anyone reads its arguments.
LRESULT CALLBACK GuardPostedMessages(int code, WPARAM removed, LPARAM lParam)
{
    if (code == HC_ACTION && lParam) {
        auto* message = reinterpret_cast<MSG*>(lParam);
        if (IsGuarded(message->message))
            message->message = WM_NULL;
    }
    (void)removed;
    return CallNextHookEx(g_guardHook, code, removed, lParam);
}

// A send from another thread cannot be told from one of another process,
// whose addresses mean nothing here; only the UI thread's own sends count.
bool SentByThisThread()
{
    return InSendMessage() == FALSE;
}

struct ListedMessage
{
    UINT first;
    UINT last;
};

} // namespace

void CMainFrame::InstallPostedMessageGuard()
{
    for (size_t i = 0; i < std::size(m_registered); ++i)
        g_guarded[i] = m_registered[i];
    g_guarded[kGuardedCount - 1] = WM_STORE_CD_INFO;
    if (!m_postedMessageHook) {
        m_postedMessageHook =
            SetWindowsHookExA(WH_GETMESSAGE, &GuardPostedMessages, nullptr, GetCurrentThreadId());
        g_guardHook = m_postedMessageHook;
    }
}

bool CMainFrame::OnRegisteredMessage(CVLEvent& event)
{
    const UINT message = event.GetRawMessage();
    int which = -1;
    for (size_t i = 0; i < std::size(m_registered); ++i) {
        if (m_registered[i] != 0 && m_registered[i] == message)
            which = static_cast<int>(i);
    }
    if (which < 0)
        return false;
    bool done = false;
    if (SentByThisThread()) {
        const WPARAM wParam = event.GetWParam();
        const LPARAM lParam = event.GetLParam();
        switch (which) {
        case 0: // SetPendingCdid(CD id, flag)
            done =
                m_database->SetCDField(CD_CDDBPNDG, static_cast<int>(wParam), lParam ? "1" : "0");
            break;
        case 1: { // IsCdInDatabase(table-of-contents text, int* CD id)
            const auto* toc = reinterpret_cast<const char*>(wParam);
            auto* id = reinterpret_cast<int*>(lParam);
            if (toc && id) {
                const std::string bounded(toc, strnlen(toc, kCdIdTextLength));
                done = m_database->FindCDByTOC(bounded.c_str(), id);
            }
            break;
        }
        case 2: // GetPendingCdid(int* CD id)
            if (auto* id = reinterpret_cast<int*>(wParam))
                done = m_database->FindPendingCD(id);
            break;
        default: // GetCdid(CD id, char[2000])
            if (auto* buffer = reinterpret_cast<char*>(lParam))
                done = m_database->GetCDField(CD_CDID, static_cast<int>(wParam), buffer,
                                              kCdIdTextLength);
            break;
        }
    }
    event.SetResult(done ? 1 : 0);
    return true;
}

void CMainFrame::ImportHandedOverList(WPARAM bytes)
{
    if (bytes == 0 || bytes > kMaxHandedOverList)
        return;
    UniqueKernelHandle mapping(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                                  static_cast<DWORD>(bytes), kSharedListName));
    if (!mapping)
        return;
    void* view = MapViewOfFile(mapping.get(), FILE_MAP_WRITE, 0, 0, 0);
    if (!view)
        return;
    // The sender names the size; the mapping may hold less. Only what it holds is read.
    MEMORY_BASIC_INFORMATION region = {};
    size_t available = 0;
    if (VirtualQuery(view, &region, sizeof region))
        available = region.RegionSize;
    const auto* text = static_cast<const char*>(view);
    const size_t length = strnlen(text, std::min<size_t>(bytes, available));
    std::string list(text, length);
    UnmapViewOfFile(view);
    mapping.reset();
    ImportFileList(list, GetWindowHandle(), true);
}

void CMainFrame::NotifyUpdateEngine(UINT message)
{
    if (!g_app)
        return;
    ComPtr<IUpdateEngine> engine(g_app->GetUpdateEngine());
    if (!engine)
        return;
    if (message == WM_CDINFO_DONE)
        engine->OnConnectionUsed(kConnectionUsedByLookup);
    else
        engine->CheckForUpgrade(kUserAskedForUpgrade);
}

bool CMainFrame::OnRawMessage(CVLEvent& event)
{
    const UINT message = event.GetRawMessage();
    const WPARAM wParam = event.GetWParam();
    const LPARAM lParam = event.GetLParam();
    if (OnActionMessage(event) || OnNoticeMessage(event))
        return true;
    switch (message) {
    case WM_ERASEBKGND:
        // The paint event paints the whole background.
        event.SetResult(1);
        return true;
    case WM_NCHITTEST:
        return OnHitTest(event);
    case WM_NCLBUTTONDOWN:
        SetEndCellEdit(true);
        return false;
    case WM_SYSCOMMAND:
        OnSysCommand(wParam);
        return false;
    case WM_CAPTURECHANGED:
        EndDrag(POINT{0, 0});
        return false;
    case WM_DEVICECHANGE:
        OnDeviceChange(wParam, lParam);
        return false;
    case WM_DROPFILES:
        ImportDroppedFiles(reinterpret_cast<HDROP>(wParam));
        return true;
    case WM_SET_EXTRACT_MODE:
        m_engine->SetExtractMode(static_cast<LONG>(wParam));
        return true;
    case WM_STORE_CD_INFO:
        if (SentByThisThread() && lParam)
            m_database->SetCDInfo(static_cast<int>(wParam),
                                  *reinterpret_cast<ICDInfoSource*>(lParam));
        return true;
    case WM_IMPORT_FILE_LIST:
        ImportHandedOverList(wParam);
        return true;
    case WM_CDINFO_DONE:
    case WM_ACTION_UPGRADE:
        NotifyUpdateEngine(message);
        return true;
    case WM_LOAD_PLAYBACK_SDK: {
        CPlaybackSDK playback;
        playback.Load();
        return true;
    }
    case WM_FRAME_ENGINE_EVENTS:
        DrainEngineEvents();
        return true;
    case WM_FRAME_SET_STATE:
        SetPlayerState(static_cast<DWORD>(wParam), lParam != 0);
        return true;
    case EV_JOB_STARTED:
        OnJobStarted(static_cast<LONG>(wParam), static_cast<LONG>(lParam));
        return true;
    case EV_ITEM_STARTED:
        OnItemStarted(wParam, static_cast<LONG>(lParam));
        return true;
    case EV_ITEM_CD_TRACK_STARTED:
        OnCDTrackStarted(static_cast<LONG>(wParam), static_cast<LONG>(lParam));
        return true;
    default:
        return false;
    }
}

bool CMainFrame::OnNoticeMessage(CVLEvent& event)
{
    const UINT message = event.GetRawMessage();
    const WPARAM wParam = event.GetWParam();
    const LPARAM lParam = event.GetLParam();
    switch (message) {
    case WM_CDINFO_CHANGED:
    case WM_TRACK_REMOVED:
        PostToPages(message, wParam, lParam);
        return true;
    case WM_CDINFO_BUSY:
        if (wParam == 0 && !(GetPlayerState() & kPlayerPlayingMask))
            m_database->ResolvePendingCDInfo();
        PostToPages(message, wParam, lParam);
        return true;
    case WM_GROUPING_CHANGED:
        if (CPage* library = GetPage(CPage::kLibraryPage))
            library->PostMsg(message, wParam, lParam);
        return true;
    default:
        break;
    }
    if (message >= WM_LIBRARY_TRACK_ADDED && message <= WM_LIBRARY_TRACKS_DELETED) {
        PostToPages(message, wParam, lParam);
        return true;
    }
    return false;
}

bool CMainFrame::OnHitTest(CVLEvent& event)
{
    const LPARAM lParam = event.GetLParam();
    const CVLxRect outer = GetScreenRect();
    const POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (point.x > outer.right - kSizingCorner && point.y > outer.bottom - kSizingCorner) {
        event.SetResult(HTBOTTOMRIGHT);
        return true;
    }
    return false;
}

void CMainFrame::OnSysCommand(WPARAM command)
{
    if ((command & kSysCommandMask) == SC_MINIMIZE) {
        m_minimized = true;
        char title[MAX_PATH] = {};
        GetTitle(title, sizeof title);
        m_savedTitle = title;
    } else if ((command & kSysCommandMask) == SC_RESTORE) {
        m_minimized = false;
        SetTitle(m_savedTitle.c_str());
    }
}

bool CMainFrame::OnActionMessage(CVLEvent& event)
{
    const UINT message = event.GetRawMessage();
    const WPARAM wParam = event.GetWParam();
    const LPARAM lParam = event.GetLParam();
    CPage* cd = GetPage(CPage::kCDPage);
    switch (message) {
    case WM_ACTION_PLAY:
        if (cd)
            cd->Play(true);
        return true;
    case WM_ACTION_RECORD:
        if (cd)
            cd->StartRecording(kRecordFromAction, true, true, false);
        return true;
    case WM_ACTION_PAUSE:
        OnCurrentPage(&CPage::Pause);
        return true;
    case WM_ACTION_NEXT:
        OnCurrentPage(&CPage::NextTrack);
        return true;
    case WM_ACTION_PREV:
        OnCurrentPage(&CPage::PreviousTrack);
        return true;
    case WM_ACTION_STOP:
        OnCurrentPage(&CPage::Stop);
        return true;
    case WM_ACTION_LIBRARY:
        SelectPage(CPage::kLibraryPage);
        return true;
    case WM_ACTION_EJECT:
        EjectAllPages();
        return true;
    case WM_ACTION_ABOUT:
        if (g_app)
            g_app->ShowAboutDialog(GetWindowHandle());
        return true;
    case WM_ACTION_PREFS:
        if (g_app)
            g_app->ShowPreferences(GetWindowHandle());
        return true;
    case WM_TRAY_TOGGLE_SHUFFLE:
        ToggleShuffle();
        return true;
    case WM_TRAY_TOGGLE_CONTINUOUS:
        ToggleContinuous();
        return true;
    case WM_TRAY_QUERY_ACTIVE: {
        CCDAudio drive;
        event.SetResult((GetPlayerState() & kPlayerBusyMask) || drive.IsReady() ? 1 : 0);
        return true;
    }
    case WM_TRAY_UPDATE_ENGINE:
        if (g_app)
            g_app->TriggerUpdateEngine();
        return true;
    case WM_CMDLINE_PLAY:
    case WM_CMDLINE_PLAY_REMOTE:
        if (!CDriveTest::IsTestWindowActive())
            DeferCommand(wParam, lParam, message);
        return true;
    default:
        return false;
    }
}
