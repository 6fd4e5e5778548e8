// Closing the main window: the pages may refuse; otherwise everything stops
// in an order that lets a running look-up, a recording and the worker end.
#include "mainwnd/MainFrame.h"

#include "pages/Page.h"

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/discinfo/DiscInfo.h"
#include "library/db/MusicDatabase.h"

namespace {

constexpr DWORD kWorkerEndWaitMs = 2000;
constexpr DWORD kPumpSliceMs = 50;

// Serves the messages that other threads send this one while it waits, so a
// thread that the wait is for never waits for it in turn.
void ServeSentMessages()
{
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

// Takes the look-up lock; a running look-up holds it to its end. The look-up
// may need this thread meanwhile, so the wait serves sent messages.
void EnterLookupLock(std::recursive_mutex& lock)
{
    while (!lock.try_lock()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kPumpSliceMs, QS_SENDMESSAGE);
        ServeSentMessages();
    }
}

} // namespace

bool CMainFrame::CanAllPagesClose()
{
    for (int i = 0; i < m_pageCount; ++i) {
        if (!m_pages[i]->CanClose())
            return false;
    }
    return true;
}

void CMainFrame::WaitForWorker(DWORD timeoutMs)
{
    if (!m_workerThread)
        return;
    const DWORD start = GetTickCount();
    HANDLE thread = m_workerThread.get();
    for (;;) {
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= timeoutMs)
            break;
        const DWORD result =
            MsgWaitForMultipleObjects(1, &thread, FALSE, timeoutMs - elapsed, QS_SENDMESSAGE);
        if (result == WAIT_OBJECT_0) {
            m_workerThread.reset();
            return;
        }
        if (result != WAIT_OBJECT_0 + 1)
            break;
        ServeSentMessages();
    }
    // A worker that does not end in time is left alone: it ends with the process.
    (void)m_workerThread.release();
}

bool CMainFrame::OnClose()
{
    if (CPage* library = GetPage(CPage::kLibraryPage))
        library->SaveTreeState();
    SavePlacement();
    if (!CanAllPagesClose()) {
        // The window stays; what was asked to end early may run on.
        SetCloseRequested(false);
        return false;
    }
    Show(SW_HIDE);
    CApp::SetClosing(true);
    SavePlacement();
    m_engine->StopAll();
    SetPlayerState(GetPlayerState() & ~(kPlayerBusyMask), true);

    std::recursive_mutex& lookup = CDiscInfo::GetLookupLock();
    EnterLookupLock(lookup);
    m_database->Shutdown();
    if (m_workerThread) {
        PostThreadMessageA(m_workerThreadId, WM_QUIT, 0, 0);
        WaitForWorker(kWorkerEndWaitMs);
    }
    m_engine->ClearAll();
    lookup.unlock();
    PostQuitMessage(0);
    return true;
}
