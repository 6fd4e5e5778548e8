#include "engine/wav/WaveAudio.h"

#include "engine/EngineHost.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr LONG kFlagLast = 2;
constexpr int64_t kMsPerSecond = 1000;
// The widest sample and the most channels a trusted format has.
constexpr WORD kMaxChannels = 8;
constexpr WORD kMaxBitsPerSample = 32;
constexpr WORD kBitsPerByte = 8;
constexpr DWORD kPcmFormatBytes = sizeof(PCMWAVEFORMAT); // 16: every field up to the bits

class CLock
{
public:
    explicit CLock(CRITICAL_SECTION& section) : m_section(section)
    {
        EnterCriticalSection(&m_section);
    }
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;
    ~CLock() { LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION& m_section;
};

} // namespace

CWaveAudio::CWaveAudio()
{
    InitializeCriticalSection(&m_formatLock);
    InitializeCriticalSection(&m_readLock);
}

CWaveAudio::~CWaveAudio()
{
    DeleteCriticalSection(&m_readLock);
    DeleteCriticalSection(&m_formatLock);
}

HRESULT CWaveAudio::Fail(HMMIO file, const char* message)
{
    if (file)
        mmioClose(file, 0);
    m_error = message;
    m_data.clear();
    m_dataSize = 0;
    GetEngineHost().ShowMessage(message, "Error", MB_OK | MB_ICONERROR);
    return E_FAIL;
}

HRESULT CWaveAudio::Load(const char* path)
{
    CLock hold(m_formatLock);
    m_data.clear();
    m_dataSize = 0;
    m_totalMs = 0;
    if (!path)
        return Fail(nullptr, "Failed to open file.");
    HMMIO file =
        mmioOpenA(const_cast<char*>(path), nullptr, MMIO_READ | MMIO_ALLOCBUF | MMIO_DENYNONE);
    if (!file)
        return Fail(nullptr, "Failed to open file.");
    // The file's real size bounds every chunk it claims to hold.
    const LONG fileSize = mmioSeek(file, 0, SEEK_END);
    mmioSeek(file, 0, SEEK_SET);

    MMCKINFO riff{};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    if (mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF) != MMSYSERR_NOERROR)
        return Fail(file, "This is not a waveform-audio file.");

    MMCKINFO chunk{};
    chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
    if (mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR)
        return Fail(file, "Waveform-audio file has no FMT chunk.");
    if (chunk.cksize < kPcmFormatBytes || chunk.cksize > kMaxFormatBytes ||
        static_cast<LONG>(chunk.dwDataOffset + chunk.cksize) > fileSize)
        return Fail(file, "Failed to read format chunk.");
    std::vector<BYTE> format;
    try {
        format.resize(chunk.cksize);
    } catch (...) {
        return Fail(file, "Cannot allocate memory for FMT");
    }
    if (mmioRead(file, reinterpret_cast<HPSTR>(format.data()), static_cast<LONG>(chunk.cksize)) !=
        static_cast<LONG>(chunk.cksize))
        return Fail(file, "Failed to read format chunk.");
    std::memcpy(&m_format, format.data(), kPcmFormatBytes);
    const WAVEFORMAT& wave = m_format.wf;
    // A format whose numbers do not agree with each other is not trusted.
    if (wave.nChannels < 1 || wave.nChannels > kMaxChannels || wave.nSamplesPerSec == 0 ||
        m_format.wBitsPerSample == 0 || m_format.wBitsPerSample > kMaxBitsPerSample ||
        m_format.wBitsPerSample % kBitsPerByte != 0 ||
        wave.nBlockAlign != wave.nChannels * m_format.wBitsPerSample / kBitsPerByte)
        return Fail(file, "Failed to read format chunk.");
    mmioAscend(file, &chunk, 0);

    chunk = MMCKINFO{};
    chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
    if (mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR)
        return Fail(file, "Waveform-audio file has no data chunk.");
    if (chunk.cksize == 0)
        return Fail(file, "The data chunk contains no data.");
    if (chunk.cksize > kMaxDataBytes ||
        static_cast<int64_t>(chunk.dwDataOffset) + chunk.cksize > fileSize)
        return Fail(file, "Failed to read data chunk.");
    try {
        m_data.resize(chunk.cksize);
    } catch (...) {
        return Fail(file, "Cannot allocate memory for Data");
    }
    if (mmioRead(file, reinterpret_cast<HPSTR>(m_data.data()), static_cast<LONG>(chunk.cksize)) !=
        static_cast<LONG>(chunk.cksize))
        return Fail(file, "Failed to read data chunk.");
    mmioClose(file, 0);

    m_bytesPerSecond = wave.nChannels * wave.nSamplesPerSec * m_format.wBitsPerSample / 8;
    // Only whole samples are handed on.
    m_dataSize = chunk.cksize - chunk.cksize % wave.nBlockAlign;
    if (m_bytesPerSecond != 0)
        m_totalMs =
            static_cast<LONG>(static_cast<int64_t>(m_dataSize) * kMsPerSecond / m_bytesPerSecond);
    m_error.clear();
    return S_OK;
}

