// URL actions: reference-counted objects that collect key=value parameters,
// turn them into one address (base URL, "?", the parameters in base-41
// text) and open it in the browser through the player's hyperlink
// navigator, or first ask the service over HTTP where to go.
//
// An action runs on the thread that executes it and blocks that thread for
// the whole HTTP exchange; it takes no lock, so one action is used by one
// thread at a time.
#pragma once

#include "common/DynString.h"
#include "common/Unknown.h"

#include <windows.h>

#include <string>
#include <vector>

struct IHyperlinkNavigator;

// {047F037A-6E78-445B-AFB8-FF08AF0D35DE}
inline constexpr GUID IID_IHurlAction = {
    0x047f037a, 0x6e78, 0x445b, {0xaf, 0xb8, 0xff, 0x08, 0xaf, 0x0d, 0x35, 0xde}};
// {6C30CFBC-1037-475D-9051-CFDC9A5AEC55}
inline constexpr GUID IID_IHurlCompletionSink = {
    0x6c30cfbc, 0x1037, 0x475d, {0x90, 0x51, 0xcf, 0xdc, 0x9a, 0x5a, 0xec, 0x55}};

// Results of an action.
// No address to go to: the GET failed, or its answer named none.
inline constexpr HRESULT kHurlErrNoRedirect = static_cast<HRESULT>(0x800400C0L);
// The browser did not open the page.
inline constexpr HRESULT kHurlErrNotOpened = static_cast<HRESULT>(0x800401CAL);
// The service has no address (components.ini, [services]).
inline constexpr HRESULT kHurlErrNotSetUp = static_cast<HRESULT>(0x800404EDL);

// The action words.
inline constexpr char kActionBrowser[] = "browser";
inline constexpr char kActionLookup[] = "lookupURL";
inline constexpr char kActionPlay[] = "play";

struct IHurlCompletionSink : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE OnActionComplete(HRESULT result) = 0;
};

struct IHurlAction : public IUnknown
{
    // E_FAIL for a null or empty key; a null value leaves "key=" alone.
    virtual HRESULT STDMETHODCALLTYPE AddParam(const char* key, const char* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddNumberParam(const char* key, unsigned long number) = 0;
    // Builds the address and goes there; the outcome reaches the
    // completion sink. Returns 0.
    virtual HRESULT STDMETHODCALLTYPE Execute() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetBaseURL(const char* url) = 0;
    // The address last built (the action's own text).
    virtual HRESULT STDMETHODCALLTYPE GetURL(const char** url) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCompletionSink(IHurlCompletionSink* sink) = 0;
    // Adds the parameters of the action's kind.
    virtual HRESULT STDMETHODCALLTYPE PrepareParams() = 0;
    virtual HRESULT STDMETHODCALLTYPE OnComplete(HRESULT result) = 0;
    // True when the page was opened.
    virtual BOOL STDMETHODCALLTYPE OpenInBrowser(const char* url, const char* actionWord) = 0;
};

// Time-outs of the GET that asks a service where to go.
struct HurlTimeouts
{
    DWORD connectMs = 10000;
    DWORD receiveMs = 15000;
    DWORD totalMs = 30000;
};

class CHurlAction : public CUnknownImpl<IHurlAction>
{
public:
    CHurlAction() = default;
    ~CHurlAction() override;

    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override;

    HRESULT STDMETHODCALLTYPE AddParam(const char* key, const char* value) override;
    HRESULT STDMETHODCALLTYPE AddNumberParam(const char* key, unsigned long number) override;
    HRESULT STDMETHODCALLTYPE Execute() override;
    HRESULT STDMETHODCALLTYPE SetBaseURL(const char* url) override;
    HRESULT STDMETHODCALLTYPE GetURL(const char** url) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE SetCompletionSink(IHurlCompletionSink* sink) override;
    HRESULT STDMETHODCALLTYPE PrepareParams() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnComplete(HRESULT result) override;
    BOOL STDMETHODCALLTYPE OpenInBrowser(const char* url, const char* actionWord) override;

    void SetNavigator(IHyperlinkNavigator* navigator);
    void SetTimeouts(const HurlTimeouts& timeouts) { m_timeouts = timeouts; }

    // What a service's answer says: "wkredirect" gives the address to go
    // to, "wkaction" the action word.
    void TakeResponseHeaders(const std::vector<std::string>& lines);
    // Goes to the redirect target (or says why not), then resets.
    void OnDone();

    const CDynString& GetParamText() const { return m_params; }
    const CDynString& GetBaseURL() const { return m_baseUrl; }
    const CDynString& GetActionWord() const { return m_actionWord; }
    void SetActionWord(const char* word) { m_actionWord = word; }
    bool WasReset() const { return m_reset; }

protected:
    // The base URL and the parameter text as the action's address.
    void BuildURL();
    void FetchRedirect();
    IHyperlinkNavigator* GetNavigator() const { return m_navigator; }

private:
    CDynString m_params;
    CDynString m_baseUrl;
    CDynString m_url;
    CDynString m_redirect;
    CDynString m_actionWord;
    IHyperlinkNavigator* m_navigator = nullptr;
    IHurlCompletionSink* m_sink = nullptr;
    HurlTimeouts m_timeouts;
    bool m_reset = false;
};

// Whether an address is one that the program opens: http or https.
bool IsWebAddress(const char* url);

// The parameter text in its base-41 form: the bytes padded with zeros to a
// multiple of 4, every 4 of them (big-endian) as 6 characters.
CDynString EncodeHurlParams(const CDynString& params);

// A new plain action with one reference; null when out of memory.
ComPtr<CHurlAction> MakeHurlAction();
