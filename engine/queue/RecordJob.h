// CRecordJob: the record-queue item for one CD track. It knows its target
// path, prepares the track for extraction, describes the clip to the encoder
// and starts it through its encode job, and turns the encoder's events
// (which come on the encoder's thread) into job events.
#pragma once

#include "engine/cd/CDAudio.h"
#include "engine/encode/EncodeJob.h"
#include "engine/queue/QueueItem.h"
#include "sdk/AudioEncoder.h"

#include <windows.h>

#include <atomic>
#include <string>

class CRecordJob final : public CRecordQueueItem
{
public:
    CRecordJob(LONG drive, LONG track, LONG trackId, const char* path);
    ~CRecordJob() override;

    DWORD GetLength() override { return m_length; }
    DWORD GetPosition() override { return m_position; }
    HRESULT Stop() override;
    HRESULT Start() override;
    void SpinUp() override;
    LONG GetTrackNumber() const override { return m_track; }
    std::string GetPath() const override { return m_path; }
    LONG GetDrive() const { return m_drive; }
    const EAClipProperties& GetClipProperties() const { return m_clip; }

    // The encoder's event callback; user is the job's key.
    static LONG WINAPI OnEncoderEvent(LONG code, UINT_PTR wParam, INT_PTR lParam, void* user);

private:
    void FillClipProperties();
    void HandleEncoderEvent(LONG code, UINT_PTR wParam, INT_PTR lParam);
    UINT_PTR TextId(const char* text);

    CEncodeJob m_encode;
    CCDAudio m_cd;
    std::string m_path;
    LONG m_track;
    LONG m_drive;
    DWORD m_length = 0;
    std::atomic<DWORD> m_position{0};
    // Set by Start, cleared by the end of the run: the shared encoder is this
    // job's only in between.
    std::atomic<bool> m_started{false};
    EAClipProperties m_clip{};
};
