#include "app/HurlAction.h"

#include "app/App.h"
#include "app/NameServer.h"
#include "common/Packer.h"
#include "common/RedirectPage.h"
#include "kits/http/HttpGet.h"
#include "sdk/PlayerObject.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr char kRedirectHeader[] = "wkredirect";
constexpr char kActionHeader[] = "wkaction";
constexpr char kAcceptHeader[] = "Accept: text/html";
constexpr char kFileScheme[] = "file://";
// A service's answer is outside input: an address longer than a path of
// the browser's cannot be a real one.
constexpr size_t kMaxRedirectLength = 2048;

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    const size_t length = std::strlen(prefix);
    return text.size() >= length && _strnicmp(text.c_str(), prefix, length) == 0;
}

// The value of a "Name: value" line: from the second character after the
// name (the colon and one blank are skipped).
std::string HeaderValueAfter(const std::string& line, size_t nameEnd)
{
    const size_t start = nameEnd + 2;
    if (start >= line.size())
        return std::string();
    std::string value = line.substr(start);
    const size_t lineFeed = value.find('\n');
    if (lineFeed != std::string::npos)
        value.erase(lineFeed);
    while (!value.empty() && (value.back() == '\r' || value.back() == ' '))
        value.pop_back();
    return value;
}

} // namespace

bool IsWebAddress(const char* url)
{
    return url && (_strnicmp(url, "http://", 7) == 0 || _strnicmp(url, "https://", 8) == 0) &&
           url[std::strcspn(url, ":") + 3] != '\0';
}

CDynString EncodeHurlParams(const CDynString& params)
{
    if (params.IsEmpty())
        return CDynString();
    ComPtr<CPacker> packer = MakePacker();
    if (!packer || packer->PutRaw(params.GetText(), static_cast<size_t>(params.GetLength())) == 0 ||
        !packer->MakeText())
        return CDynString();
    CDynString text;
    const int length = static_cast<int>(packer->GetTextLength());
    char* buffer = text.GetBuffer(length);
    std::memcpy(buffer, packer->GetText(), static_cast<size_t>(length));
    text.ReleaseBuffer(length);
    return text;
}

ComPtr<CHurlAction> MakeHurlAction()
{
    IHurlAction* action = nullptr;
    if (FAILED(
            CreateUnknownObjectAs<CHurlAction>(IID_IHurlAction, reinterpret_cast<void**>(&action))))
        return nullptr;
    return ComPtr<CHurlAction>(static_cast<CHurlAction*>(action));
}

CHurlAction::~CHurlAction()
{
    SetNavigator(nullptr);
    SetCompletionSink(nullptr);
}

HRESULT CHurlAction::NonDelegatingQueryInterface(REFIID iid, void** out)
{
    if (GuidEquals(iid, IID_IHurlAction))
        return HandOut(static_cast<IHurlAction*>(this), out);
    return CUnknownBase::NonDelegatingQueryInterface(iid, out);
}

HRESULT CHurlAction::AddParam(const char* key, const char* value)
{
    if (!key || !*key)
        return E_FAIL;
    if (!m_params.IsEmpty())
        m_params += '|';
    m_params += key;
    m_params += '=';
    if (value)
        m_params += value;
    return S_OK;
}

HRESULT CHurlAction::AddNumberParam(const char* key, unsigned long number)
{
    char text[16] = {};
    std::snprintf(text, sizeof text, "%lu", number);
    return AddParam(key, text);
}

HRESULT CHurlAction::SetBaseURL(const char* url)
{
    m_baseUrl = url;
    return S_OK;
}

HRESULT CHurlAction::GetURL(const char** url)
{
    if (!url)
        return E_POINTER;
    *url = m_url.GetText();
    return S_OK;
}

HRESULT CHurlAction::Reset()
{
    AddRef();
    m_reset = true;
    m_redirect.Empty();
    m_params.Empty();
    m_actionWord.Empty();
    Release();
    return S_OK;
}

HRESULT CHurlAction::SetCompletionSink(IHurlCompletionSink* sink)
{
    if (sink)
        sink->AddRef();
    if (m_sink)
        m_sink->Release();
    m_sink = sink;
    return S_OK;
}

