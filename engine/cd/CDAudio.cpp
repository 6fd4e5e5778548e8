#include "engine/cd/CDAudio.h"

HRESULT CCDAudio::Init()
{
    return Device().Init();
}
LONG CCDAudio::GetDeviceCount()
{
    return Device().GetDeviceCount();
}
HRESULT CCDAudio::GetDeviceInfo(LONG index, char* name, int length, char* letter)
{
    return Device().GetDeviceInfo(index, name, length, letter);
}
LONG CCDAudio::FindDeviceByLetter(char letter)
{
    return Device().FindDeviceByLetter(letter);
}
HRESULT CCDAudio::SelectDevice(LONG index)
{
    return Device().SelectDevice(index);
}
LONG CCDAudio::GetDeviceIndex()
{
    return Device().GetDeviceIndex();
}
HRESULT CCDAudio::SetDeviceType(LONG type)
{
    return Device().SetDeviceType(type);
}
LONG CCDAudio::GetDeviceType()
{
    return Device().GetDeviceType();
}
bool CCDAudio::IsGenericDriver()
{
    return Device().IsGenericDriver();
}
HRESULT CCDAudio::OpenDevice(bool forReading)
{
    return Device().OpenDevice(forReading, true);
}
HRESULT CCDAudio::CloseDevice()
{
    return Device().CloseDevice();
}
bool CCDAudio::IsReady()
{
    return Device().IsReady();
}
HRESULT CCDAudio::ReadTOC()
{
    return Device().ReadTOC();
}
HRESULT CCDAudio::LoadMedia(LONG flag)
{
    return Device().LoadMedia(flag);
}

LONG CCDAudio::GetTrackCount()
{
    return static_cast<LONG>(Device().GetToc().count);
}

BYTE CCDAudio::GetTrackType(LONG track)
{
    if (track < 0 || track >= kCddaTocEntries)
        return kCddaTrackData;
    return Device().GetToc().entries[track].type;
}

bool CCDAudio::HasAudioTrack()
{
    const CddaToc& toc = Device().GetToc();
    return toc.count != 0 && toc.entries[0].type == kCddaTrackAudio;
}

bool CCDAudio::IsTrackFlagged(LONG track)
{
    if (track < 0 || track >= kCddaTocEntries)
        return false;
    return Device().GetToc().entries[track].preEmphasis == -1;
}

LONG CCDAudio::GetTrackStartFrame(LONG track)
{
    const CddaToc& toc = Device().GetToc();
    if (track < 0 || track >= static_cast<LONG>(toc.count))
        return -1;
    return Device().MsfToFrame(toc.entries[track].start);
}

int64_t CCDAudio::GetTrackSize(LONG track)
{
    const CddaToc& toc = Device().GetToc();
    if (track < 0 || track >= static_cast<LONG>(toc.count))
        return 0;
    return static_cast<int64_t>(Device().MsfToFrame(toc.entries[track].length)) * kCddaFrameBytes;
}

int64_t CCDAudio::GetDiscSize()
{
    int64_t total = 0;
    for (LONG i = 0; i < GetTrackCount(); ++i)
        total += GetTrackSize(i);
    return total;
}

bool CCDAudio::GetTOCString(char* buffer, int length)
{
    return FormatTocString(Device().GetToc(), buffer, length);
}

bool CCDAudio::GetDiscID(char* buffer, int length)
{
    CCDDevice& device = Device();
    if (!device.GetToc().count)
        return FormatDiscId(device.GetToc(), nullptr, buffer, length);
    return FormatDiscId(
        device.GetToc(), [](CddaMsf msf) { return CCDDevice::Instance().MsfToFrame(msf); }, buffer,
        length);
}

HRESULT CCDAudio::PlayTrack(LONG track)
{
    return Device().PlayTrack(track);
}

HRESULT CCDAudio::PlayTracks(LONG first, LONG count)
{
    return Device().PlayTracks(first, count);
}

HRESULT CCDAudio::MuteAudio(bool mute)
{
    return Device().MuteAudio(mute);
}

HRESULT CCDAudio::PlayRange(CddaMsf start, CddaMsf length)
{
    return Device().PlayRange(start, length);
}
HRESULT CCDAudio::Stop()
{
    return Device().Stop();
}
HRESULT CCDAudio::Pause()
{
    return Device().Pause();
}
HRESULT CCDAudio::Resume()
{
    return Device().Resume();
}
HRESULT CCDAudio::SeekTo(LONG ms)
{
    return Device().SeekTo(ms);
}
HRESULT CCDAudio::SeekRelative(LONG deltaMs)
{
    return Device().SeekRelative(deltaMs);
}
HRESULT CCDAudio::SetEventCallback(CDEventCallback callback, void* user)
{
    return Device().SetEventCallback(callback, user);
}

LONG CCDAudio::SetNumBlocks(LONG blocks)
{
    return Device().SetNumBlocks(blocks);
}
HRESULT CCDAudio::SelectTrackForExtraction(LONG track)
{
    return Device().SelectTrackForExtraction(track);
}
HRESULT CCDAudio::SelectFramesForExtraction(LONG start, LONG count)
{
    return Device().SelectFramesForExtraction(start, count);
}
HRESULT CCDAudio::StartExtraction(LONG mode)
{
    return Device().StartExtraction(mode);
}
HRESULT CCDAudio::BeginReading()
{
    return Device().BeginReading();
}
HRESULT CCDAudio::ReadAudio(void* buffer, DWORD bytes, DWORD* read)
{
    return Device().ReadAudio(buffer, bytes, read);
}
HRESULT CCDAudio::StopReading()
{
    return Device().StopReading();
}
HRESULT CCDAudio::EndExtraction()
{
    return Device().EndExtraction();
}
HRESULT CCDAudio::StartAnalogPlay()
{
    return Device().StartAnalogPlay();
}
HRESULT CCDAudio::SpinUp()
{
    return Device().SpinUp();
}
LONG CCDAudio::SetFrameBegin(LONG frames)
{
    return Device().SetFrameBegin(frames);
}
LONG CCDAudio::SetFrameEnd(LONG frames)
{
    return Device().SetFrameEnd(frames);
}
LONG CCDAudio::SetFrameDiscard(LONG frames)
{
    return Device().SetFrameDiscard(frames);
}
bool CCDAudio::SetFailOnSyncErrors(bool fail)
{
    return Device().SetFailOnSyncErrors(fail);
}
int64_t CCDAudio::GetExtractSize(LONG track)
{
    return Device().GetExtractSize(track);
}
LONG CCDAudio::GetBlockSize()
{
    return Device().GetBlockSize();
}
DWORD CCDAudio::GetExtractionRate()
{
    return Device().GetExtractionRate();
}
LONG CCDAudio::GetReadState()
{
    return Device().GetReadState();
}
