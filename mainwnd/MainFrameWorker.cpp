// The frame's worker thread takes the engine's events, which the engine posts
// to it as thread messages, in the order they were raised, and hands each to
// the UI thread, which owns the windows and the player state and handles
// them there (MainFrameEngineEvents.cpp). The worker never waits for the UI
// thread, so neither can hold the other up.
#include "mainwnd/MainFrame.h"

#include "mainwnd/FrameMessages.h"

#include "app/App.h"
#include "common/MessageTarget.h"
#include "engine/core/Engine.h"

#include <memory>

namespace {

// Beyond this many events waiting for the UI thread new ones are dropped: a
// UI thread that is that far behind gets the newest state from the next
// event that fits.
constexpr size_t kMaxQueuedEvents = 100000;

} // namespace

DWORD WINAPI FrameWorkerThreadProc(void* frame)
{
    try {
        return static_cast<CMainFrame*>(frame)->WorkerThreadLoop();
    } catch (...) {
        return 1;
    }
}

DWORD CMainFrame::WorkerThreadLoop()
{
    MSG message;
    // The queue exists from here on.
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        OnWorkerMessage(message.message, message.wParam, message.lParam);
    if (m_engineTarget)
        m_engine->RemoveObserver(m_engineTarget.get());
    // Boxed tasks still in the queue are freed, not handled.
    while (PeekMessageA(&message, nullptr, WM_FRAME_TASK, WM_FRAME_TASK, PM_REMOVE))
        delete reinterpret_cast<FrameTask*>(message.wParam);
    return 0;
}

void CMainFrame::OnWorkerMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    CPage* source = nullptr;
    if (message == WM_FRAME_TASK) {
        std::unique_ptr<FrameTask> task(reinterpret_cast<FrameTask*>(wParam));
        if (!task)
            return;
        message = task->message.message;
        wParam = task->message.wParam;
        lParam = task->message.lParam;
        source = task->source;
    }
    if (message == WM_NULL)
        return;
    if (IsUiThread() && m_uiThreadId != 0)
        HandleEngineEvent(message, wParam, lParam, source);
    else
        QueueForUi(message, wParam, lParam, source);
}

void CMainFrame::QueueForUi(UINT code, WPARAM wParam, LPARAM lParam, CPage* source)
{
    bool post = false;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        if (m_uiQueue.size() >= kMaxQueuedEvents)
            return;
        m_uiQueue.push_back(QueuedEvent{code, wParam, lParam, source});
        post = !m_drainPosted;
        m_drainPosted = true;
    }
    if (post && !PostMsg(WM_FRAME_ENGINE_EVENTS)) {
        std::lock_guard<std::mutex> lock(m_queueLock);
        m_drainPosted = false;
    }
}

void CMainFrame::DrainEngineEvents()
{
    // Events are handled one at a time in order; one that opens a dialog
    // leaves the rest waiting until it has returned.
    if (m_draining)
        return;
    m_draining = true;
    for (;;) {
        QueuedEvent event{};
        {
            std::lock_guard<std::mutex> lock(m_queueLock);
            if (m_uiQueue.empty()) {
                m_drainPosted = false;
                break;
            }
            event = m_uiQueue.front();
            m_uiQueue.pop_front();
        }
        if (!CApp::IsClosing())
            HandleEngineEvent(event.code, event.wParam, event.lParam, event.source);
    }
    m_draining = false;
}

void CMainFrame::PostWorkerTask(CPage* source, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto task = std::make_unique<FrameTask>();
    task->message = MSG{};
    task->message.message = message;
    task->message.wParam = wParam;
    task->message.lParam = lParam;
    task->source = source;
    if (m_workerThreadId && PostThreadMessageA(m_workerThreadId, WM_FRAME_TASK,
                                               reinterpret_cast<WPARAM>(task.get()), 0))
        (void)task.release(); // the worker frees it
} // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks): the posted task is the worker's

void CMainFrame::RunWorkerTask(CPage* source, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* task = new FrameTask{};
    task->message.message = message;
    task->message.wParam = wParam;
    task->message.lParam = lParam;
    task->source = source;
    OnWorkerMessage(WM_FRAME_TASK, reinterpret_cast<WPARAM>(task), 0);
}

void CMainFrame::PostToWorker(UINT code, WPARAM wParam, LPARAM lParam) const
{
    if (m_workerThreadId)
        PostThreadMessageA(m_workerThreadId, code, wParam, lParam);
}
