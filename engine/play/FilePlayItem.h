// CFilePlayItem: a play item that plays one music file through the playback
// DLL. The DLL's events come on its own thread and travel to the UI thread
// under the item's key (CEventInbox), so a late event of an item that has
// gone reaches nothing.
#pragma once

#include "engine/play/PlaybackSDK.h"
#include "engine/queue/QueueItem.h"

#include <windows.h>

#include <atomic>
#include <string>

class CFilePlayItem final : public CPlayQueueItem
{
public:
    // An empty path plays the file of the library track trackId.
    CFilePlayItem(const char* path, LONG trackId);
    ~CFilePlayItem() override;

    DWORD GetLength() override { return m_length; }
    DWORD GetPosition() override { return m_position; }
    HRESULT Stop() override;
    HRESULT Play(DWORD startMs) override;
    HRESULT Pause() override;
    HRESULT Resume() override;
    HRESULT SeekRelative(LONG ms) override;
    HRESULT SeekTo(DWORD ms) override;
    std::string GetPath() const override { return m_path; }
    void OnEvent(UINT code, UINT_PTR a, UINT_PTR b) override;

    // The DLL's event callback; context is the item's key.
    static HRESULT CALLBACK OnPlaybackEvent(DWORD event, ULONG_PTR a, ULONG_PTR b, void* context);

private:
    // Whether this item is the one that the current player plays.
    bool OwnsPlayer() const;
    void SubclassPlayerWindow(HWND window);

    std::string m_path;
    CPlaybackSDK m_playback;
    std::atomic<DWORD> m_length{0};
    std::atomic<DWORD> m_position{0};
    bool m_playing = false;
};

// Sent through the inbox when the DLL's player window is closed by the user.
constexpr UINT kEventPlayerWindowClosed = 0xA201;
