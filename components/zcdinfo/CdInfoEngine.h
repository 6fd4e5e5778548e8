// The look-up engine that the program gets from CreateObject.
#pragma once

#include "components/zcdinfo/CddbServer.h"
#include "components/zcdinfo/DiscToc.h"
#include "common/Unknown.h"
#include "sdk/CdInfo.h"

#include <mutex>
#include <string>

// Holds the settings and the disc of one look-up engine, and runs the look-up on the thread that
// calls StartLookup. Setters and look-up meet only in the fields under m_lock: the setters store
// values, and Lookup takes copies when it needs them. A callback must be set before StartLookup,
// and the disc is handed over while OnSendTOC runs, not beforehand.
class CCDInfoEngine final : public CUnknownImpl<ICDInfoEngine>
{
public:
    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override;

    HRESULT STDMETHODCALLTYPE SetCallback(ICDInfoCallback* callback) override;
    HRESULT STDMETHODCALLTYPE StartLookup() override;
    HRESULT STDMETHODCALLTYPE SetEmailAddress(const char* address) override;
    HRESULT STDMETHODCALLTYPE SetProxyHost(const char* host) override;
    HRESULT STDMETHODCALLTYPE SetTrackCount(LONG count) override;
    HRESULT STDMETHODCALLTYPE SetTrackStart(LONG number, LONG minutes, LONG seconds,
                                            LONG frames) override;
    HRESULT STDMETHODCALLTYPE SetLeadOut(LONG minutes, LONG seconds, LONG frames) override;
    HRESULT STDMETHODCALLTYPE SetProxyPort(USHORT port) override;
    HRESULT STDMETHODCALLTYPE UseProxy(BYTE use) override;
    HRESULT STDMETHODCALLTYPE SetParentWindow(HWND window) override;
    HRESULT STDMETHODCALLTYPE RunCommand() override;

private:
    HRESULT Lookup(ICDInfoCallback& callback);
    CddbSettings CurrentSettings();

    // Guards everything below: settings may come from the UI thread while
    // the look-up thread runs.
    std::mutex m_lock;
    ICDInfoCallback* m_callback = nullptr; // not held: see SetCallback
    std::string m_email;
    http::HttpProxy m_proxy;
    HWND m_parent = nullptr;
    // Cleared at the start of a look-up and again by SetTrackCount, so it never mixes two discs.
    DiscToc m_toc;
};
