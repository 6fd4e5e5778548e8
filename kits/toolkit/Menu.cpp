#include "kits/toolkit/Menu.h"

#include "kits/toolkit/VLGui.h"

bool CVLMenu::Load(UINT resourceId, HINSTANCE module)
{
    m_owned.reset(LoadMenuA(module ? module : VLGuiGetInstance(),
                            MAKEINTRESOURCEA(VLResourceNumber(resourceId))));
    m_menu = m_owned.get();
    return m_menu != nullptr;
}

bool CVLMenu::CreatePopup()
{
    m_owned.reset(CreatePopupMenu());
    m_menu = m_owned.get();
    return m_menu != nullptr;
}

void CVLMenu::Wrap(HMENU menu)
{
    m_owned.reset();
    m_menu = menu;
}

HMENU CVLMenu::Release()
{
    HMENU menu = m_menu;
    (void)m_owned.release();
    m_menu = nullptr;
    return menu;
}

bool CVLMenu::Enable(UINT id, bool enable)
{
    return m_menu &&
           EnableMenuItem(m_menu, id, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED)) != -1;
}

bool CVLMenu::Check(UINT id, bool check)
{
    return m_menu &&
           CheckMenuItem(m_menu, id, MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED)) !=
               static_cast<DWORD>(-1);
}

bool CVLMenu::IsChecked(UINT id) const
{
    return m_menu && (GetMenuState(m_menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

bool CVLMenu::RadioCheck(UINT first, UINT last, UINT id)
{
    return m_menu && CheckMenuRadioItem(m_menu, first, last, id, MF_BYCOMMAND) != FALSE;
}

bool CVLMenu::SetText(UINT id, const char* text)
{
    if (!m_menu)
        return false;
    MENUITEMINFOA item = {};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_STRING;
    item.dwTypeData = const_cast<char*>(text ? text : "");
    return SetMenuItemInfoA(m_menu, id, FALSE, &item) != FALSE;
}

int CVLMenu::GetText(UINT id, char* buffer, int size) const
{
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = '\0';
    return m_menu ? GetMenuStringA(m_menu, id, buffer, size, MF_BYCOMMAND) : 0;
}

bool CVLMenu::Append(UINT id, const char* text)
{
    return m_menu && AppendMenuA(m_menu, MF_STRING, id, text ? text : "") != FALSE;
}

bool CVLMenu::AppendSeparator()
{
    return m_menu && AppendMenuA(m_menu, MF_SEPARATOR, 0, nullptr) != FALSE;
}

bool CVLMenu::AppendPopup(HMENU popup, const char* text)
{
    return m_menu && popup &&
           AppendMenuA(m_menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup),
                       text ? text : "") != FALSE;
}

bool CVLMenu::RemoveAt(int position)
{
    return m_menu && RemoveMenu(m_menu, position, MF_BYPOSITION) != FALSE;
}

int CVLMenu::GetCount() const
{
    return m_menu ? GetMenuItemCount(m_menu) : 0;
}

HMENU CVLMenu::GetSubMenu(int position) const
{
    return m_menu ? ::GetSubMenu(m_menu, position) : nullptr;
}

UINT CVLMenu::Track(HWND owner, int x, int y, UINT flags) const
{
    if (!m_menu)
        return 0;
    // The owner must be in front, or the menu does not close on a click elsewhere.
    SetForegroundWindow(owner);
    const UINT command = static_cast<UINT>(
        TrackPopupMenu(m_menu, flags | TPM_RETURNCMD | TPM_NONOTIFY, x, y, 0, owner, nullptr));
    PostMessageA(owner, WM_NULL, 0, 0);
    return command;
}
