#include "app/BrowserIntegration.h"

#include <cstring>

namespace {

// The calling thread's DDE instance, its use count and the browser service
// that last answered.
struct DdeState
{
    DWORD instance = 0;
    int uses = 0;
    HSZ service = nullptr;
};
thread_local DdeState t_dde;

class StringHandle
{
public:
    StringHandle(const char* text)
        : m_handle(DdeCreateStringHandleA(t_dde.instance, text, CP_WINANSI))
    {}
    ~StringHandle()
    {
        if (m_handle)
            DdeFreeStringHandle(t_dde.instance, m_handle);
    }
    StringHandle(const StringHandle&) = delete;
    StringHandle& operator=(const StringHandle&) = delete;
    HSZ Get() const { return m_handle; }

private:
    HSZ m_handle;
};

void ForgetService()
{
    if (t_dde.service)
        DdeFreeStringHandle(t_dde.instance, t_dde.service);
    t_dde.service = nullptr;
}

HCONV ConnectToBrowser()
{
    if (!t_dde.service)
        return nullptr;
    StringHandle topic(kBrowserQueryTopic);
    return DdeConnect(t_dde.instance, t_dde.service, topic.Get(), nullptr);
}

// The text of the request for the item, or empty when none came.
std::string Request(HCONV conversation, const std::string& item)
{
    StringHandle itemHandle(item.c_str());
    DWORD result = 0;
    HDDEDATA data = DdeClientTransaction(nullptr, 0, conversation, itemHandle.Get(), CF_TEXT,
                                         XTYP_REQUEST, kBrowserQueryTimeoutMs, &result);
    if (!data)
        return std::string();
    std::string text;
    DWORD size = 0;
    if (const BYTE* bytes = DdeAccessData(data, &size)) {
        text.assign(reinterpret_cast<const char*>(bytes),
                    strnlen(reinterpret_cast<const char*>(bytes), size));
        DdeUnaccessData(data);
    }
    DdeFreeDataHandle(data);
    return text;
}

// The path with its file name as the directory search reports it.
std::string LongNameOf(const char* path)
{
    WIN32_FIND_DATAA found = {};
    HANDLE search = FindFirstFileA(path, &found);
    if (search == INVALID_HANDLE_VALUE)
        return std::string();
    FindClose(search);
    const char* slash = std::strrchr(path, '\\');
    if (slash && slash[1])
        return std::string(path, static_cast<size_t>(slash - path + 1)) + found.cFileName;
    return found.cFileName;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace

HDDEDATA CALLBACK DdeCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR)
{
    return nullptr;
}

int DDEStartup()
{
    if (t_dde.instance == 0) {
        DWORD instance = 0;
        if (DdeInitializeA(&instance, DdeCallback, APPCMD_CLIENTONLY | CBF_SKIP_ALLNOTIFICATIONS,
                           0) != DMLERR_NO_ERROR)
            return 0;
        t_dde.instance = instance;
    }
    ++t_dde.uses;
    return 1;
}

void DDEShutdown()
{
    if (t_dde.uses > 0)
        --t_dde.uses;
    if (t_dde.uses == 0 && t_dde.instance) {
        ForgetService();
        DdeUninitialize(t_dde.instance);
        t_dde.instance = 0;
    }
}

bool IsBrowserSetup()
{
    if (!DDEStartup())
        return false;
    bool found = t_dde.service != nullptr;
    if (!found) {
        StringHandle topic(kBrowserProbeTopic);
        for (const char* name : kBrowserServices) {
            t_dde.service = DdeCreateStringHandleA(t_dde.instance, name, CP_WINANSI);
            HCONV conversation = DdeConnect(t_dde.instance, t_dde.service, topic.Get(), nullptr);
            if (conversation) {
                DdeDisconnect(conversation);
                found = true;
                break;
            }
            ForgetService();
        }
    }
    DDEShutdown();
    return found;
}

bool BrowserFindURL(const char* localPath, std::string& url)
{
    if (!localPath || !DDEStartup())
        return false;
    bool found = false;
    if (IsBrowserSetup()) {
        HCONV conversation = ConnectToBrowser();
        if (!conversation) {
            ForgetService();
            if (IsBrowserSetup())
                conversation = ConnectToBrowser();
        }
        if (conversation) {
            std::string answer = Request(conversation, Quoted(localPath));
            if (answer.empty()) {
                const std::string longName = LongNameOf(localPath);
                if (!longName.empty())
                    answer = Request(conversation, Quoted(longName));
            }
            if (!answer.empty()) {
                if (answer.size() >= 2 && answer.front() == '"' && answer.back() == '"')
                    answer = answer.substr(1, answer.size() - 2);
                url = answer;
                found = true;
            }
            DdeDisconnect(conversation);
        }
    }
    DDEShutdown();
    return found;
}
