/*
 * Builds the one COM object behind a player's services: five interfaces that share an identity and
 * a reference count. Pages go to the browser command or the shell, errors are passed on to the
 * advised sinks, and registry questions are answered from a constant table. Playback calls go back
 * through the PA functions with the stored handle. CreatePlayerObject sets that handle before
 * anyone else can see the object, so it is read without the lock; the mutex guards the sink list
 * and the source text.
 */
#include "components/zpasdk/PlayerObject.h"

#include "common/Buffer.h"
#include "common/Unknown.h"
#include "sdk/PlayerObject.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

// ShellExecuteA reports success by a value above 32; values up to 32 are error codes.
constexpr INT_PTR kShellExecuteOk = 32;
constexpr DWORD kErrorTextSize = 512;

// The components the registry lists: this one.
struct Component
{
    const char* name;
    const char* label;
    const char* version;
    const char* needs; // the product version it is made for
};
constexpr Component kComponents[] = {
    {"zpasdk", "Cantaro Playback", "1.0", "VellPlayer:1.0"},
};

// The address of this very function lies inside the module, so the lookup finds the DLL that holds
// this code and not the program. The reference count is left unchanged, so there is nothing to
// release.
HMODULE ThisModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ThisModule), &module);
    return module;
}

bool HasScheme(const char* url, const char* scheme)
{
    return url && _strnicmp(url, scheme, std::strlen(scheme)) == 0;
}

