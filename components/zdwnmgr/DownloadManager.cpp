// The download manager's object. This build reads packages; downloading is
// not part of it yet, so the settings below are only kept.
#include "components/zdwnmgr/PackageReader.h"

#include "common/PluginDll.h"
#include "common/Unknown.h"
#include "sdk/DownloadManager.h"

#include <string>
#include <type_traits>

namespace {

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

    void FinalRelease() override { m_sink.reset(); }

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
        m_useProxy = use != FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetProxyHost(const char* host) override
    {
        return Keep(m_proxyHost, host);
    }
    HRESULT STDMETHODCALLTYPE SetProxyPort(WORD port) override
    {
        m_proxyPort = port;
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

private:
    static HRESULT Keep(std::string& setting, const char* value)
    {
        setting = value ? value : "";
        return S_OK;
    }

    ComPtr<IPackageSink> m_sink;
    HWND m_owner = nullptr;
    std::string m_downloadFolder;
    std::string m_targetFolder;
    bool m_useProxy = false;
    std::string m_proxyHost;
    WORD m_proxyPort = 0;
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
    if (reason == DLL_PROCESS_ATTACH)
        DisableThreadLibraryCalls(instance);
    return TRUE;
}
