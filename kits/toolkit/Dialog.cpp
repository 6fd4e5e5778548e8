#include "kits/toolkit/Dialog.h"

#include "kits/toolkit/VLGui.h"

INT_PTR CALLBACK VLDialogProc(HWND window, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* dialog = reinterpret_cast<CVLDialog*>(lParam);
    if (!dialog || !dialog->Join(window, !dialog->m_modal))
        return TRUE;
    const auto alive = dialog->WatchWindow();
    LRESULT ignored = 0;
    dialog->Raise(kEventWindow, kWindowCreated, 0, 0, ignored);
    if (!IsAlive(alive))
        return TRUE;
    bool focus = true;
    try {
        focus = dialog->InitDialog();
    } catch (...) {
        // Nothing crosses the dialog procedure; the dialog opens as it is.
    }
    return focus ? TRUE : FALSE;
}

CVLDialog::~CVLDialog()
{
    // A modal dialog's window belongs to DialogBox; only a modeless one is ours.
    if (m_modal)
        Detach();
}

bool CVLDialog::Create(UINT resourceId, CVLWindow* parent)
{
    if (GetWindowHandle())
        return false;
    m_modal = false;
    m_owner = parent;
    HWND window = CreateDialogParamA(
        VLGuiGetInstance(), MAKEINTRESOURCEA(VLResourceNumber(resourceId)),
        parent ? parent->GetWindowHandle() : nullptr, VLDialogProc, reinterpret_cast<LPARAM>(this));
    return window != nullptr && GetWindowHandle() == window;
}

INT_PTR CVLDialog::DoModal(UINT resourceId, HWND owner)
{
    if (GetWindowHandle())
        return -1;
    m_modal = true;
    m_owner = FromHandle(owner);
    const INT_PTR result =
        DialogBoxParamA(VLGuiGetInstance(), MAKEINTRESOURCEA(VLResourceNumber(resourceId)), owner,
                        VLDialogProc, reinterpret_cast<LPARAM>(this));
    Detach();
    return result;
}

INT_PTR CVLDialog::DoModal(const DLGTEMPLATE* dialogTemplate, HWND owner)
{
    if (GetWindowHandle() || !dialogTemplate)
        return -1;
    m_modal = true;
    m_owner = FromHandle(owner);
    const INT_PTR result = DialogBoxIndirectParamA(VLGuiGetInstance(), dialogTemplate, owner,
                                                   VLDialogProc, reinterpret_cast<LPARAM>(this));
    Detach();
    return result;
}

bool CVLDialog::Create(const DLGTEMPLATE* dialogTemplate, CVLWindow* parent)
{
    if (GetWindowHandle() || !dialogTemplate)
        return false;
    m_modal = false;
    m_owner = parent;
    HWND window = CreateDialogIndirectParamA(VLGuiGetInstance(), dialogTemplate,
                                             parent ? parent->GetWindowHandle() : nullptr,
                                             VLDialogProc, reinterpret_cast<LPARAM>(this));
    return window != nullptr && GetWindowHandle() == window;
}

bool CVLDialog::InitDialog()
{
    return true;
}

void CVLDialog::EndDialog(INT_PTR result)
{
    HWND window = GetWindowHandle();
    if (!window)
        return;
    if (m_modal)
        ::EndDialog(window, result);
    else
        Destroy();
}

bool CVLDialog::OnEvent(CVLEvent& event)
{
    // Esc and Enter come as commands without a control, buttons that no
    // object answered for as the raw message.
    UINT id = 0;
    if (event.GetKind() == kEventRouter && event.GetCode() == kRouterCommand)
        id = event.GetCommandId();
    else if (event.GetKind() == kEventRawMessage && event.GetRawMessage() == WM_COMMAND &&
             HIWORD(event.GetWParam()) == BN_CLICKED)
        id = LOWORD(event.GetWParam());
    if (id == IDOK || id == IDCANCEL) {
        EndDialog(id);
        return true;
    }
    return false;
}

int CVLMessageBox::Run(HWND owner, const char* text, const char* caption, UINT type)
{
    return MessageBoxA(owner, text ? text : "", caption ? caption : "", type);
}
