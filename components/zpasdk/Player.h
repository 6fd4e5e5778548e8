// One player of the component: the file it has open, its event callback and
// volume, and the session that plays the file. The entry points of the DLL
// call it from any thread.
#pragma once

#include <windows.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/Unknown.h"
#include "components/zpasdk/Decoder.h"
#include "components/zpasdk/PlaybackSession.h"
#include "components/zpasdk/PlayerEvents.h"
#include "components/zpasdk/Presentation.h"

class CPlayer
{
public:
    CPlayer();
    CPlayer(const CPlayer&) = delete;
    CPlayer& operator=(const CPlayer&) = delete;
    ~CPlayer();

    HRESULT Init(DWORD flags);
    HRESULT OpenUrl(const char* url);
    HRESULT Begin();
    HRESULT Stop();
    HRESULT Seek(DWORD ms);
    HRESULT Pause();
    HRESULT SetVolume(DWORD percent);
    HRESULT SetEventSink(PlayEventCallback callback, void* context);
    HRESULT SetPresentationProperties(DWORD properties, DWORD flags);
    // self: the player's handle, by which its player object reaches it.
    HRESULT GetPlayerObject(IUnknown** object, PlayerHandle self);
    HRESULT SetUpgrade(IUnknown* updateEngine);
    WORD GetPeak();
    bool IsDone();
    bool IsPlaying();
    HRESULT GetDuration(DWORD* ms);

    // Stops everything and waits (boundedly) for its sessions to end.
    void Shutdown();

private:
    // Opens m_path into m_decoder. Needs m_lock.
    HRESULT OpenDecoderLocked();
    // Asks the current session to stop and keeps it until it has ended.
    void RetireSessionLocked();
    bool HasLiveSessionLocked() const { return m_session && m_session->IsLive(); }
    // Opens m_path as a presentation. Needs m_lock.
    HRESULT OpenPresentationLocked();

    std::mutex m_lock; // guards everything below
    std::shared_ptr<CPlayerEvents> m_events;
    std::string m_path;                  // the open file; empty when none
    std::unique_ptr<CDecoder> m_decoder; // open and not yet handed to a session
    uint64_t m_startFrame = 0;           // where the next session starts
    bool m_mediaInfoPending = false;     // the next session sends the information
    std::shared_ptr<CPlaybackSession> m_session;
    // The open file is a presentation: it plays in its window, not through a session.
    std::shared_ptr<CPresentation> m_presentation;
    std::vector<std::shared_ptr<CPlaybackSession>> m_retired;
    ComPtr<IUnknown> m_object;
    ComPtr<IUnknown> m_updateEngine;
    // Kept for the presentation window.
    DWORD m_presentationProperties = 0;
    DWORD m_presentationFlags = 0;
};
