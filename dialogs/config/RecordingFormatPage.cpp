/*
 * Lets the user choose a recording format and one of three quality levels for it. The format list
 * drives the quality list: a new selection loads that format's encoder and refills the rows,
 * keeping the chosen level. The choice is applied in OnWizardNext, while the encoder is already
 * loaded when the format is clicked.
 */
#include "dialogs/config/RecordingFormatPage.h"

#include "dialogs/prefs/QualityLevels.h"
#include "dialogs/prefs/QualityList.h"
#include "engine/encode/Encoder.h"
#include "kits/toolkit/VLGui.h"
#include "resources/dialogs/PrefsIds.h"
#include "resources/dialogs/WizardIds.h"

#include <commctrl.h>

namespace {

constexpr int kFormatTextChars = 128;
constexpr int kWizardLevels[] = {1, 2, 3};
constexpr char kNoLevelText[] = "Please Select an Encoding Quality Level.";
constexpr char kNoLevelCaption[] = "Cantaro";

struct FormatRow
{
    UINT text;
    int format;
};
// The order sets the list rows, and both SelectedFormat and the SetCurSel call in OnCreatePage
// count on it: row 0 is VellAudio and row 1 is MP3. A new format has to be added in all three
// places.
constexpr FormatRow kFormatRows[] = {
    {IDS_FORMAT_VELLAUDIO, kFormatVellAudio},
    {IDS_FORMAT_MP3, kFormatMp3},
};

} // namespace

CRecordingFormatPage::CRecordingFormatPage(const char* title, CWizardManager* manager)
    : CWizardPage(IDD_WIZ_RECORDING_FORMAT, title, manager)
{}

HRESULT STDMETHODCALLTYPE CRecordingFormatPage::OnCreatePage()
{
    for (HRESULT result : {AttachControl(m_formats, IDC_WIZ_FORMAT_LIST),
                           AttachControl(m_quality, IDC_WIZ_QUALITY_LIST)}) {
        if (FAILED(result))
            return result;
    }
    m_formats->AddObserver(this, kEventNotify, kNotifyListSelChanged);
    // The quality list is owner-drawn, so its rows are painted in HandleEvent when this message
    // comes through.
    m_quality->AddObserver(this, kEventRawMessage, WM_DRAWITEM);
    for (const FormatRow& row : kFormatRows) {
        char text[kFormatTextChars] = {};
        LoadStringA(VLGuiGetInstance(), row.text, text, sizeof text);
        m_formats->AddString(text);
    }
    // A "DefEADll" that names neither format starts on the first one.
    const int format = GetDefaultEncoderType();
    m_formats->SetCurSel(format == kFormatMp3 ? 1 : 0);
    HWND list = m_quality->GetWindowHandle();
    AddQualityListColumns(list, kQualityColumnsWizard);
    // FillList restores the level that is selected when it starts, so a first row is added and
    // selected beforehand. Without it there would be no level to keep, and the page would open
    // with none chosen.
    AddQualityRow(list, SelectedFormat(), kWizardLevels[0], false);
    SelectQualityLevel(list, kWizardLevels[0]);
    FillList();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CRecordingFormatPage::OnDestroyPage()
{
    m_formats.reset();
    m_quality.reset();
    return S_OK;
}

int CRecordingFormatPage::SelectedFormat() const
{
    const int row = m_formats ? m_formats->GetCurSel() : -1;
    // A missing list or no selection counts as row -1 and gives kFormatNone.
    return row == 1 ? kFormatMp3 : row == 0 ? kFormatVellAudio : kFormatNone;
}

void CRecordingFormatPage::FillList()
{
    if (!m_quality)
        return;
    HWND list = m_quality->GetWindowHandle();
    // Has to be read before the rows are deleted, as the selection goes with them. With level 2
    // selected, a change of format rebuilds levels 1, 2 and 3 for the new format and selects 2
    // again.
    const int keep = SelectedQualityLevel(list);
    const int format = SelectedFormat();
    ListView_DeleteAllItems(list);
    for (int level : kWizardLevels)
        AddQualityRow(list, format, level, false);
    SelectQualityLevel(list, keep);
}

void STDMETHODCALLTYPE CRecordingFormatPage::ShowPage(BOOL show)
{
    if (show && m_quality)
        FillList();
    CWizardPage::ShowPage(show);
}

bool CRecordingFormatPage::HandleEvent(CVLEvent& event)
{
    if (event.GetKind() == kEventNotify && event.GetCode() == kNotifyListSelChanged &&
        event.GetControlId() == IDC_WIZ_FORMAT_LIST) {
        // A format without a DLL name loads nothing, but the rows are refilled either way.
        if (const char* dll = GetEncoderDllName(SelectedFormat())) {
            CEncoder encoder;
            encoder.Load(dll);
        }
        FillList();
        return true;
    }
    if (event.GetKind() == kEventRawMessage && event.GetRawMessage() == WM_DRAWITEM) {
        if (const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(event.GetLParam())) {
            DrawQualityRow(*item, kQualityColumnsWizard);
            // TRUE is the reply Windows expects for a WM_DRAWITEM that was handled.
            event.SetResult(TRUE);
            return true;
        }
    }
    return false;
}

BOOL STDMETHODCALLTYPE CRecordingFormatPage::OnWizardNext()
{
    if (!m_quality)
        return TRUE;
    const int level = SelectedQualityLevel(m_quality->GetWindowHandle());
    // Without a level nothing is applied, not even the format, and the FALSE refuses the step to
    // the next page.
    if (level == kNoQualityLevel) {
        MessageBoxA(GetWindowHandle(), kNoLevelText, kNoLevelCaption, MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    ApplyQualityLevel(SelectedFormat(), level);
    return TRUE;
}
