/*
 * Runs one encoding job whose source is a CD track or a stereo WAV file. For a CD, PrepareCDTrack
 * must succeed first; EncodeCDTrack then sets up the encoder and starts it, and the encoder pulls
 * blocks through FirstSample and NextSample, with this job as the callbacks' user pointer. Those
 * blocks come from the read-ahead thread, or straight from the drive in analog mode or when no
 * thread is running. A WAV file goes through CWaveAudio instead, and its whole run happens inside
 * EncodeWaveFile. For a CD, m_toRead counts down to the end while m_delivered counts up and gives
 * the time.
 */
#include "engine/encode/EncodeJob.h"

#include "engine/EngineHost.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr LONG kFlagLast = 2;
constexpr char kDefaultEncoder[] = "zeasdk.dll";
// Bounds the search for a free output name: the suffixes tried run from (1) to (999).
constexpr int kMaxUniqueTries = 1000;

std::string DefaultEncoderName()
{
    return GetEngineHost().GetPrefString("DefEADll", kDefaultEncoder);
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

CEncodeJob::CEncodeJob() = default;

CEncodeJob::~CEncodeJob()
{
    // The encoder is stopped first because its callbacks use this object. StopReading is called
    // again since Stop leaves the reading alone when the encoder answers a failure, as it does
    // with no encoder loaded.
    Stop();
    StopReading();
}

void CEncodeJob::SetEventSink(EAEventFn callback, void* user)
{
    m_sink = callback;
    m_sinkUser = user;
}

void CEncodeJob::ReportEnd(HRESULT result)
{
    // Going through ULONG keeps the code from being sign-extended on 64-bit: E_FAIL arrives as
    // 0x80004005, not with its upper half filled with ones.
    if (m_sink)
        m_sink(kEAEventEnded, static_cast<UINT_PTR>(static_cast<ULONG>(result)), 0, m_sinkUser);
}

HRESULT CEncodeJob::PrepareCDTrack(LONG track, LONG mode, LONG blocksPerRead)
{
    m_cd.Init();
    // A read-ahead thread left from an earlier job reads through m_cd, so it is ended before block
    // size and track change.
    StopReading();
    m_cd.SetNumBlocks(blocksPerRead);
    m_cdBlockBytes = m_cd.GetBlockSize();
    m_mode = mode;
    m_track = track;
    if (FAILED(m_cd.SelectTrackForExtraction(track)))
        return E_INVALIDARG;
    // m_toRead is set here and not in FirstSample, so each new run over a track needs a new
    // preparation.
    m_totalBytes = m_toRead = m_cd.GetExtractSize(track);
    m_channels = 2;
    m_rate = 44100;
    m_bits = 16;
    m_blockAlign = 4;
    // CD audio is 44100 samples of 4 bytes a second, 176400 bytes: a track of 10584000 bytes gives
    // 60000 ms. The product is 64-bit, as bytes times 1000 soon passes 32 bits.
    m_totalMs = static_cast<LONG>(m_totalBytes * 1000 / (int64_t{44100} * 4));
    m_cd.EndExtraction();
    HRESULT result = m_cd.StartExtraction(mode);
    if (SUCCEEDED(result))
        result = m_cd.BeginReading();
    m_prepared = SUCCEEDED(result);
    return result;
}

HRESULT CEncodeJob::EncodeCDTrack(const char* outputPath, LONG flag, const EAClipProperties* clip)
{
    HRESULT result = m_encoder.Load(DefaultEncoderName().c_str());
    if (SUCCEEDED(result) && !m_prepared)
        result = E_UNEXPECTED;
    if (FAILED(result)) {
        ReportEnd(result);
        return result;
    }
    // The setters need the instance that Load created and must come before Start, which may ask
    // for samples at once.
    m_encoder.SetProperties(m_channels, m_rate, m_bits);
    m_encoder.SetTotalAudioTime(m_totalMs);
    m_encoder.SetGetFirstAudioSample(&CDRGetFirstAudioSample);
    m_encoder.SetGetNextAudioSample(&CDRGetNextAudioSample);
    m_encoder.SetGetCurrAudioTime(&CDRGetCurrAudioTime);
    m_encoder.SetEventSink(m_sink, m_sinkUser);
    // The CDR callbacks cast this pointer straight back to CEncodeJob, so it must be the job
    // itself.
    m_encoder.SetAudioCallbackUserData(this);
    if (clip)
        m_encoder.SetClipProperties(clip);
    const bool analog = m_mode == kExtractAnalog;
    // Made before Start, because the encoder's thread may reach FirstSample before Start returns.
    // The event resets itself, so one wait uses it up.
    if (analog)
        m_analogStart.reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    result = m_encoder.Start(outputPath, flag);
    if (FAILED(result)) {
        ReportEnd(result);
        return result;
    }
    if (analog) {
        // The first sample request waits for this: the drive plays only
        // once the encoder runs.
        const HRESULT played = m_cd.StartAnalogPlay();
        // Set even when playing failed; otherwise the encoder's thread would sit in FirstSample
        // until its wait of 10 seconds ran out.
        SetEvent(m_analogStart.get());
        if (FAILED(played))
            return played;
    }
    return S_OK;
}

HRESULT CEncodeJob::EncodeWaveFile(const char* wavePath, const EAClipProperties* clip,
                                   std::string* outputPath, EncodeSourceInfo* info)
{
    if (!wavePath)
        return E_POINTER;
    m_wave = std::make_unique<CWaveAudio>();
    // A source that cannot be read converts to nothing.
    if (FAILED(m_wave->Load(wavePath))) {
        m_wave.reset();
        return E_FAIL;
    }
    LONG channels = 0;
    LONG rate = 0;
    LONG bits = 0;
    LONG ms = 0;
    m_wave->GetFormat(&channels, &rate, &bits);
    m_wave->GetTotalTime(&ms);
    // Only stereo sources go on to the encoder. As info is filled after this check, the channel
    // count it gets is 2.
    if (channels != 2) {
        m_wave.reset();
        GetEngineHost().ReportError(kErrWaveNotStereo);
        return E_FAIL;
    }
    if (info)
        info->channels = channels;
    HRESULT result = m_encoder.Load(DefaultEncoderName().c_str());
    if (FAILED(result)) {
        m_wave.reset();
        return result;
    }
    // The output is the source's name with the encoder's extension, made
    // unique: converting to WAV must not write over the WAV being read.
    char extension[16] = {};
    m_encoder.GetOutputExtension(extension, sizeof extension);
    std::string stem = wavePath;
    const size_t slash = stem.find_last_of("\\/");
    const size_t dot = stem.find_last_of('.');
    // A dot counts as the start of an extension only after the last slash: C:\my.music\song keeps
    // its whole name, while C:\music\song.wav is cut to C:\music\song.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        stem.resize(dot);
    std::string output = stem + extension;
    // For song.wav and a .wav encoder the first name is the source itself, so song(1).wav is
    // tried, then song(2).wav. Each suffix goes on the bare stem, so they do not pile up.
    for (int n = 1;
         (_stricmp(output.c_str(), wavePath) == 0 || FileExists(output)) && n < kMaxUniqueTries;
         ++n) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "(%d)", n);
        output = stem + suffix + extension;
    }
    if (_stricmp(output.c_str(), wavePath) == 0) {
        m_wave.reset();
        return E_FAIL;
    }
    m_encoder.SetProperties(channels, rate, bits);
    m_encoder.SetTotalAudioTime(ms);
    m_encoder.SetGetFirstAudioSample(&WWGetFirstAudioSample);
    m_encoder.SetGetNextAudioSample(&WWGetNextAudioSample);
    m_encoder.SetGetCurrAudioTime(&WWGetCurrAudioTime);
    m_encoder.SetEventSink(m_sink, m_sinkUser);
    // Here the user pointer is the CWaveAudio, not the job, so m_wave must live until the run is
    // over.
    m_encoder.SetAudioCallbackUserData(m_wave.get());
    if (clip)
        m_encoder.SetClipProperties(clip);
    // Given before the run, so the caller knows the name even if encoding fails.
    if (outputPath)
        *outputPath = output;
    // Flag 0 keeps the whole run inside this call, which is why the source can be released right
    // after it.
    result = m_encoder.Start(output.c_str(), 0);
    m_wave.reset();
    return result;
}

