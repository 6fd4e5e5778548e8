/*
 * Plays PCM blocks through the Windows waveOut functions from a fixed set of buffers. Open gets
 * the device, Write copies a block into a free buffer and queues it, and a buffer becomes free
 * again when the driver sets its done flag. No thread or callback is involved: the flags are
 * looked at when a buffer is needed or while Close waits. Close either drops the queued sound or
 * lets it play out first, within a time limit computed from the bytes queued and the time played.
 */
#include "components/zpasdk/WaveOutDevice.h"

#include <mmsystem.h>

#include <array>
#include <vector>

namespace {

// Buffers queued at once; with blocks of a tenth of a second this keeps
// most of a second of sound ahead of the device.
constexpr size_t kBuffers = 8;
// Closing a device that still plays waits at most what it holds, and this.
constexpr DWORD kDrainSlackMs = 1000;
// Pause between two looks at the done flags while closing.
constexpr DWORD kDrainPollMs = 10;
// Silence played after the last sound: a driver may give a buffer back a
// little before it has been heard, and closing drops what it still holds.
constexpr DWORD kTailSilenceMs = 200;

// Destroying the object drops sound that is still queued; a caller that wants it heard calls
// Close(FALSE) first.
class CWaveOutDevice final : public CUnknownImpl<IAudioDevice>
{
public:
    CWaveOutDevice() = default;
    ~CWaveOutDevice() override { CloseDevice(); }

    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override
    {
        if (GuidEquals(iid, IID_IAudioDevice))
            return HandOut(static_cast<IAudioDevice*>(this), out);
        return CUnknownBase::NonDelegatingQueryInterface(iid, out);
    }

    HRESULT STDMETHODCALLTYPE Open(const AudioFormat* format,
                                   IAudioDeviceResponse* response) override;
    HRESULT STDMETHODCALLTYPE Close(BOOL discard) override;
    HRESULT STDMETHODCALLTYPE Resume() override;
    HRESULT STDMETHODCALLTYPE Pause() override;
    HRESULT STDMETHODCALLTYPE Write(IBuffer* data) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE GetCurrentAudioTime(DWORD* ms) override;

private:
    struct Buffer
    {
        // The driver keeps the address of a prepared header, so it must not move. The fixed array
        // m_buffers sees to that.
        WAVEHDR header{};
        std::vector<BYTE> data;
        // Stays set after the block has been played; WHDR_DONE in the header then tells that the
        // buffer can be used again.
        bool queued = false;
    };

    bool AllDone() const;
    Buffer* FreeBuffer();
    HRESULT Queue(Buffer& buffer, const BYTE* bytes, size_t size);
    void CloseDevice();

