// CCDTrackPlayItem: a play item that lets the drive play one CD track (or a
// run of consecutive tracks, see CPlayQueue::SetCDRangeExtension). The CD
// device's events travel to the UI thread under the item's key.
#pragma once

#include "engine/cd/CDAudio.h"
#include "engine/queue/QueueItem.h"

#include <windows.h>

#include <atomic>

class CCDTrackPlayItem final : public CPlayQueueItem
{
public:
    CCDTrackPlayItem(LONG drive, LONG track, LONG trackId);
    ~CCDTrackPlayItem() override;

    DWORD GetLength() override { return m_length; }
    DWORD GetPosition() override { return m_position; }
    HRESULT Stop() override;
    HRESULT Play(DWORD startMs) override;
    HRESULT Pause() override;
    HRESULT Resume() override;
    HRESULT SeekRelative(LONG ms) override;
    HRESULT SeekTo(DWORD ms) override;
    std::string GetPath() const override { return std::string(); }
    bool GetCDTrack(LONG* drive, LONG* track) const override;
    void SetFollowingTracks(LONG count) override { m_following = count; }
    void TakeOverRange() override;
    void OnEvent(UINT code, UINT_PTR a, UINT_PTR b) override;

    // The CD device's event callback; user is the item's key.
    static LRESULT CALLBACK OnCDEvent(UINT code, WPARAM wParam, LPARAM lParam, void* user);

private:
    bool OwnsDrive() const;

    CCDAudio m_cd;
    LONG m_drive;
    LONG m_track;
    DWORD m_length = 0;
    std::atomic<DWORD> m_position{0};
    LONG m_following = 0;
};
