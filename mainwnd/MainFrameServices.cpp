// Small services of the frame for the pages, the importer, the command line
// and the tray: the Library and CD page hand-overs, the toggles, the external
// player, device changes, dropped files and held command-line requests.
#include "mainwnd/MainFrame.h"

#include "mainwnd/DrawHelpers.h"
#include "pages/Page.h"

#include "app/App.h"
#include "app/FileListImport.h"
#include "common/ResourceStrings.h"
#include "engine/core/Engine.h"
#include "engine/discinfo/DiscInfo.h"
#include "engine/drivetest/DriveTest.h"
#include "engine/mixer/Mixer.h"
#include "resources/mainwnd/MainWndIds.h"

#include <chrono>
#include <cstdio>
#include <dbt.h>
#include <shellapi.h>

namespace {

constexpr char kPrefShuffle[] = "ShufflePlay";
constexpr char kPrefContinuous[] = "ContinuousPlay";
constexpr char kPlayerVersionKey[] = "Software\\Ostrane\\VellPlayer\\CurrentVersion";
constexpr char kPlayerPathKey[] = "Software\\Ostrane\\VellPlayer\\%s\\Preferences\\MainApp";
constexpr char kNoBannerSwitch[] = " /nb";
constexpr size_t kMaxRegistryText = 1024;
constexpr DWORD kDeferPollMs = 100;
// DragQueryFile's index that asks for the number of files dropped.
constexpr UINT kDropFileCount = 0xFFFFFFFF;
constexpr char kImportWarningTitle[] = "Warning";
constexpr char kImportWarningText[] =
    "Importing files while recording sometimes causes glitches in the track being recorded, "
    "especially on slower machines.  Continue import?";

std::string ReadClassesRootDefault(const char* key)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return std::string();
    char value[kMaxRegistryText + 1] = {};
    DWORD size = kMaxRegistryText;
    DWORD type = 0;
    const LONG result =
        RegQueryValueExA(opened, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(opened);
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::string();
    return value;
}

std::string Unquoted(std::string text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '"'))
        text.erase(text.begin());
    while (!text.empty() && (text.back() == ' ' || text.back() == '"'))
        text.pop_back();
    return text;
}

} // namespace

std::string ExternalPlayerCommandLine(const std::string& path, bool playing)
{
    // Quoted, so that a path with blanks names the program and nothing else.
    std::string command = "\"" + Unquoted(path) + "\"";
    if (playing)
        command += kNoBannerSwitch;
    return command;
}

void CMainFrame::ShowInLibrary(int playlistId, bool play)
{
    CPage* library = GetPage(CPage::kLibraryPage);
    if (!library)
        return;
    SelectPage(CPage::kLibraryPage);
    if (!library->SelectPlaylist(playlistId) || !play)
        return;
    if (GetPlayerState() & kPlayerPlayingMask)
        library->PlayItem(0, true);
    else
        library->Play(true);
}

void CMainFrame::ShowLastLibraryNode()
{
    if (CPage* library = GetPage(CPage::kLibraryPage)) {
        SelectPage(CPage::kLibraryPage);
        library->SelectLastChild();
    }
}

int CMainFrame::SelectLibraryNode(int trackId)
{
    CPage* library = GetPage(CPage::kLibraryPage);
    return library ? library->ShowNodeList(trackId) : -1;
}

void CMainFrame::SelectLibraryRow(int row)
{
    CPage* library = GetPage(CPage::kLibraryPage);
    if (!library)
        return;
    if (GetPlayerState() & kPlayerPlayingMask)
        library->Stop();
    library->ListSetCursorRow(row);
}

void CMainFrame::PlayLibraryPage()
{
    if (CPage* library = GetPage(CPage::kLibraryPage))
        library->Play(false);
}

void CMainFrame::ReturnToPlayingPage()
{
    CPage* playing = GetPlayingPage();
    const int index = GetPageIndex(playing);
    if (index < 0)
        return;
    SelectPage(index);
    playing->GoToPlayingTrack();
}

void CMainFrame::MovePlaybackToLibrary()
{
    CPage* library = GetPage(CPage::kLibraryPage);
    if (!library)
        return;
    library->SelectLastChild();
    SetPlayingPage(library);
    library->SetPlayingPath();
    CPlayQueue& queue = m_engine->GetPlayQueue();
    PlayItemInfo info;
    if (!queue.GetItemInfoAt(queue.GetCurrentIndex(), &info))
        return;
    const int row = library->ListFindTrackRow(info.trackId);
    if (row < 0)
        return;
    library->ListSetCursorRow(row);
    library->SetPlayingFlag(true);
    SetPlayerState((GetPlayerState() | kPlayerPlaying) & ~kPlayerListening, true);
}

void CMainFrame::GetCDInfo()
{
    if (GetPlayerState() & kPlayerLookup)
        return;
    CDiscInfo::StartLookupThread(!(GetPlayerState() & kPlayerNoCD), false);
}

void CMainFrame::ToggleShuffle()
{
    CSkinButton& button = m_buttons[kButtonShuffle];
    const bool on = !button.IsPushed();
    button.SetPushedState(on);
    m_mainMenu.Check(ID_PLAY_SHUFFLE, on);
    CApp::SetUserPrefDWORD(kPrefShuffle, on ? 1 : 0);
    if (GetPlayerState() & kPlayerPlayingMask)
        m_engine->SetShuffle(on);
}

