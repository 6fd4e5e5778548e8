#include "app/ErrorDialog.h"

#include "app/HurlContextAction.h"
#include "app/ErrorReporter.h"
#include "kits/toolkit/VLGui.h"
#include "resources/app/AppIds.h"

namespace {

constexpr INT_PTR kEndedByOk = 0;

// A rectangle of an item in the dialog's client coordinates.
RECT ItemRect(HWND dialog, int id)
{
    RECT rect = {};
    HWND item = GetDlgItem(dialog, id);
    GetWindowRect(item, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void MoveItemDown(HWND dialog, int id, int by)
{
    const RECT rect = ItemRect(dialog, id);
    SetWindowPos(GetDlgItem(dialog, id), nullptr, rect.left, rect.top + by, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void GrowWindow(HWND window, int by)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top + by,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The height that the text needs at the item's width, in its own font.
int TextHeight(HWND item, const char* text)
{
    RECT rect = {};
    GetClientRect(item, &rect);
    HDC dc = GetDC(item);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(item, WM_GETFONT, 0, 0)));
    DrawTextA(dc, text, -1, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(item, dc);
    return static_cast<int>(rect.bottom - rect.top);
}

} // namespace

CErrorDialog::CErrorDialog(HWND owner, const char* message, const char* detail,
                           IActionTrigger* trigger, const char* title)
    : m_owner(owner), m_message(message ? message : ""), m_detail(detail ? detail : ""),
      m_hasDetail(detail != nullptr), m_trigger(trigger), m_title(title ? title : "")
{
    if (m_trigger)
        m_trigger->AddRef();
}

CErrorDialog::~CErrorDialog()
{
    if (m_trigger)
        m_trigger->Release();
}

INT_PTR CErrorDialog::Run()
{
    const INT_PTR result = DoModal(VLTagResource(IDD_ERROR), m_owner);
    if (result == kErrorDialogMoreInfo && m_trigger)
        m_trigger->Run();
    return result;
}

bool CErrorDialog::InitDialog()
{
    HWND dialog = GetWindowHandle();
    m_moreInfo.AttachItem(dialog, IDC_ERROR_MORE_INFO);
    m_ok.AttachItem(dialog, IDC_ERROR_OK);
    m_moreInfo.AddObserver(this, kEventNotify, kNotifyClicked);
    m_ok.AddObserver(this, kEventNotify, kNotifyClicked);
    m_label.AttachItem(dialog, IDC_ERROR_LABEL);
    if (!m_trigger)
        m_moreInfo.Show(SW_HIDE);
    SendDlgItemMessageA(dialog, IDC_ERROR_ICON, STM_SETICON,
                        reinterpret_cast<WPARAM>(LoadIcon(nullptr, IDI_EXCLAMATION)), 0);

    m_text.AttachItem(dialog, IDC_ERROR_MESSAGE);
    m_text.SetText(m_message.c_str());
    FitMessage();
    if (m_hasDetail)
        AddDetailBox();
    SetTitle(m_title.c_str());

    if (CVLWindow* owner = CVLWindow::FromHandle(m_owner)) {
        if (owner->GetShowState() == kShowStateMinimized)
            owner->SetShowState(kShowStateRestore);
    } else if (m_owner && IsIconic(m_owner)) {
        ShowWindow(m_owner, SW_RESTORE);
    }
    SetForegroundWindow(true);
    Center();
    return true;
}

// A long text (a path in it, the longer texts of the table) gets the
// room it needs: the message grows, and what lies below it moves down.
void CErrorDialog::FitMessage()
{
    HWND dialog = GetWindowHandle();
    HWND message = GetDlgItem(dialog, IDC_ERROR_MESSAGE);
    const RECT rect = ItemRect(dialog, IDC_ERROR_MESSAGE);
    const int grow = TextHeight(message, m_message.c_str()) - (rect.bottom - rect.top);
    if (grow <= 0)
        return;
    SetWindowPos(message, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top + grow,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (int id : {IDC_ERROR_LABEL, IDC_ERROR_OK, IDC_ERROR_MORE_INFO})
        MoveItemDown(dialog, id, grow);
    GrowWindow(dialog, grow);
}

void CErrorDialog::AddDetailBox()
{
    HWND dialog = GetWindowHandle();
    const RECT message = ItemRect(dialog, IDC_ERROR_MESSAGE);
    const RECT label = ItemRect(dialog, IDC_ERROR_LABEL);
    const int grow =
        static_cast<int>((message.bottom - message.top) + (label.top - message.bottom));

    GrowWindow(dialog, grow);
    for (int id : {IDC_ERROR_LABEL, IDC_ERROR_OK, IDC_ERROR_MORE_INFO})
        MoveItemDown(dialog, id, grow);

    const int top = static_cast<int>(message.bottom + (label.top - message.bottom) / 2);
    m_detailBox.CreateMultiLine(IDC_ERROR_DETAIL, this, message.left, top,
                                message.right - message.left, message.bottom - message.top,
                                WS_VISIBLE | kStyleTabStop, m_detail.c_str());
    m_detailBox.SetFont(GetFont());
}

bool CErrorDialog::HandleEvent(CVLEvent& event)
{
    if (event.GetKind() != kEventNotify || event.GetCode() != kNotifyClicked)
        return CVLDialog::HandleEvent(event);
    switch (event.GetControlId()) {
    case IDC_ERROR_MORE_INFO:
        EndDialog(kErrorDialogMoreInfo);
        return true;
    case IDC_ERROR_OK:
        EndDialog(kEndedByOk);
        return true;
    default:
        return false;
    }
}
