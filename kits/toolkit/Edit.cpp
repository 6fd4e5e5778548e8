#include "kits/toolkit/Edit.h"

bool CVLEdit::Create(UINT id, CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                     const char* text)
{
    return CreateSystem("EDIT", id, parent, x, y, width, height, style, ES_AUTOHSCROLL | ES_LEFT,
                        text, WS_EX_CLIENTEDGE);
}

bool CVLEdit::CreateMultiLine(UINT id, CVLWindow* parent, int x, int y, int width, int height,
                              DWORD style, const char* text)
{
    return CreateSystem("EDIT", id, parent, x, y, width, height, style,
                        ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL, text,
                        WS_EX_CLIENTEDGE);
}

void CVLEdit::SelectAll()
{
    SetSelection(0, -1);
}

void CVLEdit::SetSelection(int start, int end)
{
    SendMsg(EM_SETSEL, static_cast<WPARAM>(start), end);
}

void CVLEdit::SetReadOnly(bool readOnly)
{
    SendMsg(EM_SETREADONLY, readOnly ? TRUE : FALSE);
}

void CVLEdit::SetLimit(int characters)
{
    SendMsg(EM_LIMITTEXT, static_cast<WPARAM>(characters));
}

bool CVLEdit::OnControlCommand(UINT notifyCode)
{
    switch (notifyCode) {
    case EN_CHANGE:
        return Notify(kNotifyEditChanged);
    case EN_KILLFOCUS:
        return Notify(kNotifyEditFocusLost);
    default:
        return false;
    }
}
