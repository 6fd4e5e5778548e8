// A player's event callback, shared by the player and its playing sessions.
#pragma once

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "sdk/Playback.h"

class CPlayerEvents
{
public:
    // Changes the callback. Waits (briefly) for a call of the old one on
    // another thread to return, so that its context may be freed afterwards.
    void SetSink(PlayEventCallback callback, void* context);
    // Calls the callback, without any lock held.
    HRESULT Emit(DWORD event, ULONG_PTR a, ULONG_PTR b);

    // 0 to 100; read by the playing session for every block.
    std::atomic<DWORD> volume{100};
    // The record that kPlayEventMediaInfo points at: written by PAOpenFile
    // before a session that sends it exists.
    MediaInfo info{};

private:
    std::mutex m_lock; // guards the members below
    std::condition_variable m_idle;
    PlayEventCallback m_callback = nullptr;
    void* m_context = nullptr;
    int m_calls = 0;
    DWORD m_callingThread = 0;
};