void CHurlAction::SetNavigator(IHyperlinkNavigator* navigator)
{
    if (navigator)
        navigator->AddRef();
    if (m_navigator)
        m_navigator->Release();
    m_navigator = navigator;
}

HRESULT CHurlAction::OnComplete(HRESULT result)
{
    if (m_sink)
        m_sink->OnActionComplete(result);
    return S_OK;
}

BOOL CHurlAction::OpenInBrowser(const char* url, const char* /*actionWord*/)
{
    if (!IsWebAddress(url) || !m_navigator)
        return FALSE;
    CDynString page;
    if (FAILED(WriteRedirectPage(url, page)))
        return FALSE;
    const CDynString pageUrl = CDynString(kFileScheme) + page;
    return m_navigator->Navigate(pageUrl.GetText(), kDefaultBrowserTarget) == S_OK;
}

void CHurlAction::BuildURL()
{
    m_url = m_baseUrl;
    if (m_params.IsEmpty())
        return;
    m_url += '?';
    m_url += EncodeHurlParams(m_params);
}

HRESULT CHurlAction::Execute()
{
    // The completion sink may drop the last other reference.
    AddRef();
    if (m_actionWord.IsEmpty())
        m_actionWord = kActionBrowser;
    m_redirect.Empty();
    m_url.Empty();
    m_reset = false;
    PrepareParams();
    BuildURL();
    if (_stricmp(m_actionWord.GetText(), kActionLookup) != 0) {
        m_redirect = m_url;
        OnDone();
    } else {
        FetchRedirect();
        OnDone();
    }
    m_url.Empty();
    m_params.Empty();
    Release();
    return S_OK;
}

void CHurlAction::FetchRedirect()
{
    http::HttpRequest request;
    request.url = m_url.GetText();
    request.headers.resize(1);
    request.headers[0].assign(kAcceptHeader);
    const ProxySettings proxy = CApp::GetStoredProxy();
    request.proxy.use = proxy.use;
    request.proxy.host = proxy.host;
    request.proxy.port = proxy.port;
    request.connectTimeoutMs = m_timeouts.connectMs;
    request.sendTimeoutMs = m_timeouts.connectMs;
    request.receiveTimeoutMs = m_timeouts.receiveMs;
    request.totalTimeoutMs = m_timeouts.totalMs;
    request.checkHost = [](const std::string&) { return IsNameServerReachable(); };
    http::HttpResponse response;
    if (http::HttpGet(request, response) != http::HttpError::kNone)
        return;
    TakeResponseHeaders(response.headerLines);
}

void CHurlAction::TakeResponseHeaders(const std::vector<std::string>& lines)
{
    bool haveRedirect = false;
    for (const std::string& line : lines) {
        if (!haveRedirect) {
            std::string lower = line;
            CharLowerBuffA(lower.data(), static_cast<DWORD>(lower.size()));
            const size_t at = lower.find(kRedirectHeader);
            if (at != std::string::npos) {
                const std::string value = HeaderValueAfter(line, at + std::strlen(kRedirectHeader));
                if (value.size() <= kMaxRedirectLength)
                    m_redirect = value.c_str();
                haveRedirect = true;
                continue;
            }
        }
        if (StartsWithNoCase(line, kActionHeader)) {
            const size_t colon = line.find(':');
            const size_t begin = line.find_first_not_of(" \t", colon + 1);
            if (colon != std::string::npos && begin != std::string::npos)
                m_actionWord =
                    line.substr(begin, line.find_last_not_of(" \t\r\n") - begin + 1).c_str();
        }
    }
}

void CHurlAction::OnDone()
{
    if (m_actionWord.IsEmpty())
        m_actionWord = kActionBrowser;
    HRESULT result = S_OK;
    // The target may come from a service's answer: only a web address is
    // opened, whatever the server says.
    if (m_redirect.IsEmpty() || !IsWebAddress(m_redirect.GetText()))
        result = kHurlErrNoRedirect;
    else if (!OpenInBrowser(m_redirect.GetText(), m_actionWord.GetText()))
        result = kHurlErrNotOpened;
    OnComplete(result);
    Reset();
}
