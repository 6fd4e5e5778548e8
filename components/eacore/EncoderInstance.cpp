#include "components/eacore/EncoderInstance.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace ea {
namespace {

// A stop waits this long for the run to end; a source callback that hangs
// longer must not hang the caller with it.
constexpr DWORD kStopWaitMs = 20000;

template <size_t N> void CopyText(char (&to)[N], const char* from)
{
    std::snprintf(to, N, "%s", from ? from : "");
}

} // namespace

CEncoderInstance::CEncoderInstance(const EncoderDescription& description)
    : m_description(description), m_flavor(description.FindFlavor(description.defaultFlavor))
{}

CEncoderInstance::~CEncoderInstance()
{
    Stop();
}

HRESULT CEncoderInstance::SetProperties(LONG channels, LONG rate, LONG bits)
{
    if (channels < 1 || channels > 2 || rate < 8000 || rate > 192000 || (bits != 8 && bits != 16))
        return E_INVALIDARG;
    std::lock_guard<std::mutex> hold(m_lock);
    m_format = {static_cast<int>(channels), static_cast<int>(rate), static_cast<int>(bits)};
    return S_OK;
}

HRESULT CEncoderInstance::SetTotalTime(LONG ms)
{
    if (ms < 0)
        return E_INVALIDARG;
    m_totalMs = ms;
    return S_OK;
}

HRESULT CEncoderInstance::SetClip(const EAClipProperties* clip)
{
    if (!clip)
        return E_POINTER;
    std::lock_guard<std::mutex> hold(m_lock);
    m_clip = *clip;
    // Every text ends inside its field, whatever the caller left in it.
    m_clip.notice[sizeof m_clip.notice - 1] = 0;
    m_clip.title[sizeof m_clip.title - 1] = 0;
    m_clip.album[sizeof m_clip.album - 1] = 0;
    m_clip.artist[sizeof m_clip.artist - 1] = 0;
    m_clip.genre[sizeof m_clip.genre - 1] = 0;
    m_clip.clientId[sizeof m_clip.clientId - 1] = 0;
    return S_OK;
}

void CEncoderInstance::SetEventSink(EAEventFn callback, void* user)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_sink = callback;
    m_sinkUser = user;
}

HRESULT CEncoderInstance::SetTempPath(const char* folder)
{
    if (!folder)
        return E_POINTER;
    std::lock_guard<std::mutex> hold(m_lock);
    m_tempFolder = folder;
    if (!m_tempFolder.empty() && m_tempFolder.back() != '\\' && m_tempFolder.back() != '/')
        m_tempFolder += '\\';
    return S_OK;
}

HRESULT CEncoderInstance::SetThreadPriority(LONG priority)
{
    if (priority < THREAD_PRIORITY_IDLE || priority > THREAD_PRIORITY_TIME_CRITICAL)
        return E_INVALIDARG;
    m_priority = priority;
    if (m_running && m_thread)
        ::SetThreadPriority(m_thread.get(), priority);
    return S_OK;
}

HRESULT CEncoderInstance::SetCodec(DWORD codecId, LONG flavor)
{
    if (codecId != m_description.codecId)
        return E_INVALIDARG;
    const Flavor* found = m_description.FindFlavor(flavor);
    if (!found)
        return E_INVALIDARG;
    std::lock_guard<std::mutex> hold(m_lock);
    m_flavor = found;
    return S_OK;
}

HRESULT CEncoderInstance::GetCodecInfo(DWORD codecId, LONG flavor, EACodecInfo* info) const
{
    if (!info)
        return E_POINTER;
    const Flavor* found =
        codecId == m_description.codecId ? m_description.FindFlavor(flavor) : nullptr;
    if (!found)
        return E_INVALIDARG;
    std::memset(info, 0, sizeof *info);
    CopyText(info->description, found->description);
    info->bitsPerSecond = found->bitsPerSecond;
    info->channels = found->channels;
    info->sampleRate = 44100;
    info->codecId = codecId;
    info->flavor = found->index;
    return S_OK;
}

LONG CEncoderInstance::GetFlavorCount(DWORD codecId) const
{
    return codecId == m_description.codecId ? m_description.flavorSlots : E_INVALIDARG;
}

std::string CEncoderInstance::TempFolder() const
{
    if (!m_tempFolder.empty())
        return m_tempFolder;
    char folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(sizeof folder, folder);
    return length > 0 && length < sizeof folder ? std::string(folder) : std::string(".\\");
}

void CEncoderInstance::Send(LONG code, UINT_PTR wParam, INT_PTR lParam)
{
    EAEventFn sink = nullptr;
    void* user = nullptr;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        sink = m_sink;
        user = m_sinkUser;
    }
    if (sink)
        sink(code, wParam, lParam, user);
}

