#include "kits/toolkit/ListBox.h"

bool CVLListBox::Create(UINT id, CVLWindow* parent, int x, int y, int width, int height,
                        DWORD style, const char*)
{
    return CreateSystem("LISTBOX", id, parent, x, y, width, height, style,
                        LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL, nullptr,
                        WS_EX_CLIENTEDGE);
}

int CVLListBox::AddString(const char* text)
{
    return static_cast<int>(SendMsg(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text ? text : "")));
}

int CVLListBox::InsertString(int index, const char* text)
{
    return static_cast<int>(SendMsg(LB_INSERTSTRING, static_cast<WPARAM>(index),
                                    reinterpret_cast<LPARAM>(text ? text : "")));
}

bool CVLListBox::DeleteString(int index)
{
    return SendMsg(LB_DELETESTRING, static_cast<WPARAM>(index)) != LB_ERR;
}

void CVLListBox::ResetContent()
{
    SendMsg(LB_RESETCONTENT);
}

int CVLListBox::GetCount() const
{
    return static_cast<int>(SendMsg(LB_GETCOUNT));
}

int CVLListBox::GetCurSel() const
{
    return static_cast<int>(SendMsg(LB_GETCURSEL));
}

bool CVLListBox::SetCurSel(int index)
{
    return SendMsg(LB_SETCURSEL, static_cast<WPARAM>(index)) != LB_ERR || index == -1;
}

std::string CVLListBox::GetItemText(int index) const
{
    const LRESULT length = SendMsg(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length == LB_ERR)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMsg(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

void CVLListBox::SetItemData(int index, LPARAM data)
{
    SendMsg(LB_SETITEMDATA, static_cast<WPARAM>(index), data);
}

LPARAM CVLListBox::GetItemData(int index) const
{
    return SendMsg(LB_GETITEMDATA, static_cast<WPARAM>(index));
}

void CVLListBox::SetHorizontalExtent(int pixels)
{
    SendMsg(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(pixels));
}

bool CVLListBox::OnControlCommand(UINT notifyCode)
{
    switch (notifyCode) {
    case LBN_SELCHANGE:
        return Notify(kNotifyListSelChanged);
    case LBN_DBLCLK:
        return Notify(kNotifyListActivated);
    default:
        return false;
    }
}

bool CVLComboBox::Create(UINT id, CVLWindow* parent, int x, int y, int width, int height,
                         DWORD style, const char*)
{
    return CreateSystem("COMBOBOX", id, parent, x, y, width, height, style,
                        CBS_DROPDOWNLIST | WS_VSCROLL, nullptr);
}

int CVLComboBox::AddString(const char* text)
{
    return static_cast<int>(SendMsg(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text ? text : "")));
}

void CVLComboBox::ResetContent()
{
    SendMsg(CB_RESETCONTENT);
}

int CVLComboBox::GetCount() const
{
    return static_cast<int>(SendMsg(CB_GETCOUNT));
}

int CVLComboBox::GetCurSel() const
{
    return static_cast<int>(SendMsg(CB_GETCURSEL));
}

bool CVLComboBox::SetCurSel(int index)
{
    return SendMsg(CB_SETCURSEL, static_cast<WPARAM>(index)) != CB_ERR || index == -1;
}

std::string CVLComboBox::GetItemText(int index) const
{
    const LRESULT length = SendMsg(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    if (length == CB_ERR)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMsg(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

void CVLComboBox::SetItemData(int index, LPARAM data)
{
    SendMsg(CB_SETITEMDATA, static_cast<WPARAM>(index), data);
}

LPARAM CVLComboBox::GetItemData(int index) const
{
    return SendMsg(CB_GETITEMDATA, static_cast<WPARAM>(index));
}

bool CVLComboBox::OnControlCommand(UINT notifyCode)
{
    switch (notifyCode) {
    case CBN_SELCHANGE:
        return Notify(kNotifyListSelChanged);
    case CBN_DBLCLK:
        return Notify(kNotifyListActivated);
    default:
        return false;
    }
}
