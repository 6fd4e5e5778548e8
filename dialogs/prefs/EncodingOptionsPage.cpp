// The Encoding Options page: the recording format and its quality level,
// with what a CD takes at each level. Picking a format makes its encoder
// the default at once; Cancel puts the one from before the page back.
#include "app/App.h"
#include "dialogs/prefs/PageSupport.h"
#include "dialogs/prefs/PrefsPages.h"
#include "dialogs/prefs/QualityLevels.h"
#include "dialogs/prefs/QualityList.h"
#include "engine/encode/Encoder.h"
#include "resources/dialogs/PrefsIds.h"

#include <commctrl.h>
#include <prsht.h>

#include <memory>
#include <string>

namespace {

constexpr char kNoLevelText[] = "Please Select an Encoding Quality Level.";
constexpr char kNoLevelCaption[] = "Cantaro";

struct EncodingPageState
{
    // "DefEADll" as it was when the page opened, for Cancel.
    std::string previousDll;
};

EncodingPageState* StateOf(HWND window)
{
    return reinterpret_cast<EncodingPageState*>(GetWindowLongPtrA(window, DWLP_USER));
}

HWND QualityList(HWND window)
{
    return GetDlgItem(window, IDC_ENC_QUALITY_LIST);
}

// Turns the selected row into a format. The cases follow the order in which Init adds the names;
// no selection (LB_ERR) ends in the default case and gives kFormatNone.
int SelectedFormat(HWND window)
{
    switch (SendDlgItemMessageA(window, IDC_ENC_FORMAT_LIST, LB_GETCURSEL, 0, 0)) {
    case 0:
        return kFormatVellAudio;
    case 1:
        return kFormatMp3;
    default:
        return kFormatNone;
    }
}

void Init(HWND window)
{
    // The state is held here until the end of Init and only then handed to the window. Commands
    // that arrive in between find no state and are ignored by the dialog procedure.
    auto state = std::make_unique<EncodingPageState>();
    HWND formats = GetDlgItem(window, IDC_ENC_FORMAT_LIST);
    for (UINT id : {IDS_FORMAT_VELLAUDIO, IDS_FORMAT_MP3})
        SendMessageA(formats, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadText(id).c_str()));
    HWND list = QualityList(window);
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    AddQualityListColumns(list, kQualityColumnsPage);

    const int format = GetDefaultEncoderType();
    // The row is the format's value less one, the reverse of SelectedFormat, so the two constants
    // have to stay 1 and 2 in the order of the list. With any other default encoder no row is
    // selected.
    if (format == kFormatVellAudio || format == kFormatMp3)
        SendMessageA(formats, LB_SETCURSEL, static_cast<WPARAM>(format - 1), 0);

    // The level stays unset unless the encoder is loaded and reports its codec. The bit rate and
    // channel count it reports are then matched to one of the format's levels.
    int level = kNoQualityLevel;
    {
        CEncoder encoder;
        // An encoder that is already loaded is left alone, so its current settings are what the
        // page shows. Otherwise the default format's DLL is loaded, provided the format has one.
        if (!encoder.IsLoaded() && GetEncoderDllName(format))
            encoder.Load(GetEncoderDllName(format));
        EACodecInfo info = {};
        if (encoder.IsLoaded() &&
            SUCCEEDED(encoder.GetCodecInfo(encoder.GetCodecID(), encoder.GetFlavor(), &info)))
            level = FindQualityLevel(format, static_cast<DWORD>(info.bitsPerSecond),
                                     static_cast<DWORD>(info.channels));
    }
    char dll[MAX_PATH] = {};
    if (g_app)
        g_app->GetDefaultEncoderDll(dll, sizeof dll);
    // Must be read before the user can pick a format, since OnCommand overwrites the default DLL.
    // It is empty when there is no application object or no default was reported.
    state->previousDll = dll;
    FillQualityList(list, format, level);
    SetWindowLongPtrA(window, DWLP_USER, reinterpret_cast<LONG_PTR>(state.release()));
}

