// The engine's play operations: forwarded to the play queue.
#include "engine/core/Engine.h"

HRESULT CEngine::Play(bool randomStart, DWORD startMs)
{
    return m_playQueue.Play(randomStart, startMs);
}

HRESULT CEngine::StopPlayback()
{
    // The queue's result is kept aside so that both flags below are reset even when stopping
    // fails, and the caller still gets that result.
    const HRESULT result = m_playQueue.Stop();
    m_paused = false;
    SetPlayWhileRecordingActive(false);
    return result;
}

DWORD CEngine::Pause()
{
    // The position is read only after the queue was told to pause, so the caller gets the place
    // where playback was held. The queue's own answer to the pause is not looked at.
    m_playQueue.Pause();
    m_paused = true;
    return m_playQueue.GetItemPosition();
}

HRESULT CEngine::Resume()
{
    const HRESULT result = m_playQueue.Resume();
    m_paused = false;
    return result;
}

HRESULT CEngine::SeekTo(DWORD ms)
{
    return m_playQueue.SeekTo(ms);
}

LONG CEngine::GetCurrentPlayIndex() const
{
    return m_playQueue.GetCurrentIndex();
}

LONG CEngine::GetNextPlayIndex() const
{
    return m_playQueue.GetNextIndex();
}

LONG CEngine::GetPreviousPlayIndex() const
{
    return m_playQueue.GetPreviousIndex();
}

bool CEngine::IsPlaying() const
{
    return m_playQueue.IsPlaying();
}

HRESULT CEngine::SelectPlayItem(LONG index, bool play)
{
    // Index -1 is refused here and never reaches the queue; other indexes are passed on unchecked.
    if (index == -1)
        return E_FAIL;
    return m_playQueue.SelectItem(index, play);
}

HRESULT CEngine::SetPlayItemSkipped(LONG index, bool skipped)
{
    return m_playQueue.SetItemSkipped(index, skipped);
}

HRESULT CEngine::ClearPlayQueue()
{
    return m_playQueue.Clear();
}

void CEngine::SetRepeat(bool on)
{
    m_playQueue.SetRepeat(on);
}

void CEngine::SetShuffle(bool on)
{
    m_playQueue.SetShuffle(on);
}
