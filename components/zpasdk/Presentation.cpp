/*
 * Runs the clock of a presentation and passes commands to its window. The time is an offset plus
 * the ticks since m_startTick, so nothing has to count while it runs. Begin makes the window and
 * posts it the start message; Pause, Stop and Seek change the state under the lock and then notify
 * the window. The lock is free while the window is created or destroyed, since the window calls
 * back into this class.
 */
#include "components/zpasdk/Presentation.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "components/zpasdk/StopSignal.h"

bool IsPresentationFile(const std::string& path)
{
    constexpr DWORD kHeadBytes = 512;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    std::vector<uint8_t> head(kHeadBytes);
    // A file shorter than the buffer is no error: got holds what was read, and an empty file
    // simply does not look like a presentation.
    DWORD got = 0;
    const bool read = ReadFile(file, head.data(), kHeadBytes, &got, nullptr) != FALSE;
    CloseHandle(file);
    return read && LooksLikePresentation(head.data(), got);
}

CPresentation::CPresentation(std::shared_ptr<CPlayerEvents> events,
                             std::shared_ptr<const PresentationDocument> document)
    : m_events(std::move(events)), m_document(std::move(document))
{}

CPresentation::~CPresentation() = default;

HRESULT CPresentation::Begin(bool sendMediaInfo, const MediaInfo& info)
{
    HWND window = nullptr;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (m_window) {
            // A second Begin does nothing while the window runs. When paused, it restarts the
            // ticks from now and keeps the offset, so the time spent paused does not count.
            if (!m_paused)
                return S_OK;
            m_paused = false;
            m_startTick = GetTickCount();
            PostMessageA(m_window, presentation_window::kMsgState, 0, 0);
            return S_OK;
        }
        m_info = info;
        m_sendMediaInfo = sendMediaInfo;
        m_paused = false;
        // The offset is left alone here, so a Seek made before Begin decides where the show
        // starts.
        m_startTick = GetTickCount();
    }
    // Made without the lock: its first messages ask the clock.
    window = presentation_window::Create(shared_from_this());
    if (!window)
        return E_OUTOFMEMORY;
    std::lock_guard<std::mutex> hold(m_lock);
    m_window = window;
    m_windowThread = GetCurrentThreadId();
    // Posted, not sent, so the window handles it from its thread's message loop after this call
    // has returned.
    PostMessageA(window, presentation_window::kMsgStart, 0, 0);
    return S_OK;
}

HRESULT CPresentation::Pause()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_window)
        return S_FALSE;
    if (!m_paused) {
        // With an offset of 500 and a start tick of 1000, a pause at tick 3000 makes the offset
        // 2500. The unsigned difference stays right when the tick count wraps.
        m_offsetMs += GetTickCount() - m_startTick;
        m_paused = true;
        PostMessageA(m_window, presentation_window::kMsgState, 1, 0);
    }
    return S_OK;
}

HRESULT CPresentation::Stop()
{
    HWND window = nullptr;
    bool ownThread = false;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Taking the handle out makes IsLive false at once and leaves nothing for a second Stop to
        // close.
        window = std::exchange(m_window, nullptr);
        ownThread = m_windowThread == GetCurrentThreadId();
        m_offsetMs = 0;
        m_paused = false;
    }
    if (window) {
        // A window can only be destroyed by its own thread.
        if (ownThread)
            DestroyWindow(window);
        else
            PostMessageA(window, presentation_window::kMsgClose, 0, 0);
    }
    SignalPlayerStopped();
    return S_OK;
}

HRESULT CPresentation::Seek(DWORD ms)
{
    std::lock_guard<std::mutex> hold(m_lock);
    // Limited to the length of the document. While paused, the new start tick has no effect,
    // because resuming sets it again.
    m_offsetMs = std::min(ms, m_document->durationMs);
    m_startTick = GetTickCount();
    if (m_window)
        InvalidateRect(m_window, nullptr, FALSE);
    return S_OK;
}

bool CPresentation::IsLive() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_window != nullptr;
}

DWORD CPresentation::DurationMs() const
{
    // An indefinite length is reported as 0.
    return m_document->durationMs == kPresentationIndefinite ? 0 : m_document->durationMs;
}

DWORD CPresentation::ElapsedMs() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    const DWORD elapsed = m_paused ? m_offsetMs : m_offsetMs + (GetTickCount() - m_startTick);
    return std::min(elapsed, m_document->durationMs);
}

bool CPresentation::IsPaused() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_paused;
}

void CPresentation::WindowGone(HWND window)
{
    std::lock_guard<std::mutex> hold(m_lock);
    // After a Stop and a new Begin the old window may still report its end; the comparison keeps
    // that from clearing the new handle.
    if (m_window == window)
        m_window = nullptr;
}

bool CPresentation::TakeMediaInfoPending()
{
    std::lock_guard<std::mutex> hold(m_lock);
    // Reads and clears in one step, so each request is taken once.
    return std::exchange(m_sendMediaInfo, false);
}