HRESULT CEncodeJob::Stop()
{
    const HRESULT result = m_encoder.Stop();
    // A run stopped halfway never read its last block, so its reading is ended
    // here; otherwise the tray stays locked and Eject does nothing. Only once the
    // encoder's thread has ended: it may be inside a read until then. The
    // reading ahead is stopped first, after the read it is in.
    if (SUCCEEDED(result))
        StopReading();
    m_cd.OpenDevice(false);
    return result;
}

void CEncodeJob::StopReading()
{
    // Joins the reading thread before m_cd is touched from here. The second call is still needed
    // where no thread was started, as in analog mode.
    m_readAhead.Stop();
    m_cd.StopReading();
}

bool CEncodeJob::ReadBlock(BYTE* buffer, DWORD room, DWORD due)
{
    DWORD got = 0;
    // The time is judged once the read has returned; a slow read is not interrupted. The unsigned
    // difference stays right when timeGetTime wraps: from 0xFFFFFF00 to 0x100 is 512 ms.
    const DWORD started = timeGetTime();
    const HRESULT result = m_cd.ReadAudio(buffer, room, &got);
    // A failed, slow or short read fails the run: what was not read is never
    // handed on as audio.
    return SUCCEEDED(result) && timeGetTime() - started <= kReadTimeoutMs && got >= due;
}

