/*
 * Implements the COM side of an audio device and hands the real work to the Do... methods of the
 * derived class. Open stores the sink and the format before DoOpen, playing reports go out through
 * ReportTime, and Close lets the sink go. The count starts at zero, so whoever creates a device
 * must AddRef it before use.
 */
#include "engine/audio/AudioDevice.h"

#include "common/Unknown.h"

CAudioDevice::~CAudioDevice()
{
    if (m_response)
        m_response->Release();
}

HRESULT STDMETHODCALLTYPE CAudioDevice::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (GuidEquals(iid, IID_IUnknown) || GuidEquals(iid, IID_IAudioDevice)) {
        *out = static_cast<IAudioDevice*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CAudioDevice::AddRef()
{
    return static_cast<ULONG>(++m_references);
}

ULONG STDMETHODCALLTYPE CAudioDevice::Release()
{
    // Kept in a local, because the members are gone after the delete.
    const LONG count = --m_references;
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

HRESULT STDMETHODCALLTYPE CAudioDevice::Open(const AudioFormat* format,
                                             IAudioDeviceResponse* response)
{
    if (!format)
        return E_POINTER;
    // The new sink is referenced before the old one is released: if both are the same object, the
    // other order could destroy it in between.
    if (response)
        response->AddRef();
    if (m_response)
        m_response->Release();
    m_response = response;
    m_format = *format;
    const HRESULT result = DoOpen(m_format);
    // After a failed DoOpen the state stays as it was, though format and sink are already
    // replaced.
    if (result == S_OK)
        m_state = kStateOpen;
    return result;
}

HRESULT STDMETHODCALLTYPE CAudioDevice::Close(BOOL discard)
{
    // Without discard the derived device may play out what it holds; the default DoDrain does
    // nothing. The sink is still held here, so time can be reported meanwhile.
    const HRESULT result = discard ? Reset() : DoDrain();
    if (result == S_OK)
        DoClose();
    m_state = kStateClosed;
    // The player's sink is held only while the stream is open.
    if (m_response) {
        m_response->Release();
        m_response = nullptr;
    }
    return result;
}

HRESULT STDMETHODCALLTYPE CAudioDevice::Resume()
{
    // The flag changes before DoResume, so the derived device already sees the new value; m_state
    // follows after the call.
    m_paused = false;
    const HRESULT result = DoResume();
    m_state = kStatePlaying;
    return result;
}

HRESULT STDMETHODCALLTYPE CAudioDevice::Pause()
{
    m_paused = true;
    const HRESULT result = DoPause();
    m_state = kStatePaused;
    return result;
}

HRESULT STDMETHODCALLTYPE CAudioDevice::Write(IBuffer* data)
{
    return DoWrite(data);
}

HRESULT STDMETHODCALLTYPE CAudioDevice::Reset()
{
    return DoReset();
}

HRESULT STDMETHODCALLTYPE CAudioDevice::GetCurrentAudioTime(DWORD* ms)
{
    if (!ms)
        return E_POINTER;
    *ms = GetTimeMs();
    return S_OK;
}

void CAudioDevice::ReportTime(DWORD ms)
{
    if (m_response)
        m_response->ReportTime(ms);
}