// Runs the web browser (the program that opens "http" addresses) on the
// address, so that a local page opens where web pages do and not in
// whatever else holds its file type.
bool RunBrowser(const char* url)
{
    char command[2048] = {};
    DWORD size = sizeof command;
    if (FAILED(AssocQueryStringA(ASSOCF_NONE, ASSOCSTR_COMMAND, "http", "open", command, &size)))
        return false;
    std::string line = command;
    // A command that ends in "%1" with its own quotes gets the bare address; one that ends in a
    // plain %1 gets the address with quotes added; one without %1 gets it appended. A quote within
    // the address would end the argument early, and Navigate refuses such addresses before it
    // calls this.
    const size_t argument = line.find("%1");
    const std::string quoted = std::string("\"") + url + "\"";
    if (argument == std::string::npos) {
        line += " " + quoted;
    } else {
        // The command may quote %1 itself.
        const bool inQuotes = argument > 0 && line[argument - 1] == '"';
        line.replace(argument, 2, inQuotes ? std::string(url) : quoted);
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // With no application name given, the program is taken from the start of the command line.
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return false;
    // Closing the two handles does not end the browser; it only gives up this process's hold on
    // it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

HRESULT TextBuffer(const char* text, IBuffer** buffer)
{
    if (!buffer)
        return E_POINTER;
    // The length counts the terminating zero, so the buffer holds a C string: "1.0" takes 4 bytes.
    return CreateBufferFromText(text, std::strlen(text) + 1, buffer);
}

class CPlayerObject final
    : public CUnknownImpl<IHyperlinkNavigator, IErrorReporting, IPlayerErrorControl,
                          IComponentRegistry, IPlayerControl>
{
public:
    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override
    {
        // Each interface is a base of its own, so the cast has to name the one asked for; a
        // pointer to another base would have the wrong method table.
        if (GuidEquals(iid, IID_IHyperlinkNavigator))
            return HandOut(static_cast<IHyperlinkNavigator*>(this), out);
        if (GuidEquals(iid, IID_IErrorReporting))
            return HandOut(static_cast<IErrorReporting*>(this), out);
        if (GuidEquals(iid, IID_IPlayerErrorControl))
            return HandOut(static_cast<IPlayerErrorControl*>(this), out);
        if (GuidEquals(iid, IID_IComponentRegistry))
            return HandOut(static_cast<IComponentRegistry*>(this), out);
        if (GuidEquals(iid, IID_IPlayerControl))
            return HandOut(static_cast<IPlayerControl*>(this), out);
        return CUnknownBase::NonDelegatingQueryInterface(iid, out);
    }

    void FinalRelease() override
    {
        // Gives back the references that AdviseSink took for sinks that were never unadvised.
        std::lock_guard<std::mutex> lock(m_lock);
        for (IErrorSink* sink : m_sinks)
            sink->Release();
        m_sinks.clear();
    }

    void SetPlayer(PlayerHandle player) { m_player = player; }

    // Pages are opened by the user's browser; an address of any other kind
    // could start a program, and is refused.
    HRESULT STDMETHODCALLTYPE Navigate(const char* url, const char*) override
    {
        const bool local = HasScheme(url, "file://");
        if ((!HasScheme(url, "http://") && !HasScheme(url, "https://") && !local) ||
            std::strchr(url, '"'))
            return E_INVALIDARG;
        // When no browser command is found or it does not start, a local page falls through to the
        // shell like a web address.
        if (local && RunBrowser(url))
            return S_OK;
        const auto result = reinterpret_cast<INT_PTR>(
            ShellExecuteA(nullptr, "open", url, nullptr, nullptr, SW_SHOWNORMAL));
        return result > kShellExecuteOk ? S_OK : E_FAIL;
    }

    HRESULT STDMETHODCALLTYPE Report(DWORD, HRESULT code, DWORD userCode, const char* extraText,
                                     IUnknown*) override
    {
        // The sinks are copied, with a reference each, and called without the lock. A sink may
        // therefore advise or unadvise from within its call without a deadlock, and one that
        // another thread removes meanwhile lives until its call has returned.
        std::vector<IErrorSink*> sinks;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            for (IErrorSink* sink : m_sinks) {
                sink->AddRef();
                sinks.push_back(sink);
            }
        }
        for (IErrorSink* sink : sinks) {
            sink->ErrorOccurred(FALSE, code, userCode, extraText, nullptr);
            sink->Release();
        }
        // S_FALSE tells the caller that nobody was listening; what the sinks themselves return is
        // not looked at.
        return sinks.empty() ? S_FALSE : S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetErrorText(HRESULT code, IBuffer** text) override
    {
        if (!text)
            return E_POINTER;
        *text = nullptr;
        char message[kErrorTextSize] = {};
        if (DescribePlaybackError(ThisModule(), code, message, sizeof message) == 0)
            return E_FAIL;
        return TextBuffer(message, text);
    }

    HRESULT STDMETHODCALLTYPE AdviseSink(IErrorSink* sink) override
    {
        if (!sink)
            return E_POINTER;
        // The reference is taken before the lock, so no code of the sink runs under it. A sink
        // advised twice is listed twice, is called twice for each error and needs two calls of
        // UnadviseSink.
        sink->AddRef();
        std::lock_guard<std::mutex> lock(m_lock);
        m_sinks.push_back(sink);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE UnadviseSink(IErrorSink* sink) override
    {
        IErrorSink* removed = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            for (auto it = m_sinks.begin(); it != m_sinks.end(); ++it) {
                if (*it == sink) {
                    removed = *it;
                    m_sinks.erase(it);
                    break;
                }
            }
        }
        if (!removed)
            return S_FALSE;
        // Released only after the lock is gone: this may be the last reference, and the sink's
        // cleanup may call back into this object.
        removed->Release();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Refresh() override { return S_OK; }
    int STDMETHODCALLTYPE GetCount() override { return static_cast<int>(std::size(kComponents)); }

    HRESULT STDMETHODCALLTYPE GetProperty(int entry, int property, IBuffer** text) override
    {
        if (text)
            *text = nullptr;
        // With one component in the table, entry 0 is the only valid one.
        if (entry < 0 || entry >= GetCount())
            return E_INVALIDARG;
        const Component& component = kComponents[entry];
        switch (property) {
        case kComponentName:
            return TextBuffer(component.name, text);
        case kComponentLabel:
            return TextBuffer(component.label, text);
        case kComponentVersion:
            return TextBuffer(component.version, text);
        default:
            return E_FAIL;
        }
    }

    HRESULT STDMETHODCALLTYPE GetPropertyValue(int entry, int property, int index,
                                               IBuffer** text) override
    {
        if (text)
            *text = nullptr;
        // Only the requirement is read as a list of values, and the list has a single value, at
        // index 0.
        if (entry < 0 || entry >= GetCount() || property != kComponentRequires || index != 0)
            return E_FAIL;
        return TextBuffer(kComponents[entry].needs, text);
    }

    HRESULT STDMETHODCALLTYPE OpenUrl(const char* url) override
    {
        // Held across the open, so that with two threads opening at once m_source names the
        // address that was opened last. A failed open leaves the former source in place.
        std::lock_guard<std::mutex> lock(m_lock);
        const HRESULT result = PAOpenUrl(m_player, url);
        if (SUCCEEDED(result))
            m_source = url;
        return result;
    }

    HRESULT STDMETHODCALLTYPE Start() override { return PABegin(m_player); }

    HRESULT STDMETHODCALLTYPE GetCurrentSource(IBuffer** url) override
    {
        if (!url)
            return E_POINTER;
        *url = nullptr;
        std::lock_guard<std::mutex> lock(m_lock);
        return m_source.empty() ? E_FAIL : TextBuffer(m_source.c_str(), url);
    }

private:
    std::mutex m_lock;
    PlayerHandle m_player = nullptr;
    std::vector<IErrorSink*> m_sinks;
    std::string m_source; // what this object had the player open
};

} // namespace

HRESULT CreatePlayerObject(PlayerHandle player, IUnknown** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    IHyperlinkNavigator* navigator = nullptr;
    // Asked for by a named interface because the pointer is cast down to the class next; IUnknown
    // is a base several times over, so a cast from it would be ambiguous.
    const HRESULT result = CreateUnknownObjectAs<CPlayerObject>(
        IID_IHyperlinkNavigator, reinterpret_cast<void**>(&navigator));
    if (FAILED(result))
        return result;
    static_cast<CPlayerObject*>(navigator)->SetPlayer(player);
    const HRESULT identity =
        navigator->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(object));
    // QueryInterface took a reference of its own. Dropping the first one leaves exactly one for
    // the caller, or ends the object when the query failed.
    navigator->Release();
    return identity;
}
