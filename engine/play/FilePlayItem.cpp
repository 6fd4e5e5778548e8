#include "engine/play/FilePlayItem.h"

#include "engine/core/EngineServices.h"
#include "engine/mixer/Mixer.h"
#include "engine/queue/EventInbox.h"
#include "common/BoundedCopy.h"
#include "engine/queue/PlayQueue.h"
#include "library/db/MusicDatabase.h"

#include <atomic>
#include <mutex>

namespace {

constexpr DWORD kFullVolume = 100;
constexpr DWORD kStateCaughtUp = kPlayerStateWaitingForData;

// The key of the item whose file the current player has open. The player is
// shared, so an item stops it only while it is its own.
std::atomic<ItemKey> g_playerOwner{0};

// The one subclassed player window, process-wide.
std::mutex g_windowLock;
HWND g_window = nullptr;
WNDPROC g_oldProc = nullptr;
ItemKey g_windowItem = 0;

LRESULT CALLBACK PlayerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC oldProc = nullptr;
    ItemKey item = 0;
    {
        std::lock_guard<std::mutex> hold(g_windowLock);
        oldProc = g_oldProc;
        item = g_windowItem;
        if (message == WM_DESTROY && window == g_window) {
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_oldProc));
            g_window = nullptr;
            g_oldProc = nullptr;
            g_windowItem = 0;
        }
    }
    if (message == WM_CLOSE)
        CEventInbox::Deliver(item, kEventPlayerWindowClosed, 0, 0);
    return oldProc ? CallWindowProcA(oldProc, window, message, wParam, lParam)
                   : DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

CFilePlayItem::CFilePlayItem(const char* path, LONG trackId) : m_path(path ? path : "")
{
    SetTrackId(trackId);
    if (m_path.size() >= MAX_PATH)
        m_path.resize(MAX_PATH - 1);
    // The DLL is loaded when the item first plays: a whole list goes into
    // the queue at once, and most of its items may never play.
}

CFilePlayItem::~CFilePlayItem()
{
    if (OwnsPlayer() && m_playing)
        Stop();
    ItemKey key = GetKey();
    g_playerOwner.compare_exchange_strong(key, 0);
}

bool CFilePlayItem::OwnsPlayer() const
{
    return GetKey() != 0 && g_playerOwner == GetKey();
}

HRESULT CFilePlayItem::Play(DWORD startMs)
{
    m_playback.Load();
    m_playback.SetEventSink(&CFilePlayItem::OnPlaybackEvent,
                            reinterpret_cast<void*>(static_cast<UINT_PTR>(GetKey())));
    if (m_path.empty() && GetTrackId() > 0) {
        char file[MAX_PATH] = {};
        if (CMusicDatabase* database = GetEngineServices().GetDatabase())
            if (database->GetTrackFile(GetTrackId(), file, sizeof(file)))
                m_path = file;
    }
    DWORD volume = kFullVolume;
    if (!GetMixer().GetWaveVolumePercent(&volume))
        volume = kFullVolume;
    m_playback.SetVolume(volume);

    CPlayQueue* queue = GetQueue();
    const bool follow = queue && queue->GetRecordingFollow();
    const std::string recording = follow ? queue->GetOwner()->GetRecordingPath() : std::string();
    char file[MAX_PATH] = {};
    CopyTextCut(file, sizeof(file), m_path.c_str());
    const HRESULT result =
        m_playback.PlayFile(file, sizeof(file), follow ? 1 : 0, startMs, recording);
    if (result == S_OK) {
        m_playing = true;
        g_playerOwner = GetKey();
    }
    return result;
}

HRESULT CFilePlayItem::Stop()
{
    m_playing = false;
    if (!OwnsPlayer())
        return S_OK;
    return m_playback.Stop();
}

HRESULT CFilePlayItem::Pause()
{
    return OwnsPlayer() ? m_playback.Pause() : E_FAIL;
}

HRESULT CFilePlayItem::Resume()
{
    return OwnsPlayer() ? m_playback.Begin() : E_FAIL;
}

HRESULT CFilePlayItem::SeekRelative(LONG ms)
{
    // The DLL seeks to a position from the start of the file.
    return OwnsPlayer() ? m_playback.Seek(static_cast<DWORD>(ms < 0 ? 0 : ms)) : E_FAIL;
}

HRESULT CFilePlayItem::SeekTo(DWORD ms)
{
    return OwnsPlayer() ? m_playback.Seek(ms) : E_FAIL;
}

HRESULT CALLBACK CFilePlayItem::OnPlaybackEvent(DWORD event, ULONG_PTR a, ULONG_PTR b,
                                                void* context)
{
    // Answered at once: the DLL waits for it.
    if (event == kPlayEventSiteWindowRequest)
        return AnswerPlaybackSiteRequest();
    CEventInbox::Deliver(reinterpret_cast<ItemKey>(context), event, a, b);
    return S_OK;
}

void CFilePlayItem::OnEvent(UINT code, UINT_PTR a, UINT_PTR b)
{
    switch (code) {
    case kPlayEventEnd:
        m_playing = false;
        PostItemEvent(EV_ITEM_ENDED, a, b);
        return;
    case kPlayEventError:
        m_playing = false;
        PostItemEvent(code, a, b);
        return;
    case kEventPlayerWindowClosed:
        if (CPlayQueue* queue = GetQueue();
            queue && queue->IndexOfKey(GetKey()) == queue->GetCurrentIndex())
            queue->Stop();
        else
            Stop();
        return;
    default:
        break;
    }
    // The raw event first, then what it means for the queue.
    PostItemEvent(code, a, b);
    switch (code) {
    case kPlayEventPosition:
        m_position = static_cast<DWORD>(a);
        m_length = static_cast<DWORD>(b);
        PostItemEvent(EV_ITEM_POSITION, a, b);
        break;
    case kPlayEventClipStarted:
        PostItemEvent(EV_ITEM_STARTED, GetKey(), 0);
        if (GetTrackId() > 0)
            if (CMusicDatabase* database = GetEngineServices().GetDatabase())
                database->MarkTrackPlayed(0, GetTrackId());
        break;
    case kPlayEventStateChanged:
        if (a == kStateCaughtUp)
            PostItemEvent(EV_ITEM_STATE, kStateCaughtUp, b);
        break;
    case kPlayEventPlayerWindow:
        SubclassPlayerWindow(reinterpret_cast<HWND>(a));
        break;
    default:
        break;
    }
}

void CFilePlayItem::SubclassPlayerWindow(HWND window)
{
    if (!window || !IsWindow(window))
        return;
    std::lock_guard<std::mutex> hold(g_windowLock);
    if (g_window == window) {
        g_windowItem = GetKey();
        return;
    }
    // One subclass at a time: the window before goes back to its own procedure.
    if (g_window && IsWindow(g_window))
        SetWindowLongPtrA(g_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_oldProc));
    g_window = window;
    g_windowItem = GetKey();
    g_oldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PlayerWindowProc)));
}
