/*
 * Carries change notices from any thread to a target window through a locked deque and a hidden
 * message-only window. Post stores a notice and wakes the hidden window, whose WindowProc calls
 * Deliver to post up to 256 notices to the target and wake it again while more remain. m_awake,
 * guarded by m_lock like the deque, means a delivery is due or under way, so further posts just
 * append. When the target's queue refuses a notice, a 50 ms timer tries again.
 */
#include "library/db/NoticeQueue.h"

#include <vector>

namespace {

constexpr char kWindowClass[] = "CantaroLibraryNotices";
constexpr UINT kWakeMessage = WM_APP + 0x2F1;
constexpr UINT kStartRetryMessage = WM_APP + 0x2F2;
constexpr UINT_PTR kRetryTimer = 1;
constexpr UINT kRetryMilliseconds = 50;
// Notices handed on per run; the next run follows once the target's queue
// has taken these.
constexpr size_t kRunLength = 256;

bool RegisterWindowClass()
{
    static const bool registered = [] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kWindowClass;
        return RegisterClassA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
}

} // namespace

CNoticeQueue::~CNoticeQueue()
{
    DestroyWindowIfAny();
}

void CNoticeQueue::DestroyWindowIfAny()
{
    if (m_window) {
        // Messages sent during DestroyWindow then find no queue pointer and go to DefWindowProcA.
        SetWindowLongPtrA(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
        m_window = nullptr;
    }
}

void CNoticeQueue::SetTarget(HWND target)
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_queue.clear();
        m_awake = false;
    }
    DestroyWindowIfAny();
    m_target = target;
    if (!target || !RegisterWindowClass())
        return;
    m_window = CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    if (m_window) {
        // The pointer is stored before WindowProc takes over, so the first message it handles
        // already finds its queue.
        SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetWindowLongPtrA(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProc));
    }
}

void CNoticeQueue::Post(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_target || !m_window)
        return;
    bool wake = false;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_queue.push_back(Notice{message, wParam, lParam});
        // Only the post that turns m_awake on sends a wake. 300 posts before the first delivery
        // cost one wake and then go out as runs of 256 and 44.
        wake = !m_awake;
        m_awake = true;
    }
    if (wake)
        Wake();
}

// Asks the hidden window to hand the notices on. When even that message
// does not fit into the queue, a timer (which takes no room in it) retries.
void CNoticeQueue::Wake()
{
    if (m_post(m_window, kWakeMessage, 0, 0))
        return;
    // SetTimer needs the thread that owns the window. Another thread sends a request instead,
    // which takes no room among the posted messages and does not wait for the answer.
    if (GetWindowThreadProcessId(m_window, nullptr) == GetCurrentThreadId())
        SetTimer(m_window, kRetryTimer, kRetryMilliseconds, nullptr);
    else
        SendNotifyMessageA(m_window, kStartRetryMessage, 0, 0);
}

// Runs on the UI thread.
void CNoticeQueue::Deliver()
{
    std::vector<Notice> run;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        while (!m_queue.empty() && run.size() < kRunLength) {
            run.push_back(m_queue.front());
            m_queue.pop_front();
        }
    }
    size_t sent = 0;
    // Stops at the first refusal so that no later notice overtakes it. The lock is free here, so
    // Post on other threads can go on appending.
    while (sent < run.size() &&
           m_post(m_target, run[sent].message, run[sent].wParam, run[sent].lParam))
        ++sent;
    bool more = false;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // What did not fit goes back to the front, in its order.
        for (size_t i = run.size(); i > sent; --i)
            m_queue.push_front(run[i - 1]);
        more = !m_queue.empty();
        m_awake = more;
    }
    if (sent < run.size()) {
        // m_awake is still true here, since the queue is not empty, so the timer and not the next
        // Post brings Deliver back.
        SetTimer(m_window, kRetryTimer, kRetryMilliseconds, nullptr);
        return;
    }
    KillTimer(m_window, kRetryTimer);
    if (more)
        Wake();
}

size_t CNoticeQueue::Pending()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_queue.size();
}

LRESULT CALLBACK CNoticeQueue::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* queue = reinterpret_cast<CNoticeQueue*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (queue) {
        switch (message) {
        case kWakeMessage:
        case WM_TIMER:
            queue->Deliver();
            return 0;
        case kStartRetryMessage:
            SetTimer(window, kRetryTimer, kRetryMilliseconds, nullptr);
            return 0;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