HRESULT CWaveAudio::GetFormat(LONG* channels, LONG* rate, LONG* bits) const
{
    if (!channels || !rate || !bits)
        return E_FAIL;
    *channels = m_format.wf.nChannels;
    *rate = static_cast<LONG>(m_format.wf.nSamplesPerSec);
    *bits = m_format.wBitsPerSample;
    return S_OK;
}

HRESULT CWaveAudio::GetTotalTime(LONG* ms) const
{
    if (!ms)
        return E_FAIL;
    *ms = m_totalMs;
    return S_OK;
}

HRESULT CWaveAudio::GetCurrentTime(LONG* ms) const
{
    if (!ms)
        return E_FAIL;
    *ms = m_currentMs;
    return S_OK;
}

HRESULT CWaveAudio::FirstSample(void* buffer, LONG size, LONG* time, LONG* bytes, LONG* flags)
{
    if (!buffer || size <= 0)
        return E_FAIL;
    {
        CLock hold(m_readLock);
        // Whole samples only, so that a block never splits one.
        const LONG align = std::max<LONG>(m_format.wf.nBlockAlign, 1);
        m_blockSize = size - size % align;
        if (m_blockSize <= 0)
            return E_FAIL;
        m_block.assign(static_cast<size_t>(m_blockSize), 0);
        m_blocks = 0;
        m_position = 0;
        m_currentMs = 0;
    }
    return NextSample(buffer, time, bytes, flags);
}

HRESULT CWaveAudio::NextSample(void* buffer, LONG* time, LONG* bytes, LONG* flags)
{
    CLock hold(m_readLock);
    if (m_data.empty() || !buffer || m_block.empty() || !time || !bytes || !flags)
        return E_FAIL;
    if (m_position + static_cast<DWORD>(m_blockSize) >= m_dataSize)
        m_blockSize = static_cast<LONG>(m_dataSize - m_position);
    std::memcpy(m_block.data(), m_data.data() + m_position, static_cast<size_t>(m_blockSize));
    ++m_blocks;
    // The call after the last data is the last one, delivering nothing. (By
    // the times alone, rounding could end a run with data still unread.)
    *flags = m_position >= m_dataSize ? kFlagLast : 0;
    std::memcpy(buffer, m_block.data(), static_cast<size_t>(m_blockSize));
    *bytes = m_blockSize;
    *time = m_currentMs;
    m_position += static_cast<DWORD>(m_blockSize);
    m_currentMs =
        m_bytesPerSecond
            ? static_cast<LONG>(static_cast<int64_t>(m_position) * kMsPerSecond / m_bytesPerSecond)
            : m_totalMs;
    return S_OK;
}

extern "C" {

LONG WINAPI WWAudioGetProperties(LONG* channels, LONG* rate, LONG* bits, void* user)
{
    return user ? static_cast<CWaveAudio*>(user)->GetFormat(channels, rate, bits) : E_FAIL;
}

LONG WINAPI WWGetFirstAudioSample(void* buffer, LONG size, LONG* time, LONG* bytes, LONG* flags,
                                  void* user)
{
    return user ? static_cast<CWaveAudio*>(user)->FirstSample(buffer, size, time, bytes, flags)
                : E_FAIL;
}

LONG WINAPI WWGetNextAudioSample(void* buffer, LONG* time, LONG* bytes, LONG* flags, void* user)
{
    return user ? static_cast<CWaveAudio*>(user)->NextSample(buffer, time, bytes, flags) : E_FAIL;
}

LONG WINAPI WWGetCurrAudioTime(LONG* ms, void* user)
{
    return user ? static_cast<CWaveAudio*>(user)->GetCurrentTime(ms) : E_FAIL;
}

LONG WINAPI WWGetTotalAudioTime(LONG* ms, void* user)
{
    return user ? static_cast<CWaveAudio*>(user)->GetTotalTime(ms) : E_FAIL;
}

} // extern "C"
