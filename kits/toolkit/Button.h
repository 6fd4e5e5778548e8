// The system's push, check and radio buttons.
#pragma once

#include "kits/toolkit/Control.h"

class CVLButton : public CVLControl
{
public:
    using CVLControl::Create;
    bool Create(UINT id, CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                const char* text) override;
    // Shows the button held down (or not).
    virtual void SetPushedState(bool pushed);
    bool IsPushed() const;

protected:
    bool OnControlCommand(UINT notifyCode) override;
};

class CVLCheckButton : public CVLButton
{
public:
    using CVLButton::Create;
    bool Create(UINT id, CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                const char* text) override;
    // A radio button of a group, instead of a check box.
    bool CreateRadio(UINT id, CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                     const char* text);
    void SetCheck(bool checked);
    bool GetCheck() const;
};
