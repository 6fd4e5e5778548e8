// What the tests of the preference pages and dialogs stand on: the toolkit,
// the program's string table (through the resource-string DLL) and dialog
// resources linked into the test, a CApp whose folder is dist/, the engine
// host, and encoders loaded from dist/. Each test starts from default
// preferences. The environment is registered by DialogTestEnvironment.cpp
// of each test folder.
#pragma once

#include "app/App.h"
#include "app/AppHosts.h"
#include "common/DllPathTable.h"
#include "common/ResourceManager.h"
#include "common/ResourceStrings.h"
#include "engine/encode/Encoder.h"
#include "kits/toolkit/VLGui.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

namespace dialogtest {

class Environment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        const HINSTANCE self = GetModuleHandleA(nullptr);
        VLGuiInitialize(self);
        InitCommonControls();
        GetDllPathTable()->SetPath(kDllCommon, testsupport::DistDir().c_str());
        InitResourceManager();
        RegisterResourceModule(self, kProgramModuleTag);
        SetResourceModuleTag(kProgramModuleTag);
        CEncoder::SetDllFolder(testsupport::DistDir());
        g_app = new CApp();
        g_app->InitFolder(self);
        g_app->SetAppFolder(testsupport::DistDir().c_str());
        m_hosts = std::make_unique<CAppHosts>();
        m_hosts->Install(nullptr);
    }
    void TearDown() override
    {
        m_hosts.reset();
        delete g_app;
        g_app = nullptr;
        VLGuiTerminate();
    }

private:
    std::unique_ptr<CAppHosts> m_hosts;
};

inline void ClearPreferences()
{
    RegDeleteTreeA(HKEY_CLASSES_ROOT, "Software\\Ostrane");
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Ostrane");
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Classes\\Software\\Ostrane");
}

// A dialog of the program's resources, made modeless for the test's thread,
// with its procedure as the page's (or dialog's) own. Destroyed with the object.
class ModelessDialog
{
public:
    ModelessDialog(int dialogId, DLGPROC proc, LPARAM param = 0)
        : m_window(CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(dialogId),
                                      nullptr, proc, param))
    {}
    ~ModelessDialog()
    {
        if (m_window && IsWindow(m_window))
            DestroyWindow(m_window);
    }
    ModelessDialog(const ModelessDialog&) = delete;
    ModelessDialog& operator=(const ModelessDialog&) = delete;

    HWND Get() const { return m_window; }
    HWND Item(int id) const { return GetDlgItem(m_window, id); }
    LRESULT Command(int id) const { return SendMessageA(m_window, WM_COMMAND, id, 0); }
    bool Checked(int id) const { return IsDlgButtonChecked(m_window, id) == BST_CHECKED; }
    void Check(int id, bool on) const
    {
        CheckDlgButton(m_window, id, on ? BST_CHECKED : BST_UNCHECKED);
    }
    void SetText(int id, const std::string& text) const
    {
        SetDlgItemTextA(m_window, id, text.c_str());
    }
    std::string Text(int id) const
    {
        char text[1024] = {};
        GetDlgItemTextA(m_window, id, text, sizeof text);
        return text;
    }

private:
    HWND m_window;
};

// Runs the messages that are waiting (posted results, timers due).
inline void PumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

inline DWORD UserPref(const char* name, DWORD defaultValue)
{
    DWORD value = defaultValue;
    CApp::GetUserPrefDWORD(name, defaultValue, &value);
    return value;
}

inline DWORD MachinePref(const char* name, DWORD defaultValue)
{
    DWORD value = defaultValue;
    CApp::GetPrefDWORD(name, defaultValue, &value);
    return value;
}

} // namespace dialogtest
