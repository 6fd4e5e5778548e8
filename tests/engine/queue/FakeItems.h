// Play items and record jobs that only remember what they were asked, so
// that the queues can be tested without a drive, a player or an encoder.
#pragma once

#include "engine/queue/EventInbox.h"
#include "engine/queue/QueueItem.h"

#include <atomic>
#include <string>

// A play item without a clock or thread of its own: it neither advances nor ends until a test
// calls Raise. Calls are counted, and the last arguments kept, for the test to read.
class CFakePlayItem final : public CPlayQueueItem
{
public:
    explicit CFakePlayItem(DWORD length, std::string path = "file.mp3", LONG cdTrack = -1)
        : m_length(length), m_path(std::move(path)), m_cdTrack(cdTrack)
    {}

    DWORD GetLength() override { return m_length; }
    DWORD GetPosition() override { return 0; }
    HRESULT Stop() override
    {
        ++stops;
        playing = false;
        return S_OK;
    }
    HRESULT Play(DWORD startMs) override
    {
        ++plays;
        lastStart = startMs;
        // Keeps the count as it was when playback began. With 2 set before Play, following stays 2
        // even if the queue sets 0 later, until the next Play.
        following = m_followingSet;
        // A failed Play still counts in plays but leaves playing as it was.
        if (playResult == S_OK)
            playing = true;
        return playResult;
    }
    HRESULT Pause() override { return S_OK; }
    HRESULT Resume() override
    {
        ++resumes;
        return S_OK;
    }
    HRESULT SeekRelative(LONG ms) override
    {
        lastSeek = ms;
        return S_OK;
    }
    HRESULT SeekTo(DWORD) override { return S_OK; }
    std::string GetPath() const override { return m_path; }
    bool GetCDTrack(LONG* drive, LONG* track) const override
    {
        // A negative track marks an item that is not a CD track; the outputs are then left
        // untouched.
        if (m_cdTrack < 0)
            return false;
        *drive = 0;
        *track = m_cdTrack;
        return true;
    }
    void SetFollowingTracks(LONG count) override { m_followingSet = count; }
    // Events come in as item events already.
    void OnEvent(UINT code, UINT_PTR a, UINT_PTR b) override { PostItemEvent(code, a, b); }

    // As the item's own thread would raise an event.
    bool Raise(UINT code, UINT_PTR a, UINT_PTR b)
    {
        // Goes by key and not by pointer, so the result is false once the item's key is no longer
        // known to the inbox.
        return CEventInbox::Deliver(GetKey(), code, a, b);
    }

    std::atomic<int> plays{0};
    std::atomic<int> stops{0};
    std::atomic<int> resumes{0};
    std::atomic<bool> playing{false};
    // Unlike the counters above, these are not atomic: read them on the thread that makes the
    // calls, or after it was joined.
    DWORD lastStart = 0;
    LONG lastSeek = 0;
    LONG following = 0;
    HRESULT playResult = S_OK;

private:
    DWORD m_length;
    std::string m_path;
    LONG m_cdTrack;
    LONG m_followingSet = 0;
};

// A job that records nothing. Start only counts and does not mark the job as running, so a test
// that needs a running job calls SetRunning, and one that needs an end posts EV_JOB_DONE.
class CFakeJob final : public CRecordQueueItem
{
public:
    CFakeJob(DWORD length, LONG track, std::string path = "out.mp3")
        : m_length(length), m_track(track), m_path(std::move(path))
    {}

    DWORD GetLength() override { return m_length; }
    DWORD GetPosition() override { return 0; }
    HRESULT Stop() override
    {
        ++stops;
        return S_OK;
    }
    HRESULT Start() override
    {
        ++starts;
        return S_OK;
    }
    LONG GetTrackNumber() const override { return m_track; }
    std::string GetPath() const override { return m_path; }

    std::atomic<int> starts{0};
    std::atomic<int> stops{0};

private:
    DWORD m_length;
    LONG m_track;
    std::string m_path;
};
