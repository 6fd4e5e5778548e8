/*
 * Answers the update engine's calls into the program: it hands out interfaces, starts the check
 * that follows an update, passes notices to the tray program and copies out texts about the
 * product. A query for an interface that the site lacks goes to the engine, then to the player,
 * with a per-thread flag that stops it from going round in circles. When nobody knows the
 * interface, a process-wide flag is set that ends a wait for a repair. That flag stays set until
 * it is reset, so a waiter has to clear it before the wait.
 */
#include "app/UpdateSite.h"

#include "app/App.h"
#include "app/PrefKeys.h"
#include "common/Buffer.h"
#include "common/VersionInfo.h"
#include "sdk/UpdateEngine.h"

#include <atomic>
#include <cstring>
#include <string>

namespace {

std::atomic<bool> g_repairEnded{false};
// Per thread, so that two threads asking at once do not refuse each other.
thread_local bool t_inQuery = false;

constexpr UINT kNoticeTimeoutMs = 5000;
constexpr DWORD kClientIdLength = 255;
constexpr DWORD kTextLength = 260;

// Copies a text with its terminator; OLE_E_INVALIDRECT when it does not fit.
HRESULT CopyWhole(const char* text, char* buffer, DWORD size)
{
    // The terminator counts: a text of 5 characters needs a size of 6, and with 5 the buffer is
    // left untouched.
    const size_t length = std::strlen(text);
    if (!buffer || length + 1 > size)
        return OLE_E_INVALIDRECT;
    std::memcpy(buffer, text, length + 1);
    return S_OK;
}

// Marks the thread as inside a forwarded query for one scope, so each return clears the mark. It
// does not nest, and need not: QueryInterface returns before making a guard when the mark is set.
class QueryGuard
{
public:
    QueryGuard() { t_inQuery = true; }
    ~QueryGuard() { t_inQuery = false; }
    QueryGuard(const QueryGuard&) = delete;
    QueryGuard& operator=(const QueryGuard&) = delete;
};

} // namespace

bool IsComponentRepairEnded()
{
    return g_repairEnded;
}

void ResetComponentRepairEnded()
{
    g_repairEnded = false;
}

HRESULT CUpdateSite::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    // Tested before the site's own interfaces, so a nested query is refused even for those. It
    // also returns before the repair flag is touched; only the outer query may set that.
    if (t_inQuery)
        return E_NOINTERFACE;
    // Each base has its own table of methods, so the cast must name the right one before the
    // pointer becomes void*. IUnknown is given through IUpdateSite each time, which keeps the
    // object's identity comparable.
    if (GuidEquals(iid, IID_IUnknown) || GuidEquals(iid, IID_IUpdateSite))
        *out = static_cast<IUpdateSite*>(this);
    else if (GuidEquals(iid, IID_IUpdateNotice))
        *out = static_cast<IUpdateNotice*>(this);
    else if (GuidEquals(iid, IID_IUpdatePlayerCallback))
        *out = static_cast<IUpdatePlayerCallback*>(this);
    else if (GuidEquals(iid, IID_IUpdateSiteProperties))
        *out = static_cast<IUpdateSiteProperties*>(this);
    else if (GuidEquals(iid, IID_IUpdateProduct))
        *out = static_cast<IUpdateProduct*>(this);
    if (*out) {
        AddRef();
        return S_OK;
    }

    QueryGuard guard;
    if (IUpdateEngine* engine = m_app->GetUpdateEngine()) {
        const HRESULT result = engine->QueryInterface(iid, out);
        engine->Release();
        // Success with a null pointer counts as a refusal, and the player is asked next.
        if (SUCCEEDED(result) && *out)
            return result;
        *out = nullptr;
    }
    if (m_app->HasPlayerObject() && SUCCEEDED(m_app->QueryInterface(iid, out)) && *out)
        return S_OK;
    *out = nullptr;
    OnComponentRepairEnded();
    return E_NOINTERFACE;
}

ULONG CUpdateSite::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_count));
}

ULONG CUpdateSite::Release()
{
    // The count is kept in a local because the member is gone after the delete.
    const LONG count = InterlockedDecrement(&m_count);
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

HRESULT CUpdateSite::OnUpdateDone(HRESULT result)
{
    // S_OK leads to a check with notice, E_ABORT to a silent one; other results start none.
    if (result == S_OK || result == E_ABORT)
        m_app->CheckForUpdate(result == E_ABORT);
    return S_OK;
}

HRESULT CUpdateSite::OnUpdateNotice(WPARAM notice)
{
    // The tray program is another process: a hung one must not hold the engine.
    if (HWND tray = FindWindowA(kTrayWindowClass, nullptr)) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutA(tray, WM_TRAY_UPDATE_NOTICE, notice, 0, SMTO_ABORTIFHUNG,
                            kNoticeTimeoutMs, &answer);
    }
    return S_OK;
}

HRESULT CUpdateSite::OnComponentRepairEnded()
{
    g_repairEnded = true;
    return S_OK;
}

HRESULT CUpdateSite::GetProperty(const char* name, IBuffer** value)
{
    if (!value)
        return E_POINTER;
    *value = nullptr;
    if (!name || _stricmp(name, kPrefClientId) != 0)
        return E_NOTIMPL;
    char stored[kClientIdLength + 1] = {};
    CApp::GetPrefString(kPrefClientId, "", stored, sizeof stored);
    // The buffer includes the terminator, so an empty id still gives one zero byte and S_OK.
    return SUCCEEDED(CreateBufferFromText(stored, std::strlen(stored) + 1, value)) ? S_OK : E_FAIL;
}

HRESULT CUpdateSite::GetProductName(char* buffer, DWORD size)
{
    return CopyWhole(kProductName, buffer, size);
}

HRESULT CUpdateSite::GetDistributionCode(char* buffer, DWORD size)
{
    char code[kTextLength] = {};
    if (!GetDistCode(code, sizeof code, GetModuleHandleA(nullptr)))
        return E_FAIL;
    return CopyWhole(code, buffer, size);
}

HRESULT CUpdateSite::GetProgramPath(char* buffer, DWORD size)
{
    char path[kTextLength] = {};
    if (!CApp::GetPrefString(kPrefAppPath, "", path, sizeof path) || !path[0])
        return E_FAIL;
    return CopyWhole(path, buffer, size);
}

HRESULT CUpdateSite::GetMainWindow(UpdateHostWindow* window)
{
    if (!window)
        return E_POINTER;
    *window = {};
    // Without a main window the caller gets E_FAIL and a zeroed structure.
    window->window = m_app->GetMainWindowHandle();
    if (window->window)
        GetClientRect(window->window, &window->area);
    return window->window ? S_OK : E_FAIL;
}

HRESULT CUpdateSite::GetTitle(char* buffer, DWORD size)
{
    char title[kTextLength] = {};
    if (!CApp::GetPrefSubkeyString("Title", "", title, sizeof title) || !title[0])
        return E_FAIL;
    return CopyWhole(title, buffer, size);
}
