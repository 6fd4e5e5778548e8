// IQueueOwner: what the play and record queues need of the engine that owns
// them (CEngine).
#pragma once

#include <windows.h>

#include <string>

class IQueueOwner
{
public:
    // Posts the event to every observer and acts on it (CEngine::Broadcast).
    // Any thread.
    virtual HRESULT Broadcast(UINT code, UINT_PTR wParam, UINT_PTR lParam) = 0;
    // Recording runs with play-while-recording on in a digital mode, so a
    // restart of the play queue or the record queue starts listening too.
    virtual bool IsListeningWhileRecording() = 0;
    // The file being recorded now (empty between jobs).
    virtual std::string GetRecordingPath() = 0;
    // Keeps a copy of a path that an event names; answers the id it goes by.
    virtual UINT_PTR AddEventText(const char* text) = 0;

protected:
    ~IQueueOwner() = default;
};
