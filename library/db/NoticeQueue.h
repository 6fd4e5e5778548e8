// The change notices on their way to the notify window. A window's queue
// holds at most 10,000 posted messages and drops the rest, so notices are
// queued here and handed on in small runs: the window's queue never holds
// many of them, and none is lost however long a run of changes is.
#pragma once

#include <windows.h>

#include <deque>
#include <mutex>

class CNoticeQueue
{
public:
    using PostFunction = BOOL(WINAPI*)(HWND, UINT, WPARAM, LPARAM);

    CNoticeQueue() = default;
    ~CNoticeQueue();
    CNoticeQueue(const CNoticeQueue&) = delete;
    CNoticeQueue& operator=(const CNoticeQueue&) = delete;

    // Runs on the UI thread: notices reach the target through a hidden
    // window of this thread. Null stops the notices.
    void SetTarget(HWND target);
    HWND GetTarget() const { return m_target; }

    // Any thread. Dropped while there is no target.
    void Post(UINT message, WPARAM wParam, LPARAM lParam);

    // Test seam: what posts a message (PostMessageA by default).
    void SetPostFunction(PostFunction post) { m_post = post; }
    size_t Pending();

private:
    struct Notice
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Wake();
    void Deliver();
    void DestroyWindowIfAny();

    std::mutex m_lock;
    std::deque<Notice> m_queue;
    bool m_awake = false;
    HWND m_target = nullptr;
    HWND m_window = nullptr;
    PostFunction m_post = PostMessageA;
};
