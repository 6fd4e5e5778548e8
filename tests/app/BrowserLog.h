// The web browser of the tests: Wine's browser launcher runs the script that
// the test folder's test.cmake makes (CANTARO_BROWSER_SCRIPT, a Unix path),
// which appends each address it is given to the script's path + ".log".
// Header-only.
#pragma once

#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

class BrowserLog
{
public:
    BrowserLog()
    {
#ifdef CANTARO_BROWSER_SCRIPT
        const std::string script = CANTARO_BROWSER_SCRIPT;
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\WineBrowser", 0, nullptr, 0,
                            KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
            RegSetValueExA(key, "Browsers", 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(script.c_str()),
                           static_cast<DWORD>(script.size() + 1));
            RegCloseKey(key);
        }
        m_log = "Z:" + script + ".log";
        for (char& ch : m_log) {
            if (ch == '/')
                ch = '\\';
        }
        DeleteFileA(m_log.c_str());
#endif
    }

    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        std::ifstream file(m_log);
        for (std::string line; std::getline(file, line);) {
            if (!line.empty())
                lines.push_back(line);
        }
        return lines;
    }

    // Waits until the browser got count addresses, or the time is up.
    std::vector<std::string> WaitForLines(size_t count, DWORD timeoutMs) const
    {
        const ULONGLONG start = GetTickCount64();
        std::vector<std::string> lines = Lines();
        while (lines.size() < count && GetTickCount64() - start < timeoutMs) {
            Sleep(50);
            lines = Lines();
        }
        return lines;
    }

private:
    std::string m_log;
};

// A Windows path for a "file://" address that the browser got (Wine gives
// the script a Unix path or a file URL, in which a drive may stand as
// ".../dosdevices/c:/...").
inline std::string WindowsPathOfBrowserArgument(std::string argument)
{
    const std::string scheme = "file://";
    if (argument.compare(0, scheme.size(), scheme) == 0)
        argument.erase(0, scheme.size());
    const std::string devices = "/dosdevices/";
    const size_t drive = argument.find(devices);
    if (drive != std::string::npos && argument.size() > drive + devices.size() + 1 &&
        argument[drive + devices.size() + 1] == ':')
        argument = argument.substr(drive + devices.size());
    if (!argument.empty() && argument[0] == '/')
        argument = "Z:" + argument;
    for (char& ch : argument) {
        if (ch == '/')
            ch = '\\';
    }
    return argument;
}

} // namespace testsupport
