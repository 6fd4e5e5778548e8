// Redirects HKEY_CLASSES_ROOT, HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE of
// this process to fresh keys of its own for one test, so that no test sees
// another's values. The test prefix is private too; this keeps the tests of
// one executable apart.
#pragma once

#include "common/ClassesRoot.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

class RegistrySandbox
{
public:
    enum class ClassesAccess { Writable, ReadOnly };

    explicit RegistrySandbox(ClassesAccess classes = ClassesAccess::Writable)
    {
        const std::string base = "Software\\CantaroTestSandbox";
        RegDeleteTreeA(HKEY_CURRENT_USER, base.c_str());
        m_classes = CreateKey(base + "\\Classes");
        m_user = CreateKey(base + "\\User");
        m_machine = CreateKey(base + "\\Machine");
        if (classes == ClassesAccess::ReadOnly) {
            // Windows refuses an ordinary user the machine's classes; Wine
            // does not, so the library is told to refuse, and the root is a
            // handle without write access.
            RefuseClassesRootWrites(true);
            HKEY readOnly = nullptr;
            RegOpenKeyExA(HKEY_CURRENT_USER, (base + "\\Classes").c_str(), 0, KEY_READ, &readOnly);
            m_classesView = readOnly;
        } else {
            m_classesView = m_classes;
        }
        EXPECT_EQ(RegOverridePredefKey(HKEY_CLASSES_ROOT, m_classesView), ERROR_SUCCESS);
        EXPECT_EQ(RegOverridePredefKey(HKEY_LOCAL_MACHINE, m_machine), ERROR_SUCCESS);
        // Last: the keys above were made through the real HKEY_CURRENT_USER.
        EXPECT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, m_user), ERROR_SUCCESS);
    }

    RegistrySandbox(const RegistrySandbox&) = delete;
    RegistrySandbox& operator=(const RegistrySandbox&) = delete;

    ~RegistrySandbox()
    {
        RefuseClassesRootWrites(false);
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
        if (m_classesView != m_classes)
            RegCloseKey(m_classesView);
        RegCloseKey(m_classes);
        RegCloseKey(m_user);
        RegCloseKey(m_machine);
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\CantaroTestSandbox");
    }

    // Full-access handles on what the three roots show during the test.
    HKEY Classes() const { return m_classes; }
    HKEY User() const { return m_user; }
    HKEY Machine() const { return m_machine; }

    // Writing and reading through a full-access root handle.
    static void SetText(HKEY root, const std::string& path, const char* name,
                        const std::string& text)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
        RegCloseKey(key);
    }
    static void SetDword(HKEY root, const std::string& path, const char* name, DWORD value)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof(value));
        RegCloseKey(key);
    }
    static void SetBinary(HKEY root, const std::string& path, const char* name, const void* data,
                          DWORD size, DWORD type = REG_BINARY)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(key);
    }
    // The text value, or "<missing>".
    static std::string GetText(HKEY root, const std::string& path, const char* name)
    {
        char text[1024] = {};
        DWORD size = sizeof(text) - 1;
        HKEY key = nullptr;
        if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return "<missing>";
        const LONG result =
            RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
        RegCloseKey(key);
        return result == ERROR_SUCCESS ? std::string(text) : "<missing>";
    }
    static bool KeyExists(HKEY root, const std::string& path)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

private:
    static HKEY CreateKey(const std::string& path)
    {
        HKEY key = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr);
        return key;
    }

    HKEY m_classes = nullptr;
    HKEY m_classesView = nullptr;
    HKEY m_user = nullptr;
    HKEY m_machine = nullptr;
};
