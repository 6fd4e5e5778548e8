#include "components/zpasdk/Player.h"
#include "components/zpasdk/PlayerObject.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "common/BoundedCopy.h"
#include "components/zpasdk/Decoders.h"
#include "components/zpasdk/LocalUrl.h"
#include "components/zpasdk/StopSignal.h"

namespace {

// Opening a recording that has not written its first bytes yet waits this
// long at most, on the caller's thread.
constexpr DWORD kOpenFollowWaitMs = 2000;
constexpr DWORD kFollowPollMs = 50;
// Deleting a player waits this long at most for its sessions to end.
constexpr DWORD kShutdownWaitMs = 3000;
constexpr DWORD kMaxVolume = 100;

// Waits a little for a recording's first bytes while its file is opened.
class COpenWaiter final : public IFollowWaiter
{
public:
    bool WaitForData() override
    {
        if (GetTickCount() - m_start >= kOpenFollowWaitMs)
            return false;
        Sleep(kFollowPollMs);
        return true;
    }
    void DataArrived() override {}

private:
    const DWORD m_start = GetTickCount();
};

// Holds a followed file between its opening and its session, which reads
// it: no read happens then, and none would wait.
class CParkedWaiter final : public IFollowWaiter
{
public:
    bool WaitForData() override { return false; }
    void DataArrived() override {}
};
CParkedWaiter g_parked;

} // namespace

CPlayer::CPlayer() : m_events(std::make_shared<CPlayerEvents>()) {}

// Sessions still running hold what they need themselves.
CPlayer::~CPlayer() = default;

HRESULT CPlayer::Init(DWORD flags)
{
    // No flags are defined: a caller that sets one expects something this
    // player does not do.
    return flags == 0 ? S_OK : E_INVALIDARG;
}

void CPlayer::RetireSessionLocked()
{
    // Sessions that have ended need no keeping.
    std::erase_if(m_retired, [](const std::shared_ptr<CPlaybackSession>& session) {
        return !session->IsLive() && session->Join(0);
    });
    if (!m_session)
        return;
    m_session->RequestStop();
    m_retired.push_back(std::move(m_session));
}

HRESULT CPlayer::OpenDecoderLocked()
{
    m_decoder.reset();
    m_startFrame = 0;
    auto source = std::make_unique<CFileSource>();
    HRESULT result = source->Open(m_path);
    if (FAILED(result))
        return result;
    CFileSource* file = source.get();
    COpenWaiter waiter;
    if (file->IsBeingWritten())
        file->Follow(&waiter);
    std::unique_ptr<CDecoder> decoder;
    result = OpenDecoder(std::move(source), decoder);
    if (FAILED(result))
        return result;
    if (file->IsFollowing())
        file->Follow(&g_parked);
    m_decoder = std::move(decoder);
    return S_OK;
}

HRESULT CPlayer::OpenPresentationLocked()
{
    auto document = std::make_shared<PresentationDocument>();
    const HRESULT result = LoadPresentation(m_path, *document);
    if (FAILED(result))
        return result;
    MediaInfo& info = m_events->info;
    info = MediaInfo{};
    CopyTextCut(info.location, sizeof(info.location), m_path.c_str());
    CopyTextCut(info.title, sizeof(info.title), document->title.c_str());
    info.lengthMs = document->durationMs == kPresentationIndefinite
                        ? 0
                        : static_cast<LONG>(std::min<DWORD>(document->durationMs, LONG_MAX));
    m_presentation = std::make_shared<CPresentation>(m_events, std::move(document));
    m_mediaInfoPending = true;
    return S_OK;
}

HRESULT CPlayer::OpenUrl(const char* url)
{
    std::string path;
    HRESULT result = PathFromUrl(url, path);
    std::lock_guard<std::mutex> hold(m_lock);
    RetireSessionLocked();
    if (m_presentation) {
        m_presentation->Stop();
        m_presentation.reset();
    }
    m_decoder.reset();
    m_mediaInfoPending = false;
    m_path.clear();
    if (FAILED(result))
        return result;
    m_path = path;
    if (IsPresentationFile(m_path)) {
        result = OpenPresentationLocked();
        if (FAILED(result))
            m_path.clear();
        return result;
    }
    result = OpenDecoderLocked();
    if (FAILED(result)) {
        m_path.clear();
        return result;
    }
    MediaInfo& info = m_events->info;
    info = MediaInfo{};
    CopyTextCut(info.location, sizeof(info.location), m_path.c_str());
    m_decoder->Describe(info);
    info.sampleRate = static_cast<LONG>(m_decoder->Format().sampleRate);
    info.lengthMs = static_cast<LONG>(
        std::min<uint64_t>(m_decoder->FramesToMs(m_decoder->LengthFrames()), LONG_MAX));
    info.fileSize = static_cast<LONG>(std::min<int64_t>(m_decoder->Source().Size(), LONG_MAX));
    m_mediaInfoPending = true;
    return S_OK;
}

