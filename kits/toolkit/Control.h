// A child control: a window of the toolkit's class, a system control made by
// the object, or an item of a dialog attached to it.
#pragma once

#include "kits/toolkit/Window.h"

#include <string>

class CVLControl : public CVLWindow
{
public:
    using CVLWindow::Create;
    // A control of the toolkit's class, which paints itself.
    virtual bool Create(UINT id, CVLWindow* parent, int x, int y, int width, int height,
                        DWORD style, const char* text = nullptr);
    virtual int GetText(char* buffer, int size) const;
    std::string GetText() const;
    virtual void SetText(const char* text);
    virtual int GetTextLength() const;
    virtual UINT GetId() const;
    virtual void SetId(UINT id);

protected:
    // A control of a system class; classStyle holds its own style bits.
    bool CreateSystem(const char* className, UINT id, CVLWindow* parent, int x, int y, int width,
                      int height, DWORD style, DWORD classStyle, const char* text,
                      DWORD exStyle = 0);
};
