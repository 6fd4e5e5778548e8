#include "kits/toolkit/Button.h"

bool CVLButton::Create(UINT id, CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                       const char* text)
{
    return CreateSystem("BUTTON", id, parent, x, y, width, height, style, BS_PUSHBUTTON, text);
}

void CVLButton::SetPushedState(bool pushed)
{
    SendMsg(BM_SETSTATE, pushed ? TRUE : FALSE);
}

bool CVLButton::IsPushed() const
{
    return (SendMsg(BM_GETSTATE) & BST_PUSHED) != 0;
}

bool CVLButton::OnControlCommand(UINT notifyCode)
{
    if (notifyCode == BN_CLICKED)
        return Notify(kNotifyClicked);
    return false;
}

bool CVLCheckButton::Create(UINT id, CVLWindow* parent, int x, int y, int width, int height,
                            DWORD style, const char* text)
{
    return CreateSystem("BUTTON", id, parent, x, y, width, height, style, BS_AUTOCHECKBOX, text);
}

bool CVLCheckButton::CreateRadio(UINT id, CVLWindow* parent, int x, int y, int width, int height,
                                 DWORD style, const char* text)
{
    return CreateSystem("BUTTON", id, parent, x, y, width, height, style, BS_AUTORADIOBUTTON, text);
}

void CVLCheckButton::SetCheck(bool checked)
{
    SendMsg(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
}

bool CVLCheckButton::GetCheck() const
{
    return SendMsg(BM_GETCHECK) == BST_CHECKED;
}