// IDOK: 1, with the page's message result 1, when no level is chosen.
INT_PTR Apply(HWND window, int format, int level)
{
    // Nothing is applied without a level. The nonzero return makes OnCommand skip EndPageIfAlone,
    // and OnNotify turns it into a refusal to leave the page.
    if (level == kNoQualityLevel) {
        MessageBoxA(window, kNoLevelText, kNoLevelCaption, MB_OK | MB_ICONWARNING);
        SetWindowLongPtrA(window, DWLP_MSGRESULT, 1);
        return 1;
    }
    ApplyQualityLevel(format, level);
    return 0;
}

void Cancel(const EncodingPageState& state)
{
    if (!g_app)
        return;
    // An empty name is written back as well, which restores the state of having no default; only
    // the loading below is skipped then, as there is no DLL to load.
    g_app->SetDefaultEncoderDll(state.previousDll.c_str());
    if (!state.previousDll.empty()) {
        CEncoder encoder;
        encoder.Load(state.previousDll.c_str());
    }
}

// Handles the page's commands and also the sheet's request to leave, which OnNotify passes in as
// IDOK. The format and level are read once, before anything changes, and every branch works from
// those values.
INT_PTR OnCommand(HWND window, EncodingPageState& state, int id, int code)
{
    const int format = SelectedFormat(window);
    const int level = SelectedQualityLevel(QualityList(window));
    const char* dll = GetEncoderDllName(format);
    // kFormatNone has to have no DLL name for this test to catch a page without a selected format.
    if (!dll) {
        // Without a format there is nothing to take; Cancel still puts the old one back.
        if (id == IDCANCEL) {
            Cancel(state);
            EndPageIfAlone(window, IDCANCEL);
        }
        return 0;
    }
    // Runs for every command but Cancel, even before the level is checked. An OK refused for want
    // of a level therefore leaves the new encoder as the default until Cancel restores the old
    // one.
    if (id != IDCANCEL && g_app) {
        g_app->SetDefaultEncoderDll(dll);
        CEncoder encoder;
        encoder.Load(dll);
    }
    switch (id) {
    case IDOK: {
        const INT_PTR refused = Apply(window, format, level);
        if (!refused)
            EndPageIfAlone(window, IDOK);
        return refused;
    }
    case IDCANCEL:
        Cancel(state);
        EndPageIfAlone(window, IDCANCEL);
        return 0;
    case IDC_ENC_FORMAT_LIST:
        // Only a real change of selection refills the list, since other notifications from the
        // format list arrive with the same id. The level selected under the former format is
        // passed along for the new list.
        if (code == LBN_SELCHANGE)
            FillQualityList(QualityList(window), format, level);
        return 0;
    default:
        return 0;
    }
}

INT_PTR OnNotify(HWND window, WPARAM wParam, const NMHDR* header)
{
    // The sheet sends this when the user switches to another page or presses OK, so a missing
    // level holds the page in both cases.
    if (header && header->code == PSN_KILLACTIVE) {
        EncodingPageState* state = StateOf(window);
        const INT_PTR keep = state ? OnCommand(window, *state, IDOK, 0) : 0;
        // Written for both outcomes, so that the 1 left by an earlier refusal cannot hold the page
        // after a valid choice. Windows reads this value only when the procedure returns TRUE.
        SetWindowLongPtrA(window, DWLP_MSGRESULT, keep ? TRUE : FALSE);
        return TRUE;
    }
    return HandlePropertyPageNotify(window, static_cast<int>(wParam), header);
}

} // namespace

INT_PTR CALLBACK EncodingOptionsPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        Init(window);
        return TRUE;
    case WM_COMMAND:
        // The state exists only between the end of Init and WM_NCDESTROY; commands outside that
        // span are dropped.
        if (EncodingPageState* state = StateOf(window))
            return OnCommand(window, *state, LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_NOTIFY:
        return OnNotify(window, wParam, reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (!item || item->CtlID != IDC_ENC_QUALITY_LIST)
            return FALSE;
        DrawQualityRow(*item, kQualityColumnsPage);
        return TRUE;
    }
    case WM_NCDESTROY:
        // The page owns its state from WM_INITDIALOG to here.
        std::unique_ptr<EncodingPageState>(StateOf(window)).reset();
        // Cleared after the delete, so that StateOf gives null for a later message instead of a
        // freed pointer.
        SetWindowLongPtrA(window, DWLP_USER, 0);
        return FALSE;
    default:
        return FALSE;
    }
}