HRESULT CPlayer::Begin()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_presentation)
        return m_presentation->Begin(std::exchange(m_mediaInfoPending, false), m_events->info);
    if (HasLiveSessionLocked()) {
        m_session->RequestResume();
        return S_OK;
    }
    if (!m_decoder) {
        // Played to its end or stopped: it starts again.
        if (m_path.empty())
            return kPlayErrNoFile;
        const HRESULT reopened = OpenDecoderLocked();
        if (FAILED(reopened))
            return reopened;
    }
    RetireSessionLocked();
    auto session = std::make_shared<CPlaybackSession>(m_events, std::move(m_decoder), m_startFrame,
                                                      m_mediaInfoPending);
    m_mediaInfoPending = false;
    m_startFrame = 0;
    const HRESULT started = session->Start();
    if (FAILED(started))
        return started;
    m_session = std::move(session);
    return S_OK;
}

HRESULT CPlayer::Stop()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_presentation)
        return m_presentation->Stop();
    if (HasLiveSessionLocked()) {
        // From inside an event of the session itself, the sound stops as soon
        // as the callback returns; nobody may wait on the session for that.
        const bool fromSession = m_session->IsOwnThread();
        RetireSessionLocked();
        if (fromSession)
            SignalPlayerStopped();
        return S_OK;
    }
    SignalPlayerStopped();
    return S_OK;
}

HRESULT CPlayer::Seek(DWORD ms)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_presentation)
        return m_presentation->Seek(ms);
    if (HasLiveSessionLocked())
        return m_session->RequestSeek(ms);
    if (!m_decoder) {
        if (m_path.empty())
            return kPlayErrNoFile;
        const HRESULT reopened = OpenDecoderLocked();
        if (FAILED(reopened))
            return reopened;
    }
    if (!m_decoder->CanSeek())
        return kPlayErrNotSeekable;
    const uint64_t frame = std::min(m_decoder->MsToFrames(ms), m_decoder->LengthFrames());
    const HRESULT result = m_decoder->Seek(frame);
    if (FAILED(result))
        return result;
    m_startFrame = frame;
    return S_OK;
}

HRESULT CPlayer::Pause()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_presentation)
        return m_presentation->Pause();
    if (!HasLiveSessionLocked())
        return S_FALSE;
    m_session->RequestPause();
    return S_OK;
}

HRESULT CPlayer::SetVolume(DWORD percent)
{
    m_events->volume = std::min(percent, kMaxVolume);
    return S_OK;
}

HRESULT CPlayer::SetEventSink(PlayEventCallback callback, void* context)
{
    // Not under the lock: the change may wait for a callback that calls the player.
    m_events->SetSink(callback, context);
    return S_OK;
}

HRESULT CPlayer::SetPresentationProperties(DWORD properties, DWORD flags)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_presentationProperties = properties;
    m_presentationFlags = flags;
    return S_OK;
}

HRESULT CPlayer::GetPlayerObject(IUnknown** object, PlayerHandle self)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_object) {
        IUnknown* created = nullptr;
        const HRESULT result = CreatePlayerObject(self, &created);
        if (FAILED(result))
            return result;
        m_object.reset(created);
    }
    m_object->AddRef();
    *object = m_object.get();
    return S_OK;
}

HRESULT CPlayer::SetUpgrade(IUnknown* updateEngine)
{
    if (updateEngine)
        updateEngine->AddRef();
    ComPtr<IUnknown> previous;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        previous = std::move(m_updateEngine);
        m_updateEngine.reset(updateEngine);
    }
    return S_OK;
}

WORD CPlayer::GetPeak()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return HasLiveSessionLocked() ? m_session->Peak() : 0;
}

bool CPlayer::IsDone()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_presentation)
        return !m_presentation->IsLive();
    return !HasLiveSessionLocked() && !m_decoder;
}

bool CPlayer::IsPlaying()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_presentation)
        return m_presentation->IsLive();
    return HasLiveSessionLocked();
}

HRESULT CPlayer::GetDuration(DWORD* ms)
{
    if (!ms)
        return E_POINTER;
    *ms = 0;
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_presentation)
        *ms = m_presentation->DurationMs();
    else if (m_decoder)
        *ms = static_cast<DWORD>(m_decoder->FramesToMs(m_decoder->LengthFrames()));
    else if (m_session)
        *ms = m_session->DurationMs();
    else if (!m_path.empty())
        *ms = static_cast<DWORD>(m_events->info.lengthMs);
    else
        return kPlayErrNoFile;
    return S_OK;
}

void CPlayer::Shutdown()
{
    std::vector<std::shared_ptr<CPlaybackSession>> sessions;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        RetireSessionLocked();
        sessions.swap(m_retired);
        if (m_presentation) {
            m_presentation->Stop();
            m_presentation.reset();
        }
        m_decoder.reset();
        m_path.clear();
    }
    // Waited for without the lock: a session's last callback may call the player.
    const DWORD start = GetTickCount();
    for (const auto& session : sessions) {
        const DWORD spent = GetTickCount() - start;
        session->Join(spent < kShutdownWaitMs ? kShutdownWaitMs - spent : 0);
    }
}
