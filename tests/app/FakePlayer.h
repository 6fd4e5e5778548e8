// A player object of the test's own, standing where the playback
// component's would: its navigator hands pages to the real browser
// (through the shell), its error service records what it is told and passes
// it to the advised sinks, and it has texts for a few player codes.
#pragma once

#include "common/Buffer.h"
#include "common/Unknown.h"
#include "sdk/PlayerObject.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace apptest {

class FakePlayer final : public IHyperlinkNavigator,
                         public IErrorReporting,
                         public IPlayerErrorControl,
                         public IPlayerControl
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        *out = nullptr;
        if (GuidEquals(iid, IID_IUnknown) || GuidEquals(iid, IID_IHyperlinkNavigator))
            *out = static_cast<IHyperlinkNavigator*>(this);
        else if (GuidEquals(iid, IID_IErrorReporting))
            *out = static_cast<IErrorReporting*>(this);
        else if (GuidEquals(iid, IID_IPlayerErrorControl))
            *out = static_cast<IPlayerErrorControl*>(this);
        else if (GuidEquals(iid, IID_IPlayerControl) && offerControl)
            *out = static_cast<IPlayerControl*>(this);
        if (!*out)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    // Lives as long as the test; the count shows what is still held.
    ULONG STDMETHODCALLTYPE AddRef() override
    {
        return static_cast<ULONG>(InterlockedIncrement(&count));
    }
    ULONG STDMETHODCALLTYPE Release() override
    {
        return static_cast<ULONG>(InterlockedDecrement(&count));
    }

    HRESULT STDMETHODCALLTYPE Navigate(const char* url, const char* target) override
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            navigated.emplace_back(url ? url : "", target ? target : "");
        }
        if (!openInBrowser)
            return S_OK;
        // Wine's browser launcher takes web and file addresses alike (the
        // test prefix has no HTML engine of its own to open a page with).
        std::string command = "winebrowser.exe \"" + std::string(url) + "\"";
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process))
            return E_FAIL;
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Report(DWORD severity, HRESULT code, DWORD userCode,
                                     const char* extraText, IUnknown*) override
    {
        std::vector<IErrorSink*> sinks;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            reported.emplace_back(severity, code);
            sinks = m_sinks;
        }
        for (IErrorSink* sink : sinks)
            sink->ErrorOccurred(FALSE, code, userCode, extraText, nullptr);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetErrorText(HRESULT code, IBuffer** text) override
    {
        *text = nullptr;
        const auto found = texts.find(code);
        if (found == texts.end())
            return E_FAIL;
        return CreateBufferFromText(found->second.c_str(), found->second.size() + 1, text);
    }
    HRESULT STDMETHODCALLTYPE AdviseSink(IErrorSink* sink) override
    {
        sink->AddRef();
        std::lock_guard<std::mutex> lock(m_lock);
        m_sinks.push_back(sink);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UnadviseSink(IErrorSink* sink) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (auto it = m_sinks.begin(); it != m_sinks.end(); ++it) {
            if (*it == sink) {
                (*it)->Release();
                m_sinks.erase(it);
                break;
            }
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE OpenUrl(const char* url) override
    {
        played.push_back(url ? url : "");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Start() override
    {
        ++started;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCurrentSource(IBuffer** url) override
    {
        *url = nullptr;
        return source.empty() ? E_FAIL
                              : CreateBufferFromText(source.c_str(), source.size() + 1, url);
    }

    std::vector<std::pair<std::string, std::string>> Navigated()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return navigated;
    }
    std::vector<std::pair<DWORD, HRESULT>> Reported()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return reported;
    }

    LONG count = 0;
    bool openInBrowser = true;
    bool offerControl = true;
    std::map<HRESULT, std::string> texts;
    std::string source;
    std::vector<std::string> played;
    int started = 0;
    std::vector<std::pair<std::string, std::string>> navigated;
    std::vector<std::pair<DWORD, HRESULT>> reported;

private:
    std::mutex m_lock;
    std::vector<IErrorSink*> m_sinks;
};

// Installs a fake player in g_app for the life of a test.
class PlayerScope
{
public:
    explicit PlayerScope(FakePlayer& player);
    ~PlayerScope();
    PlayerScope(const PlayerScope&) = delete;
    PlayerScope& operator=(const PlayerScope&) = delete;
};

} // namespace apptest
