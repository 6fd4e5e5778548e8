// A menu bar or pop-up menu, addressed by command id.
#pragma once

#include "kits/toolkit/UniqueHandle.h"

#include <windows.h>

class CVLMenu
{
public:
    CVLMenu() = default;
    CVLMenu(const CVLMenu&) = delete;
    CVLMenu& operator=(const CVLMenu&) = delete;
    ~CVLMenu() = default;

    // Loads a menu resource (a tagged id is fine); the object owns it.
    bool Load(UINT resourceId, HINSTANCE module = nullptr);
    bool CreatePopup();
    // Wraps a menu that someone else owns (a window's bar, a submenu).
    void Wrap(HMENU menu);
    // Gives the menu up (a window that takes it as its bar destroys it).
    [[nodiscard]] HMENU Release();
    HMENU GetHandle() const { return m_menu; }
    explicit operator bool() const { return m_menu != nullptr; }

    bool Enable(UINT id, bool enable);
    bool Check(UINT id, bool check);
    bool IsChecked(UINT id) const;
    bool RadioCheck(UINT first, UINT last, UINT id);
    bool SetText(UINT id, const char* text);
    int GetText(UINT id, char* buffer, int size) const;

    bool Append(UINT id, const char* text);
    bool AppendSeparator();
    // Appends a submenu, which this menu then owns.
    bool AppendPopup(HMENU popup, const char* text);
    bool RemoveAt(int position);
    int GetCount() const;
    HMENU GetSubMenu(int position) const;

    // Shows the menu as a pop-up at a screen point and returns the command
    // chosen (0 for none); nothing is sent to the owner.
    UINT Track(HWND owner, int x, int y, UINT flags = TPM_LEFTALIGN | TPM_TOPALIGN) const;

private:
    UniqueMenu m_owned;
    HMENU m_menu = nullptr;
};
