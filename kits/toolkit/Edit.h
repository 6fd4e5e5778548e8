// A single-line edit (or a multi-line one, by its class style).
#pragma once

#include "kits/toolkit/Control.h"

class CVLEdit : public CVLControl
{
public:
    using CVLControl::Create;
    bool Create(UINT id, CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                const char* text) override;
    bool CreateMultiLine(UINT id, CVLWindow* parent, int x, int y, int width, int height,
                         DWORD style, const char* text);
    void SelectAll();
    void SetSelection(int start, int end);
    void SetReadOnly(bool readOnly);
    void SetLimit(int characters);

protected:
    bool OnControlCommand(UINT notifyCode) override;
};