HRESULT CEncodeJob::GetAudioProperties(LONG* channels, LONG* rate, LONG* bits) const
{
    if (!channels || !rate || !bits)
        return E_FAIL;
    *channels = m_channels;
    *rate = m_rate;
    *bits = m_bits;
    return S_OK;
}

HRESULT CEncodeJob::GetTotalTime(LONG* ms) const
{
    if (!ms)
        return E_FAIL;
    *ms = m_totalMs;
    return S_OK;
}

HRESULT CEncodeJob::GetCurrentTime(LONG* ms) const
{
    if (!ms)
        return E_FAIL;
    *ms = m_currentMs;
    return S_OK;
}

HRESULT CEncodeJob::GetBytesDone(int64_t* bytes) const
{
    // The block handed out last may still be in the encoder's hands, so one block is left out:
    // with 4096-byte blocks and 12288 bytes delivered the answer is 8192.
    if (!bytes)
        return E_FAIL;
    *bytes = m_delivered > m_blockSize ? m_delivered - m_blockSize : 0;
    return S_OK;
}

// Fixes the block size for the whole run, resets the progress and returns the first block through
// NextSample. A size of 4099 is cut to 4096; one below 4 leaves no whole sample and fails.
HRESULT CEncodeJob::FirstSample(void* buffer, LONG size, LONG* time, LONG* bytes, LONG* flags)
{
    if (!buffer || size <= 0)
        return E_FAIL;
    // Whole samples only.
    m_blockSize = size - size % m_blockAlign;
    if (m_blockSize <= 0)
        return E_FAIL;
    // A filled m_buffer is also how NextSample knows that FirstSample has run.
    m_buffer.assign(static_cast<size_t>(m_blockSize), 0);
    m_delivered = 0;
    m_currentMs = 0;
    if (m_mode == kExtractAnalog) {
        if (m_analogStart)
            WaitForSingleObject(m_analogStart.get(), kAnalogStartWaitMs);
    } else if (m_toRead > 0) {
        // The drive reads the next blocks while the encoder encodes this one.
        // Where no thread can be had the blocks are read in turn below.
        m_readAhead.Start(
            m_toRead, static_cast<DWORD>(m_blockSize), kReadAheadBlocks,
            [this](BYTE* block, DWORD room, DWORD due) { return ReadBlock(block, room, due); },
            [this] { m_cd.StopReading(); });
    }
    return NextSample(buffer, time, bytes, flags);
}

