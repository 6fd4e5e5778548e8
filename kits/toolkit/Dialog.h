// Dialogs from the program's dialog resources, modal or modeless.
#pragma once

#include "kits/toolkit/Window.h"

class CVLDialog : public CVLWindow
{
public:
    CVLDialog() = default;
    // A modeless dialog goes with its object.
    ~CVLDialog() override;

    using CVLWindow::Create;
    // Modeless.
    virtual bool Create(UINT resourceId, CVLWindow* parent);
    // Runs the dialog until EndDialog and returns what was passed to it (-1
    // when the dialog cannot be made).
    virtual INT_PTR DoModal(UINT resourceId, HWND owner);
    INT_PTR DoModal(UINT resourceId, CVLWindow* owner)
    {
        return DoModal(resourceId, owner ? owner->GetWindowHandle() : nullptr);
    }
    // The same from a template in memory (a dialog that the program builds).
    INT_PTR DoModal(const DLGTEMPLATE* dialogTemplate, HWND owner);
    bool Create(const DLGTEMPLATE* dialogTemplate, CVLWindow* parent);
    // The items exist: attach their objects here. True lets the system set
    // the focus.
    virtual bool InitDialog();
    virtual void EndDialog(INT_PTR result);

    bool IsModal() const { return m_modal; }
    // The toolkit window the dialog was opened over, if it was one.
    CVLWindow* GetOwner() const { return m_owner; }

protected:
    // OK and Cancel that nobody handles end a modal dialog.
    bool OnEvent(CVLEvent& event) override;

private:
    friend INT_PTR CALLBACK VLDialogProc(HWND, UINT, WPARAM, LPARAM);

    CVLWindow* m_owner = nullptr;
    bool m_modal = false;
};

// The system's message box, over a toolkit owner.
class CVLMessageBox : public CVLDialog
{
public:
    int Run(HWND owner, const char* text, const char* caption, UINT type);
};
