// A player's presentation: its document, its clock and its window. The
// window belongs to the thread that called PABegin, which serves its
// messages; the presentation's events are raised there, from the window's
// own messages, in order. The other calls may come from any thread.
#pragma once

#include <windows.h>

#include <memory>
#include <mutex>
#include <string>

#include "components/zpasdk/PlayerEvents.h"
#include "components/zpasdk/PresentationDocument.h"

// Whether the file at path is a presentation (by its first bytes).
bool IsPresentationFile(const std::string& path);

class CPresentation final : public std::enable_shared_from_this<CPresentation>
{
public:
    CPresentation(std::shared_ptr<CPlayerEvents> events,
                  std::shared_ptr<const PresentationDocument> document);
    CPresentation(const CPresentation&) = delete;
    CPresentation& operator=(const CPresentation&) = delete;
    ~CPresentation();

    // Shows it from the start (making a new window), or resumes it when
    // paused. sendMediaInfo: the window raises kPlayEventMediaInfo first.
    HRESULT Begin(bool sendMediaInfo, const MediaInfo& info);
    HRESULT Pause();
    // Ends the window; the player counts as stopped at once.
    HRESULT Stop();
    HRESULT Seek(DWORD ms);
    bool IsLive() const;
    DWORD DurationMs() const;

    // ----- The window's side (PresentationWindow.cpp), on its own thread.
    const PresentationDocument& Document() const { return *m_document; }
    CPlayerEvents& Events() { return *m_events; }
    DWORD ElapsedMs() const;
    bool IsPaused() const;
    // The window has gone (destroyed by its parent, or by Stop).
    void WindowGone(HWND window);
    const MediaInfo& PendingInfo() const { return m_info; }
    bool TakeMediaInfoPending();

private:
    std::shared_ptr<CPlayerEvents> m_events;
    std::shared_ptr<const PresentationDocument> m_document;
    MediaInfo m_info{};

    mutable std::mutex m_lock; // guards the members below
    HWND m_window = nullptr;
    DWORD m_windowThread = 0;
    bool m_paused = false;
    bool m_sendMediaInfo = false;
    DWORD m_offsetMs = 0;  // the document's time at m_startTick
    DWORD m_startTick = 0; // while running
};

// The window of a presentation (PresentationWindow.cpp).
namespace presentation_window {
// Private messages of the window.
inline constexpr UINT kMsgStart = WM_APP + 0x51; // raise the opening events, start the clock
inline constexpr UINT kMsgState = WM_APP + 0x52; // paused or resumed: wParam 1 paused
inline constexpr UINT kMsgClose = WM_APP + 0x53; // Stop from another thread
inline constexpr const char* kClassName = kPresentationWindowClass;
// A hidden pop-up of the document's size on the calling thread, or null.
HWND Create(std::shared_ptr<CPresentation> presentation);
} // namespace presentation_window