HRESULT CEncodeJob::NextSample(void* buffer, LONG* time, LONG* bytes, LONG* flags)
{
    if (m_buffer.empty())
        return E_FAIL;
    if (!buffer || !time || !bytes || !flags) {
        StopReading();
        return E_FAIL;
    }
    // Worked out before m_toRead goes down. With 10000 bytes left and blocks of 4096, the calls
    // deliver 4096, 4096 and 1808, and the third carries the flag. With nothing left the answer is
    // an empty last block.
    LONG blockFlags = m_toRead - m_blockSize <= 0 ? kFlagLast : 0;
    DWORD got = 0;
    if (m_toRead > 0) {
        const DWORD due = static_cast<DWORD>(std::min<int64_t>(m_toRead, m_blockSize));
        bool read = false;
        // The reading thread started from the same total and block size, so its block lengths
        // match due call by call.
        if (m_readAhead.IsStarted()) {
            // Straight into the encoder's block, which is as long as ours.
            read = m_readAhead.Take(static_cast<BYTE*>(buffer), &got) && got == due;
        } else {
            read = ReadBlock(m_buffer.data(), static_cast<DWORD>(m_blockSize), due);
            // Only the bytes that were due, never what is left in the buffer after them.
            if (read)
                std::memcpy(buffer, m_buffer.data(), due);
        }
        if (!read) {
            StopReading();
            return E_FAIL;
        }
        got = due;
        m_toRead -= m_blockSize;
        if (m_toRead < 0)
            m_toRead = 0;
    }
    *bytes = static_cast<LONG>(got);
    *time = m_currentMs;
    *flags = blockFlags;
    // The time handed out above is where this block starts, so the first gets 0. Counting from all
    // bytes delivered keeps rounding from adding up: after 17640 bytes it is 100 ms.
    m_delivered += got;
    m_currentMs = static_cast<LONG>(m_delivered * 1000 / (static_cast<int64_t>(m_rate) * 4));
    if (blockFlags == kFlagLast)
        StopReading();
    return S_OK;
}

extern "C" {

// In all these callbacks user must be the CEncodeJob; the cast cannot check it, and only null is
// turned away.
LONG WINAPI CDRGetAudioProperties(LONG* channels, LONG* rate, LONG* bits, void* user)
{
    return user ? static_cast<CEncodeJob*>(user)->GetAudioProperties(channels, rate, bits) : E_FAIL;
}

LONG WINAPI CDRGetFirstAudioSample(void* buffer, LONG size, LONG* time, LONG* bytes, LONG* flags,
                                   void* user)
{
    return user ? static_cast<CEncodeJob*>(user)->FirstSample(buffer, size, time, bytes, flags)
                : E_FAIL;
}

LONG WINAPI CDRGetNextAudioSample(void* buffer, LONG* time, LONG* bytes, LONG* flags, void* user)
{
    return user ? static_cast<CEncodeJob*>(user)->NextSample(buffer, time, bytes, flags) : E_FAIL;
}

LONG WINAPI CDRGetCurrAudioTime(LONG* ms, void* user)
{
    return user ? static_cast<CEncodeJob*>(user)->GetCurrentTime(ms) : E_FAIL;
}

LONG WINAPI CDRGetTotalAudioTime(LONG* ms, void* user)
{
    return user ? static_cast<CEncodeJob*>(user)->GetTotalTime(ms) : E_FAIL;
}

} // extern "C"
