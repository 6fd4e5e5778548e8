// The system's list box and drop-down list, by index.
#pragma once

#include "kits/toolkit/Control.h"

#include <string>

class CVLListBox : public CVLControl
{
public:
    using CVLControl::Create;
    bool Create(UINT id, CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                const char* text = nullptr) override;
    int AddString(const char* text);
    int InsertString(int index, const char* text);
    bool DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    bool SetCurSel(int index);
    std::string GetItemText(int index) const;
    void SetItemData(int index, LPARAM data);
    LPARAM GetItemData(int index) const;
    void SetHorizontalExtent(int pixels);

protected:
    bool OnControlCommand(UINT notifyCode) override;
};

class CVLComboBox : public CVLControl
{
public:
    using CVLControl::Create;
    // A drop-down list; height includes the opened list.
    bool Create(UINT id, CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                const char* text = nullptr) override;
    int AddString(const char* text);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    bool SetCurSel(int index);
    std::string GetItemText(int index) const;
    void SetItemData(int index, LPARAM data);
    LPARAM GetItemData(int index) const;

protected:
    bool OnControlCommand(UINT notifyCode) override;
};
