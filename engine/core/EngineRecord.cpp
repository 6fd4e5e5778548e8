// The engine's recording operations: the record queue, which is the
// engine's base part.
#include "engine/core/Engine.h"

HRESULT CEngine::StartRecording()
{
    return Start();
}

HRESULT CEngine::StopRecording()
{
    const HRESULT result = Stop();
    SetPlayWhileRecordingActive(false);
    return result;
}

HRESULT CEngine::StopCurrentJob()
{
    return CRecordQueue::StopCurrentJob();
}

HRESULT CEngine::StopAll()
{
    // Playback is stopped first and its result dropped; the caller learns only how stopping the
    // recording went.
    StopPlayback();
    return StopRecording();
}

HRESULT CEngine::ClearRecordQueue()
{
    return CRecordQueue::Clear();
}

HRESULT CEngine::SetItemSkipped(LONG index, bool skipped)
{
    const HRESULT play = m_playQueue.SetItemSkipped(index, skipped);
    // Both queues are asked before the results are joined, so a success in the first does not
    // spare the second.
    const HRESULT job = SetJobSkipped(index, skipped);
    return play == S_OK || job == S_OK ? S_OK : E_FAIL;
}