void CMainFrame::ToggleContinuous()
{
    CSkinButton& button = m_buttons[kButtonContinuous];
    const bool on = !button.IsPushed();
    button.SetPushedState(on);
    SetPlayerState(GetPlayerState(), true);
    m_mainMenu.Check(ID_PLAY_CONTINUOUS, on);
    CApp::SetUserPrefDWORD(kPrefContinuous, on ? 1 : 0);
    if (GetPlayerState() & kPlayerPlayingMask)
        m_engine->SetRepeat(on);
}

void CMainFrame::ToggleMute()
{
    if (!m_mixer)
        return;
    const bool mute = !m_mixer->IsRecordMuteOn();
    m_volumeBar.SetMutePushed(mute);
    m_mainMenu.Check(ID_PLAY_MUTE, mute);
    m_mixer->SetRecordMute(mute);
}

void CMainFrame::LaunchExternalPlayer()
{
    const std::string version = ReadClassesRootDefault(kPlayerVersionKey);
    if (version.empty())
        return;
    char key[MAX_PATH + kMaxRegistryText] = {};
    std::snprintf(key, sizeof key, kPlayerPathKey, version.c_str());
    const std::string path = Unquoted(ReadClassesRootDefault(key));
    if (path.empty())
        return;
    std::string command =
        ExternalPlayerCommandLine(path, (GetPlayerState() & kPlayerPlayingMask) != 0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION process = {};
    if (CreateProcessA(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

void CMainFrame::Minimize()
{
    char title[MAX_PATH] = {};
    GetTitle(title, sizeof title);
    m_savedTitle = title;
    m_minimized = true;
    Show(SW_MINIMIZE);
}

void CMainFrame::CloseWindow()
{
    PostMsg(WM_CLOSE);
}

void CMainFrame::OnDeviceChange(WPARAM event, LPARAM data)
{
    if (event != DBT_DEVICEREMOVECOMPLETE || !data)
        return;
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
    if (header->dbch_devicetype != DBT_DEVTYP_VOLUME)
        return;
    const auto* volume = reinterpret_cast<const DEV_BROADCAST_VOLUME*>(data);
    if (volume->dbcv_flags != DBTF_MEDIA || volume->dbcv_unitmask == 0)
        return;
    char letter = 'A';
    for (DWORD mask = volume->dbcv_unitmask; !(mask & 1); mask >>= 1)
        ++letter;
    const char root[] = {letter, ':', '\\', '\0'};
    if (GetDriveTypeA(root) != DRIVE_CDROM || CDriveTest::IsTestWindowActive())
        return;
    if (m_engine->FindCDDeviceByLetter(letter) != m_engine->GetCDDeviceIndex())
        return;
    if (GetPlayerState() & kPlayerRecording) {
        m_engine->StopRecording();
        SetPlayerState(GetPlayerState() & ~kPlayerRecording, true);
    }
    if ((GetPlayerState() & kPlayerPlayingMask) && GetPlayingPage() == GetPage(CPage::kCDPage)) {
        m_engine->StopPlayback();
        SetPlayerState(GetPlayerState() & ~kPlayerPlayingMask, true);
    }
}

void CMainFrame::ImportDroppedFiles(HDROP drop)
{
    if (!drop)
        return;
    CWaitCursor wait;
    if (GetPlayerState() & kPlayerRecording) {
        char text[512] = {};
        if (!LoadResString(MakeResourceId(IDS_IMPORT_WHILE_RECORDING), text, sizeof text))
            std::snprintf(text, sizeof text, "%s", kImportWarningText);
        if (MessageBoxA(GetWindowHandle(), text, kImportWarningTitle, MB_YESNO | MB_ICONWARNING) !=
            IDYES) {
            DragFinish(drop);
            return;
        }
    }
    std::string list;
    const UINT count = DragQueryFileA(drop, kDropFileCount, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        char path[MAX_PATH] = {};
        if (DragQueryFileA(drop, i, path, sizeof path) > 0) {
            list += path;
            list += '\t';
        }
    }
    DragFinish(drop);
    if (!list.empty())
        ImportFileList(list, GetWindowHandle(), m_compact);
    SetPlayerState(GetPlayerState(), true);
}

void CMainFrame::DeferCommand(WPARAM wParam, LPARAM lParam, UINT message, HWND target)
{
    if (!target) {
        CPage* cd = GetPage(CPage::kCDPage);
        if (!cd)
            return;
        target = cd->GetWindowHandle();
    }
    if (IsEnabled()) {
        PostMessageA(target, message, wParam, lParam);
        return;
    }
    // A modal dialog has the window: the request waits for it, and one that
    // comes meanwhile is dropped.
    if (m_deferPending)
        return;
    if (m_deferThread.joinable())
        m_deferThread.join();
    m_heldCommand = HeldCommand{wParam, lParam, message};
    m_deferPending = true;
    HWND frame = GetWindowHandle();
    const HeldCommand held = m_heldCommand;
    m_deferThread = std::thread([this, frame, target, held] {
        while (!m_deferStop && IsWindow(frame) &&
               (GetWindowLongPtrA(frame, GWL_STYLE) & WS_DISABLED))
            Sleep(kDeferPollMs);
        if (!m_deferStop)
            PostMessageA(target, held.message, held.wParam, held.lParam);
        m_deferPending = false;
    });
}

void CMainFrame::OnRestore(bool restored)
{
    if (restored) {
        m_minimized = false;
        SetTitle(m_savedTitle.c_str());
        Invalidate();
    }
    for (int i = 0; i < m_pageCount; ++i)
        m_pages[i]->OnRestore(restored);
}
