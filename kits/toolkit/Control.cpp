#include "kits/toolkit/Control.h"

#include "kits/toolkit/VLGui.h"

bool CVLControl::Create(UINT id, CVLWindow* parent, int x, int y, int width, int height,
                        DWORD style, const char* text)
{
    if (!parent)
        return false;
    SetPaintEvents(true);
    return CreateOfClass(kVLWindowClassName, parent->GetWindowHandle(),
                         VLWin32Style(style | kStyleChild, true), VLWin32ExStyle(style), x, y,
                         width, height, text, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

bool CVLControl::CreateSystem(const char* className, UINT id, CVLWindow* parent, int x, int y,
                              int width, int height, DWORD style, DWORD classStyle,
                              const char* text, DWORD exStyle)
{
    if (!parent)
        return false;
    SetPaintEvents(false);
    return CreateOfClass(className, parent->GetWindowHandle(),
                         VLWin32Style(style | kStyleChild, true) | classStyle,
                         VLWin32ExStyle(style) | exStyle, x, y, width, height, text,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

int CVLControl::GetText(char* buffer, int size) const
{
    return GetTitle(buffer, size);
}

std::string CVLControl::GetText() const
{
    std::string text(static_cast<size_t>(GetTextLength()) + 1, '\0');
    const int length = GetTitle(text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(length > 0 ? length : 0));
    return text;
}

void CVLControl::SetText(const char* text)
{
    SetTitle(text);
    if (HasPaintEvents())
        Invalidate();
}

int CVLControl::GetTextLength() const
{
    return GetWindowHandle() ? GetWindowTextLengthA(GetWindowHandle()) : 0;
}

UINT CVLControl::GetId() const
{
    return GetControlId();
}

void CVLControl::SetId(UINT id)
{
    if (GetWindowHandle())
        SetWindowLongPtrA(GetWindowHandle(), GWLP_ID, static_cast<LONG_PTR>(id));
}
