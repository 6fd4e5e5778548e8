// The download manager's object: it reads packages, and downloads what a
// package description names on a thread of its own. Its operations are
// called on one thread, the one whose windows receive the notifications.
#include "components/inicore/ComponentsIni.h"
#include "components/zdwnmgr/DownloadSetup.h"
#include "components/zdwnmgr/PackageReader.h"
#include "components/zdwnmgr/StatusTexts.h"

#include "common/ComResult.h"
#include "common/PluginDll.h"
#include "common/Unknown.h"
#include "kits/toolkit/UniqueHandle.h"
#include "sdk/DownloadManager.h"

#include <memory>
#include <string>
#include <type_traits>

namespace {

// How long a released manager waits for its download to stop.
constexpr DWORD kStopWaitMs = 10000;

// Waits for the thread while serving the messages that it sends to this
// thread's windows, so that neither waits for the other.
void WaitServingSentMessages(HANDLE thread, DWORD timeoutMs)
{
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        const ULONGLONG elapsed = GetTickCount64() - start;
        if (elapsed >= timeoutMs)
            return;
        const DWORD woke = MsgWaitForMultipleObjects(
            1, &thread, FALSE, static_cast<DWORD>(timeoutMs - elapsed), QS_SENDMESSAGE);
        if (woke != WAIT_OBJECT_0 + 1)
            return;
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

class CDownloadManager final : public CUnknownImpl<IDownloadManager>
{
public:
    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (GuidEquals(iid, IID_IDownloadManager))
            return HandOut(static_cast<IDownloadManager*>(this), out);
        return CUnknownBase::NonDelegatingQueryInterface(iid, out);
    }

    void FinalRelease() override
    {
        StopDownload();
        m_sink.reset();
    }

    HRESULT STDMETHODCALLTYPE Init(IUnknown* callbacks) override
    {
        IPackageSink* sink = nullptr;
        if (callbacks &&
            FAILED(callbacks->QueryInterface(IID_IPackageSink, reinterpret_cast<void**>(&sink))))
            sink = nullptr;
        m_sink.reset(sink);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetOwnerWindow(HWND owner) override
    {
        m_owner = owner;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetDownloadFolder(const char* folder) override
    {
        return Keep(m_downloadFolder, folder);
    }
    HRESULT STDMETHODCALLTYPE SetTargetFolder(const char* folder) override
    {
        return Keep(m_targetFolder, folder);
    }
    HRESULT STDMETHODCALLTYPE SetUseProxy(BOOL use) override
    {
        m_settings.proxy.use = use != FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetProxyHost(const char* host) override
    {
        return Keep(m_settings.proxy.host, host);
    }
    HRESULT STDMETHODCALLTYPE SetProxyPort(WORD port) override
    {
        m_settings.proxy.port = port;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetClientId(const char* clientId) override
    {
        return Keep(m_clientId, clientId);
    }
    HRESULT STDMETHODCALLTYPE SetClientVersion(const char* version) override
    {
        return Keep(m_clientVersion, version);
    }
    HRESULT STDMETHODCALLTYPE SetDistributionCode(const char* code) override
    {
        return Keep(m_distributionCode, code);
    }

    HRESULT STDMETHODCALLTYPE ProcessPackage(const char* path) override
    {
        PackageContents contents;
        const HRESULT read = ReadPackageFile(path, contents);
        if (read != S_OK)
            return read;
        if (!m_sink)
            return kPackageErrNoSink;
        // Held for the run: a sink may call Init and drop the manager's own.
        ComPtr<IPackageSink> sink(m_sink.get());
        sink->AddRef();
        const std::string& playlist = contents.PlaylistName();
        for (const PackageTrackEntry& track : contents.tracks) {
            sink->OnTrack(contents.listId, track.trackId, playlist.c_str(), track.title.c_str(),
                          track.album.c_str(), track.artist.c_str(), track.genre.c_str(),
                          track.format.c_str(), track.file.c_str(), track.quality.c_str(),
                          track.durationSeconds, track.size, track.channels);
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE StartPackageDownload(const char* packagePath,
                                                   const char* folder) override
    {
        if (IsDownloading()) {
            NotifyFailure(status_text::kBusy);
            return kDownloadErrBusy;
        }
        auto job = std::make_shared<DownloadJob>();
        std::string failure;
        const HRESULT prepared = PrepareDownload(m_settings, packagePath, folder, *job, failure);
        if (prepared != S_OK) {
            NotifyFailure(failure);
            return prepared;
        }
        HANDLE thread = StartDownloadThread(job);
        if (!thread)
            return LastErrorResult();
        m_thread.reset(thread);
        m_job = std::move(job);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE RegisterNotification(DWORD kind, HWND window, UINT message,
                                                   LPARAM lParam) override
    {
        DownloadNotice* notice = kind == kDownloadNotifyStatus ? &m_settings.status
                                 : kind == kDownloadNotifyDone ? &m_settings.done
                                                               : nullptr;
        if (!notice)
            return E_INVALIDARG;
        *notice = {window, window ? message : 0, lParam};
        return S_OK;
    }

private:
    bool IsDownloading() const
    {
        return m_thread && WaitForSingleObject(m_thread.get(), 0) == WAIT_TIMEOUT;
    }

    void NotifyFailure(const std::string& text) const
    {
        if (text.empty())
            return;
        DownloadJob told;
        told.status = m_settings.status;
        SendStatus(told, text);
    }

    void StopDownload()
    {
        if (m_job)
            m_job->cancelled = true;
        if (m_thread)
            WaitServingSentMessages(m_thread.get(), kStopWaitMs);
        m_thread.reset();
        m_job.reset();
    }

    static HRESULT Keep(std::string& setting, const char* value)
    {
        setting = value ? value : "";
        return S_OK;
    }

    ComPtr<IPackageSink> m_sink;
    HWND m_owner = nullptr;
    std::string m_downloadFolder;
    std::string m_targetFolder;
    DownloadSettings m_settings;
    UniqueKernelHandle m_thread;
    std::shared_ptr<DownloadJob> m_job;
    std::string m_clientId;
    std::string m_clientVersion;
    std::string m_distributionCode;
};

} // namespace

extern "C" int __cdecl CreateObject(IUnknown** object)
{
    static_assert(std::is_same_v<decltype(&CreateObject), PluginCreateObjectFunction>);
    return CreateUnknownObject<CDownloadManager>(nullptr, object);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
