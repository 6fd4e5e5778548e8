// Driving the dialogs and message boxes that the code under test shows on
// its own thread: a watcher thread waits for the window to appear, reads
// its texts and presses a button, as a user would. Header-only.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct SeenWindow
{
    HWND window = nullptr;
    std::string caption;
    struct Item
    {
        int id;
        std::string text;
        bool visible;
    };
    // Its child windows as they were when it was seen, in z-order.
    std::vector<Item> items;

    const Item* Find(int id) const
    {
        for (const Item& item : items) {
            if (item.id == id)
                return &item;
        }
        return nullptr;
    }
    std::string Text(int id) const
    {
        const Item* item = Find(id);
        return item ? item->text : std::string();
    }
    bool HasItem(int id) const { return Find(id) != nullptr; }
    bool IsItemVisible(int id) const
    {
        const Item* item = Find(id);
        return item && item->visible;
    }
    // Every child's text, joined by line feeds.
    std::string AllText() const
    {
        std::string all;
        for (const Item& item : items)
            all += item.text + "\n";
        return all;
    }
};

inline std::string WindowText(HWND window)
{
    char text[4096] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

struct WindowSearch
{
    const std::string* caption;
    HWND found;
};

inline BOOL CALLBACK MatchOwnWindow(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<WindowSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window) &&
        WindowText(window) == *search->caption) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// A visible top-level window of this process with the caption, or null.
inline HWND FindOwnWindow(const std::string& caption)
{
    WindowSearch search = {&caption, nullptr};
    EnumWindows(MatchOwnWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline SeenWindow Describe(HWND window)
{
    SeenWindow seen;
    seen.window = window;
    seen.caption = WindowText(window);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        seen.items.push_back(
            {GetDlgCtrlID(child), WindowText(child), IsWindowVisible(child) != FALSE});
    return seen;
}

// Waits (up to timeoutMs) for a window with the caption; then look() sees
// it and the button is pressed. Runs on its own thread from construction.
class WindowWatcher
{
public:
    using Look = std::function<void(const SeenWindow&)>;

    WindowWatcher(std::string caption, int button, DWORD timeoutMs = 30000, Look look = nullptr)
        : m_thread([this, caption = std::move(caption), button, timeoutMs, look] {
              const ULONGLONG start = GetTickCount64();
              while (!m_cancel && GetTickCount64() - start < timeoutMs) {
                  if (HWND window = FindOwnWindow(caption)) {
                      // Let the dialog finish its own set-up first.
                      Sleep(200);
                      m_seen = Describe(window);
                      if (look)
                          look(m_seen);
                      m_found = true;
                      PostMessageA(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                                   reinterpret_cast<LPARAM>(GetDlgItem(window, button)));
                      return;
                  }
                  Sleep(50);
              }
          })
    {}
    ~WindowWatcher()
    {
        m_cancel = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    WindowWatcher(const WindowWatcher&) = delete;
    WindowWatcher& operator=(const WindowWatcher&) = delete;

    // Waits for the watcher to finish; true when it saw the window.
    bool Wait()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_found;
    }
    const SeenWindow& Seen() const { return m_seen; }

private:
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_found{false};
    SeenWindow m_seen;
    std::thread m_thread;
};

} // namespace testsupport
