// CCDInfoClient: drives the CD-information look-up DLL for the look-up
// thread and keeps the names it reports until the library stores them.
// Settings come on the UI thread; SetTOC, Lookup, the callbacks and the
// result getters run on the look-up thread, one look-up at a time.
#pragma once

#include "common/UniqueRegKey.h"
#include "common/Unknown.h"
#include "library/CDInfoSource.h"
#include "sdk/CdInfo.h"
#include "sdk/NetDetect.h"

#include <array>
#include <atomic>
#include <functional>
#include <string>

class CCDInfoClient final : public ICDInfoCallback, public ICDInfoSource
{
public:
    // With one reference; the DLL named for searchEngine in the registry,
    // else zcdinfo.dll of the component folder. Null when out of memory.
    static CCDInfoClient* Create(const char* searchEngine = nullptr);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE OnTrackName(LONG number, const char* text) override;
    HRESULT STDMETHODCALLTYPE OnGenre(const char* text) override;
    HRESULT STDMETHODCALLTYPE OnArtistAndTitle(const char* text) override;
    HRESULT STDMETHODCALLTYPE OnSendTOC() override;
    HRESULT STDMETHODCALLTYPE QueryAbort() override;

    // Passed straight to the engine; nothing happens without one.
    void SetEmailAddress(const char* address);
    void SetProxyHost(const char* host);
    void SetProxyPort(USHORT port);
    void SetUseProxy(bool use);
    void SetParentWindow(HWND window);

    // What QueryAbort asks: the program's closing flag. Set once, before the
    // first look-up.
    void SetAbortCheck(std::function<bool()> shouldAbort);

    // The table-of-contents text of the disc to look up (up to 2000 characters).
    void SetTOC(const char* toc);
    // The engine's result; kCdInfoOffline when a connection is required and
    // there is none, OLE_E_BLANK without an engine.
    HRESULT Lookup(bool connectionRequired);

    // The results of the last Lookup.
    CDynString GetDiscTitle() override;
    CDynString GetDiscArtist() override;
    CDynString GetDiscGenre() override;
    int GetTrackCount() override;
    CDynString GetTrackName(int number) override; // from 1

    // The engine's own settings dialog; false without an engine.
    bool RunEngineAction();

    void RefreshConnectionState();
    bool IsConnected();
    bool IsAvailable() const { return m_engine != nullptr; }
    // Asks the user whether to go on when offline (unless connectionRequired);
    // kCdInfoOffline when the answer is No, else the Lookup result.
    HRESULT ConfirmOffline(bool connectionRequired);

private:
    explicit CCDInfoClient(const char* searchEngine);
    ~CCDInfoClient() override;
    void LoadEngine(const char* searchEngine);
    void ClearResults();

    std::atomic<LONG> m_count{0};
    // Each object is released before its DLL is freed.
    UniqueModule m_engineModule;
    UniqueModule m_netDetectModule;
    ComPtr<ICDInfoEngine> m_engine;
    ComPtr<INetDetect> m_netDetect;
    bool m_connected = false;
    std::function<bool()> m_shouldAbort;

    std::string m_title;
    std::string m_artist;
    std::string m_genre;
    // Index = track number - 1, so that track 99 has its place too.
    std::array<std::string, 99> m_trackNames;
    int m_trackCount = 0;
    std::string m_toc;
};