    // Null while no device is open; the methods test it before they call waveOut.
    HWAVEOUT m_wave = nullptr;
    AudioFormat m_format{};
    std::array<Buffer, kBuffers> m_buffers;
    uint64_t m_queuedBytes = 0; // since Open or the last Reset
};

HRESULT CWaveOutDevice::Open(const AudioFormat* format, IAudioDeviceResponse*)
{
    if (!format || format->channels == 0 || format->sampleRate == 0)
        return E_INVALIDARG;
    // Opening again drops whatever the previous device still had queued.
    CloseDevice();
    m_format = *format;
    WAVEFORMATEX pcm{};
    pcm.wFormatTag = WAVE_FORMAT_PCM;
    pcm.nChannels = format->channels;
    pcm.nSamplesPerSec = format->sampleRate;
    pcm.wBitsPerSample = format->bitsPerSample;
    pcm.nBlockAlign = format->blockAlign;
    pcm.nAvgBytesPerSec = format->sampleRate * format->blockAlign;
    // No callback: finished buffers are found by their done flag.
    if (waveOutOpen(&m_wave, WAVE_MAPPER, &pcm, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
        // Leaves the object plainly closed, so later calls fail instead of using a bad handle.
        m_wave = nullptr;
        return kPlayErrAudioDevice;
    }
    m_queuedBytes = 0;
    return S_OK;
}

bool CWaveOutDevice::AllDone() const
{
    // Buffers that were never queued are passed over, so a device without any sound counts as
    // done.
    for (const Buffer& buffer : m_buffers)
        if (buffer.queued && !(buffer.header.dwFlags & WHDR_DONE))
            return false;
    return true;
}

void CWaveOutDevice::CloseDevice()
{
    if (!m_wave)
        return;
    // Has to come first: it makes the driver give all buffers back, and neither unpreparing a
    // header nor closing works while a buffer is still queued.
    waveOutReset(m_wave);
    for (Buffer& buffer : m_buffers) {
        if (buffer.header.dwFlags & WHDR_PREPARED)
            waveOutUnprepareHeader(m_wave, &buffer.header, sizeof(buffer.header));
        buffer.header = WAVEHDR{};
        buffer.queued = false;
    }
    waveOutClose(m_wave);
    m_wave = nullptr;
}

HRESULT CWaveOutDevice::Close(BOOL discard)
{
    if (m_wave && !discard) {
        const DWORD bytesPerSecond = m_format.sampleRate * m_format.blockAlign;
        // Computed in 64 bits. 1764000 bytes at 176400 a second are 10000 ms; with 9500 ms played,
        // the limit is 500 + 200 + 1000 = 1700 ms.
        const DWORD holdsMs = static_cast<DWORD>(m_queuedBytes * 1000 / bytesPerSecond);
        // Stays 0 if the position cannot be had, which only makes the limit longer.
        DWORD played = 0;
        GetCurrentAudioTime(&played);
        const DWORD limit =
            (holdsMs > played ? holdsMs - played : 0) + kTailSilenceMs + kDrainSlackMs;
        // The unsigned difference of two tick counts stays right when the counter wraps around.
        // One start serves both waits, so together they keep to the limit.
        const DWORD start = GetTickCount();
        Buffer* free = nullptr;
        // The silence needs a buffer too, and all of them may still be queued.
        while (!(free = FreeBuffer()) && GetTickCount() - start < limit)
            Sleep(kDrainPollMs);
        if (free) {
            // Dividing and multiplying by blockAlign rounds down to whole frames. At 44100 Hz in
            // 16-bit stereo this is 176 * 200 = 35200 bytes.
            const std::vector<BYTE> silence(size_t{bytesPerSecond} / 1000 * kTailSilenceMs /
                                            m_format.blockAlign * m_format.blockAlign);
            Queue(*free, silence.data(), silence.size());
        }
        // Now waits for the silence as well. A paused device finishes nothing, and the limit ends
        // the wait.
        while (!AllDone() && GetTickCount() - start < limit)
            Sleep(kDrainPollMs);
    }
    CloseDevice();
    return S_OK;
}

HRESULT CWaveOutDevice::Resume()
{
    return m_wave && waveOutRestart(m_wave) == MMSYSERR_NOERROR ? S_OK : kPlayErrAudioDevice;
}

HRESULT CWaveOutDevice::Pause()
{
    return m_wave && waveOutPause(m_wave) == MMSYSERR_NOERROR ? S_OK : kPlayErrAudioDevice;
}

CWaveOutDevice::Buffer* CWaveOutDevice::FreeBuffer()
{
    for (Buffer& buffer : m_buffers)
        if (!buffer.queued || (buffer.header.dwFlags & WHDR_DONE))
            return &buffer;
    return nullptr;
}

HRESULT CWaveOutDevice::Queue(Buffer& buffer, const BYTE* bytes, size_t size)
{
    // A buffer used before is still prepared. It must be released before its data is replaced, as
    // assign may move the memory the driver was given.
    if (buffer.header.dwFlags & WHDR_PREPARED)
        waveOutUnprepareHeader(m_wave, &buffer.header, sizeof(buffer.header));
    // The block is copied because the driver reads it after Write has returned, when the caller
    // may have let go of its own.
    buffer.data.assign(bytes, bytes + size);
    buffer.header = WAVEHDR{};
    buffer.header.lpData = reinterpret_cast<LPSTR>(buffer.data.data());
    buffer.header.dwBufferLength = static_cast<DWORD>(size);
    if (waveOutPrepareHeader(m_wave, &buffer.header, sizeof(buffer.header)) != MMSYSERR_NOERROR)
        return kPlayErrAudioDevice;
    if (waveOutWrite(m_wave, &buffer.header, sizeof(buffer.header)) != MMSYSERR_NOERROR) {
        waveOutUnprepareHeader(m_wave, &buffer.header, sizeof(buffer.header));
        return kPlayErrAudioDevice;
    }
    buffer.queued = true;
    // Counts only blocks the driver accepted; Close derives its waiting time from this sum.
    m_queuedBytes += size;
    return S_OK;
}

HRESULT CWaveOutDevice::Write(IBuffer* data)
{
    if (!m_wave)
        return kPlayErrAudioDevice;
    if (!data)
        return E_POINTER;
    const size_t size = data->GetSize();
    const BYTE* bytes = data->GetBuffer();
    if (size == 0 || !bytes)
        return S_OK;
    // Does not wait for a buffer: with all of them queued the caller gets kAudioErrNoFreeBuffer
    // and the block is not taken.
    Buffer* free = FreeBuffer();
    return free ? Queue(*free, bytes, size) : kAudioErrNoFreeBuffer;
}

HRESULT CWaveOutDevice::Reset()
{
    if (!m_wave)
        return kPlayErrAudioDevice;
    // Marks every queued buffer done and puts the position back to 0.
    waveOutReset(m_wave);
    // Goes back to 0 together with the device position, as Close subtracts one from the other.
    m_queuedBytes = 0;
    return S_OK;
}

HRESULT CWaveOutDevice::GetCurrentAudioTime(DWORD* ms)
{
    if (!ms)
        return E_POINTER;
    *ms = 0;
    if (!m_wave)
        return kPlayErrAudioDevice;
    MMTIME time{};
    // Only a request: the driver may answer in another unit and says so in wType, hence the cases
    // below.
    time.wType = TIME_SAMPLES;
    if (waveOutGetPosition(m_wave, &time, sizeof(time)) != MMSYSERR_NOERROR)
        return kPlayErrAudioDevice;
    // 64 bits are needed for the multiplication by 1000, which would pass 32 bits after about 97
    // seconds at 44100 Hz. An answer of 88200 bytes with 4-byte frames is 22050 frames, or 500 ms.
    uint64_t frames = 0;
    if (time.wType == TIME_SAMPLES)
        frames = time.u.sample;
    else if (time.wType == TIME_BYTES)
        frames = time.u.cb / m_format.blockAlign;
    else if (time.wType == TIME_MS)
        frames = uint64_t(time.u.ms) * m_format.sampleRate / 1000;
    *ms = static_cast<DWORD>(frames * 1000 / m_format.sampleRate);
    return S_OK;
}

} // namespace

// The new object has no wave device yet; Write and the other playing calls fail with
// kPlayErrAudioDevice until Open succeeds.
HRESULT CreateWaveOutDevice(IAudioDevice** device)
{
    return CreateUnknownObjectAs<CWaveOutDevice>(IID_IAudioDevice,
                                                 reinterpret_cast<void**>(device));
}
