// The Internet Settings page: CD names from the Internet, what goes along
// to technical support, the Get Music page's update, and the HTTP proxy.
#include "app/App.h"
#include "dialogs/prefs/PageSupport.h"
#include "dialogs/prefs/PrefsPages.h"
#include "resources/dialogs/PrefsIds.h"

#include <prsht.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Links a check box to its preference. Init and Apply both walk the table, so a new row is loaded
// and saved without further code.
struct CheckPref
{
    int id;
    const char* name;
};

// Per-user, default 1 each.
constexpr CheckPref kChecks[] = {
    {IDC_NET_GET_CD_INFO, "GetCDInfo"},
    {IDC_NET_SEND_INFO, "SendInfoOnHurl"},
    {IDC_NET_UPDATE_MUSIC_PAGE, "UpdateMusicPageOnStartup"},
};
constexpr DWORD kChecksDefault = 1;
constexpr int kHostLength = 260;
constexpr int kPortLength = 16;
constexpr int kAddressLength = 260;

// What the page keeps while it is open.
struct InternetPageState
{
    // Follows the proxy check box, and useBrowser follows the radio buttons. Apply and
    // ApplyEnabling use these flags and do not read the buttons, so each click has to update them.
    bool proxyOn = false;
    bool useBrowser = false;
    // The e-mail address has no field here; it is written back as it was.
    std::string email;
};

InternetPageState* StateOf(HWND window)
{
    return reinterpret_cast<InternetPageState*>(GetWindowLongPtrA(window, DWLP_USER));
}

// With the proxy off, all of these controls are disabled. With it on and the browser's settings
// chosen, only the two radio buttons are enabled; with the manual choice, the host and port fields
// and their labels are too.
void ApplyEnabling(HWND window, const InternetPageState& state)
{
    EnableItem(window, IDC_NET_BROWSER_PROXY, state.proxyOn);
    EnableItem(window, IDC_NET_MANUAL_PROXY, state.proxyOn);
    const bool manual = state.proxyOn && !state.useBrowser;
    for (int id : {IDC_NET_PROXY_HOST, IDC_NET_PROXY_PORT, IDC_NET_PROXY_HOST_LABEL,
                   IDC_NET_PROXY_PORT_LABEL})
        EnableItem(window, id, manual);
}

void ShowProxySource(HWND window, const InternetPageState& state)
{
    SetCheck(window, IDC_NET_BROWSER_PROXY, state.useBrowser);
    SetCheck(window, IDC_NET_MANUAL_PROXY, !state.useBrowser);
}

void Init(HWND window)
{
    auto state = std::make_unique<InternetPageState>();
    for (const CheckPref& check : kChecks)
        CheckFromUserPref(window, check.id, check.name, kChecksDefault);
    // Without the application object the page opens with the proxy off, the manual choice marked
    // and the host and port fields unfilled.
    if (g_app) {
        g_app->GetProxySupport(&state->proxyOn);
        state->useBrowser = g_app->IsProxyFromBrowser();
        char host[kHostLength + 1] = {};
        g_app->GetProxyHost(host, sizeof host);
        SetDlgItemTextA(window, IDC_NET_PROXY_HOST, host);
        WORD port = 0;
        g_app->GetProxyPort(&port);
        SetDlgItemInt(window, IDC_NET_PROXY_PORT, port, FALSE);
        char address[kAddressLength] = {};
        g_app->GetEmailAddress(address, sizeof address);
        state->email = address;
    }
    SetCheck(window, IDC_NET_USE_PROXY, state->proxyOn);
    ShowProxySource(window, *state);
    ApplyEnabling(window, *state);
    // Handed over last. Setting the field texts above sends edit notifications to this page, and
    // they are ignored because StateOf still gives null.
    SetWindowLongPtrA(window, DWLP_USER, reinterpret_cast<LONG_PTR>(state.release()));
} // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks): the page frees it at WM_NCDESTROY

void Apply(HWND window, const InternetPageState& state)
{
    if (g_app) {
        char host[kHostLength] = {};
        GetDlgItemTextA(window, IDC_NET_PROXY_HOST, host, sizeof host);
        char port[kPortLength] = {};
        GetDlgItemTextA(window, IDC_NET_PROXY_PORT, port, sizeof port);
        // The browser choice is stored only together with an active proxy. If the user picks the
        // browser's settings and then turns the proxy off, false is stored, and the page opens
        // with the manual choice next time.
        g_app->SetProxyFromBrowser(state.useBrowser && state.proxyOn);
        g_app->SetProxySupport(state.proxyOn);
        // Reads the leading digits: "8080" gives 8080, while an empty field or one that starts
        // with a letter gives 0.
        g_app->SetProxyPort(static_cast<DWORD>(std::strtoul(port, nullptr, 10)));
        g_app->SetProxyHost(host);
        g_app->SetEmailAddress(state.email.c_str());
        // Comes after the setters, so that the new values are in place when the settings are
        // applied.
        g_app->ApplyProxySettings();
    }
    for (const CheckPref& check : kChecks)
        WriteUserPrefFromCheck(window, check.id, check.name);
}

INT_PTR OnCommand(HWND window, InternetPageState& state, int id)
{
    switch (id) {
    case IDC_NET_BROWSER_PROXY:
    case IDC_NET_MANUAL_PROXY:
        state.useBrowser = id == IDC_NET_BROWSER_PROXY;
        ApplyEnabling(window, state);
        return 1;
    case IDC_NET_USE_PROXY:
        // The flag is flipped without reading the box, so the two agree only because Init gave
        // them the same start and each click changes both.
        state.proxyOn = !state.proxyOn;
        if (state.proxyOn && g_app) {
            // Turning the proxy on takes the stored source again, so a radio choice made on this
            // page but not yet applied is replaced. The buttons are then redrawn to match.
            state.useBrowser = g_app->IsProxyFromBrowser();
            ShowProxySource(window, state);
        }
        ApplyEnabling(window, state);
        return 1;
    case IDOK:
        Apply(window, state);
        EndPageIfAlone(window, IDOK);
        return 1;
    case IDCANCEL:
        // Closes without restoring anything; values already stored when the page was left stay
        // stored.
        EndPageIfAlone(window, IDCANCEL);
        return 1;
    default:
        return 0;
    }
}

} // namespace

INT_PTR CALLBACK InternetSettingsPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        Init(window);
        return TRUE;
    case WM_COMMAND:
        if (InternetPageState* state = StateOf(window))
            return OnCommand(window, *state, LOWORD(wParam));
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->code == PSN_KILLACTIVE) {
            // Leaving the page, by a change of page or by the sheet's OK, stores its values at
            // once.
            if (InternetPageState* state = StateOf(window))
                Apply(window, *state);
            // FALSE lets the sheet move on: this page has no input that it refuses.
            SetWindowLongPtrA(window, DWLP_MSGRESULT, FALSE);
            return TRUE;
        }
        return HandlePropertyPageNotify(window, static_cast<int>(wParam), header);
    }
    case WM_NCDESTROY:
        // The page owns its state from WM_INITDIALOG to here.
        std::unique_ptr<InternetPageState>(StateOf(window)).reset();
        // Later messages then find a null state and not the freed one.
        SetWindowLongPtrA(window, DWLP_USER, 0);
        return FALSE;
    default:
        return FALSE;
    }
}
