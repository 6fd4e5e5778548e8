// "Advanced CD Recording Options": the frame trims of a recorded track, the
// block count of each read, spin-up and the stop on failed error correction.
#include "app/App.h"
#include "dialogs/recording/RecordingDialogs.h"
#include "engine/cd/CDAudio.h"
#include "engine/core/Engine.h"
#include "mainwnd/DrawHelpers.h"
#include "resources/dialogs/RecordingIds.h"

#include <cstdio>

namespace {

constexpr char kFrameBegin[] = "FrameBegin";
constexpr char kFrameEnd[] = "FrameEnd";
constexpr char kFrameDiscard[] = "FrameDiscard";
constexpr char kFailOnSyncErrors[] = "FailOnSyncErrors";
constexpr char kSpinUpCD[] = "SpinUpCD";
constexpr char kBadNumberText[] = "Please enter a number.";
constexpr char kBadNumberCaption[] = "Error";
// Nine digits are more than any offset or block count needs.
constexpr WPARAM kDigitsMax = 9;
constexpr int kEditLength = 32;
constexpr int kInvalid = -1;

struct NumberField
{
    int edit;
    // Stores a value that was accepted.
    void (*store)(int value);
    // The least value accepted.
    int least;
};

void StoreFrameBegin(int value)
{
    CCDAudio().SetFrameBegin(value);
    CApp::SetUserPrefDWORD(kFrameBegin, static_cast<DWORD>(value));
}

void StoreFrameEnd(int value)
{
    CCDAudio().SetFrameEnd(value);
    CApp::SetUserPrefDWORD(kFrameEnd, static_cast<DWORD>(value));
}

void StoreFrameDiscard(int value)
{
    CCDAudio().SetFrameDiscard(value);
    CApp::SetUserPrefDWORD(kFrameDiscard, static_cast<DWORD>(value));
}

void StoreBlocks(int value)
{
    if (g_app)
        g_app->SetNumBlocks(static_cast<DWORD>(value));
}

// In the order they are read. A read of no blocks reads nothing: the block
// count must be 1 or more.
constexpr NumberField kFields[] = {
    {IDC_ADV_FRAME_BEGIN, &StoreFrameBegin, 0},
    {IDC_ADV_FRAME_END, &StoreFrameEnd, 0},
    {IDC_ADV_FRAME_DISCARD, &StoreFrameDiscard, 0},
    {IDC_ADV_BLOCKS, &StoreBlocks, 1},
};

void ShowNumber(HWND window, int edit, DWORD value)
{
    SetDlgItemInt(window, edit, static_cast<UINT>(value), FALSE);
    SendDlgItemMessageA(window, edit, EM_LIMITTEXT, kDigitsMax, 0);
}

void Init(HWND window)
{
    const char* names[] = {kFrameBegin, kFrameEnd, kFrameDiscard};
    for (int i = 0; i < 3; ++i) {
        DWORD value = 0;
        CApp::GetUserPrefDWORD(names[i], 0, &value);
        ShowNumber(window, kFields[i].edit, value);
    }
    DWORD failOnSync = 0;
    CApp::GetUserPrefDWORD(kFailOnSyncErrors, 0, &failOnSync);
    CheckDlgButton(window, IDC_ADV_FAIL_ON_SYNC, failOnSync ? BST_CHECKED : BST_UNCHECKED);
    CEngine* engine = CApp::GetEngine();
    CheckDlgButton(window, IDC_ADV_SPIN_UP,
                   engine && engine->GetSpinUpCD() ? BST_CHECKED : BST_UNCHECKED);
    ShowNumber(window, IDC_ADV_BLOCKS, g_app ? g_app->GetNumBlocks() : 0);
}

// True when every number was taken; at the first bad one, says so and
// leaves the focus on it (the ones before stay taken).
bool TakeNumbers(HWND window)
{
    for (const NumberField& field : kFields) {
        char text[kEditLength + 1] = {};
        GetDlgItemTextA(window, field.edit, text, sizeof text);
        const int value = CApp::ParseDecimal(text);
        if (value == kInvalid || value < field.least) {
            MessageBoxA(window, kBadNumberText, kBadNumberCaption, MB_OK);
            HWND edit = GetDlgItem(window, field.edit);
            SetFocus(edit);
            SendMessageA(edit, EM_SETSEL, 0, -1);
            return false;
        }
        field.store(value);
    }
    return true;
}

void Apply(HWND window)
{
    const bool spinUp = IsDlgButtonChecked(window, IDC_ADV_SPIN_UP) == BST_CHECKED;
    if (CEngine* engine = CApp::GetEngine())
        engine->SetSpinUpCD(spinUp);
    CApp::SetUserPrefDWORD(kSpinUpCD, spinUp ? 1 : 0);
    const bool failOnSync = IsDlgButtonChecked(window, IDC_ADV_FAIL_ON_SYNC) == BST_CHECKED;
    CCDAudio().SetFailOnSyncErrors(failOnSync);
    CApp::SetUserPrefDWORD(kFailOnSyncErrors, failOnSync ? 1 : 0);
}

} // namespace

INT_PTR CALLBACK AdvancedRecordingDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CenterWindow(window, nullptr);
        Init(window);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            if (TakeNumbers(window)) {
                Apply(window);
                EndDialog(window, IDOK);
            }
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(window, IDOK);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