HRESULT CEncoderInstance::Prepare(const char* outputPath)
{
    if (!outputPath || !*outputPath)
        return E_INVALIDARG;
    if (!m_first || !m_next || !m_flavor || !m_description.createWriter)
        return E_UNEXPECTED;
    m_target = outputPath;
    m_writer = m_description.createWriter(*m_flavor);
    if (!m_writer)
        return E_OUTOFMEMORY;
    std::string folder;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        folder = TempFolder();
    }
    HRESULT result = m_output.Create(folder, m_description.extension);
    if (FAILED(result))
        return result;
    m_output.SetLimit(m_outputLimit);
    EAClipProperties clip;
    PcmFormat format;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        clip = m_clip;
        format = m_format;
    }
    result = m_writer->Begin(m_output, format, clip);
    if (FAILED(result))
        m_output.Discard();
    return result;
}

HRESULT CEncoderInstance::Start(const char* outputPath, bool ownThread)
{
    if (m_running)
        return HRESULT_FROM_WIN32(ERROR_BUSY);
    // A run that cannot start says so here, with nothing written and no events.
    HRESULT result = Prepare(outputPath);
    if (FAILED(result)) {
        m_writer.reset();
        return result;
    }
    m_stop = false;
    m_running = true;
    if (!ownThread) {
        m_threadId = GetCurrentThreadId();
        Run();
        return S_OK;
    }
    m_thread.reset(CreateThread(nullptr, 0, &CEncoderInstance::ThreadMain, this, CREATE_SUSPENDED,
                                &m_threadId));
    if (!m_thread) {
        result = HRESULT_FROM_WIN32(GetLastError());
        m_output.Discard();
        m_writer.reset();
        m_running = false;
        return result;
    }
    ::SetThreadPriority(m_thread.get(), m_priority);
    ResumeThread(m_thread.get());
    return S_OK;
}

DWORD WINAPI CEncoderInstance::ThreadMain(void* self)
{
    static_cast<CEncoderInstance*>(self)->Run();
    return 0;
}

HRESULT CEncoderInstance::Stop()
{
    if (!m_running && !m_thread)
        return S_OK;
    m_stop = true;
    // From inside the run's own callbacks the run ends when they return.
    if (GetCurrentThreadId() == m_threadId)
        return S_OK;
    if (m_thread) {
        if (WaitForSingleObject(m_thread.get(), kStopWaitMs) != WAIT_OBJECT_0)
            return HRESULT_FROM_WIN32(WAIT_TIMEOUT);
        m_thread.reset();
    }
    return S_OK;
}

// The run, on the encoder's thread or inside the start call.
void CEncoderInstance::Run()
{
    Send(kEAEventStarted, 0, reinterpret_cast<INT_PTR>(m_output.GetPath().c_str()));
    bool sourceFailed = false;
    HRESULT result = Encode(sourceFailed);
    if (SUCCEEDED(result))
        result = m_writer->Finish(m_output);
    if (SUCCEEDED(result) && m_stop)
        result = E_ABORT;
    if (SUCCEEDED(result))
        result = m_output.Commit(m_target);
    else
        m_output.Discard();
    m_writer.reset();
    // A stopped run is no trouble to report.
    if (FAILED(result) && !m_stop)
        Send(kEAEventState, sourceFailed ? kEAStateSourceFailed : kEAStateEncoderFailed, 0);
    m_running = false;
    Send(kEAEventEnded, static_cast<UINT_PTR>(static_cast<ULONG>(result)), 0);
}

HRESULT CEncoderInstance::Encode(bool& sourceFailed)
{
    std::vector<BYTE> block(kBlockBytes);
    const size_t sampleBytes = static_cast<size_t>(m_format.channels) * (m_format.bits / 8);
    LONG time = 0;
    LONG bytes = 0;
    LONG flags = 0;
    LONG answer = m_first(block.data(), kBlockBytes, &time, &bytes, &flags, m_user);
    bool flowing = false;
    int blocks = 0;
    int empty = 0;
    for (;;) {
        if (m_stop)
            return E_ABORT;
        if (answer != 0) {
            sourceFailed = true;
            return FAILED(answer) ? answer : E_FAIL;
        }
        if (bytes < 0 || bytes > kBlockBytes || bytes % sampleBytes != 0) {
            sourceFailed = true;
            return E_UNEXPECTED;
        }
        if (bytes > 0) {
            if (!flowing) {
                flowing = true;
                Send(kEAEventAudioFlowing, 0, 0);
            }
            const HRESULT written =
                m_writer->Encode(m_output, block.data(), static_cast<size_t>(bytes));
            if (FAILED(written))
                return written;
            empty = 0;
            if (++blocks % kBlocksPerProgress == 0)
                Send(kEAEventProgress, 0, 0);
        } else if (++empty > kMaxEmptyBlocks) {
            sourceFailed = true;
            return E_FAIL;
        }
        if (flags & kEASampleLast)
            break;
        answer = m_next(block.data(), &time, &bytes, &flags, m_user);
    }
    Send(kEAEventProgress, 0, 0);
    return S_OK;
}

} // namespace ea
