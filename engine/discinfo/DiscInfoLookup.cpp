// The background CD-information look-up: the disc in the drive first, then
// every CD of the library whose names are still pending.
#include "engine/discinfo/DiscInfo.h"

#include "engine/EngineHost.h"
#include "engine/cdinfo/CDInfoClient.h"
#include "engine/cdinfo/LookupOutcome.h"
#include "engine/cdinfo/NetworkCheck.h"
#include "engine/core/EngineServices.h"
#include "kits/toolkit/UniqueHandle.h"
#include "library/db/MusicDatabase.h"

#include <atomic>
#include <new>

namespace {

constexpr int kMaxPendingCds = 100;
constexpr DWORD kStartWaitMs = 5000;

// Claimed by StartLookupThread and released by the thread at its end, or by the starter if no
// thread came about; it keeps look-ups to one at a time.
std::atomic<bool> g_lookupRunning{false};

// Lives on the heap because the starter may return before the thread has read it. The thread
// deletes it and closes the handle in it.
struct LookupStart
{
    bool currentDisc;
    bool automatic;
    HANDLE locked;
};

void PostToMain(UINT message, WPARAM wParam)
{
    // Posted, not sent: the main thread may be waiting for the look-up lock, and a sent message
    // would then block both.
    if (HWND main = GetEngineServices().GetMainWindow())
        PostMessageA(main, message, wParam, 0);
}

// The failures that say the line to the server is down: asking about the
// next CD would fail the same way.
bool EndsPendingPass(HRESULT result)
{
    return IsCdInfoConnectionFailure(result) || result == E_ABORT;
}

DWORD WINAPI LookupThreadProc(void* parameter)
{
    const LookupStart start = *static_cast<LookupStart*>(parameter);
    delete static_cast<LookupStart*>(parameter);
    {
        // The inner block ends the CDiscInfo first and the lock after it, since locals are
        // destroyed in reverse order.
        std::lock_guard<std::recursive_mutex> hold(CDiscInfo::GetLookupLock());
        // The starter returns only once the lock is held, so whoever takes it
        // next waits for this run.
        SetEvent(start.locked);
        CloseHandle(start.locked);
        CDiscInfo disc;
        disc.LookupThread(start.currentDisc, start.automatic);
    }
    // Cleared only after the lock is released, so a new look-up is not admitted while this one
    // still holds it.
    g_lookupRunning = false;
    return 0;
}

} // namespace

std::recursive_mutex& CDiscInfo::GetLookupLock()
{
    // One mutex serves all CDiscInfo objects. Being recursive, it can be taken again by the thread
    // that holds it.
    static std::recursive_mutex lock;
    return lock;
}

bool CDiscInfo::IsLookupRunning()
{
    return g_lookupRunning;
}

bool CDiscInfo::StartLookupThread(bool currentDisc, bool automatic)
{
    // The exchange tests and claims in one step; of two callers at the same moment only one gets
    // past it.
    if (g_lookupRunning.exchange(true))
        return false;
    UniqueKernelHandle locked(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    // The thread gets a handle of its own: the wait below may give up first.
    HANDLE threadCopy = nullptr;
    if (locked)
        DuplicateHandle(GetCurrentProcess(), locked.get(), GetCurrentProcess(), &threadCopy, 0,
                        FALSE, DUPLICATE_SAME_ACCESS);
    auto* start =
        threadCopy ? new (std::nothrow) LookupStart{currentDisc, automatic, threadCopy} : nullptr;
    UniqueKernelHandle thread;
    if (start)
        thread.reset(CreateThread(nullptr, 0, &LookupThreadProc, start, 0, nullptr));
    // A failed event, handle copy, allocation or thread start all end up here, where whatever was
    // made is released and the claim given back. Once the thread runs, start belongs to it and
    // must not be touched.
    if (!thread) {
        delete start;
        if (threadCopy)
            CloseHandle(threadCopy);
        g_lookupRunning = false;
        return false;
    }
    // The result of the wait is ignored: true means that the thread was started, even if it has
    // not got the lock within 5 seconds.
    WaitForSingleObject(locked.get(), kStartWaitMs);
    return true;
}

bool CDiscInfo::ReportLookupError(HRESULT code, int cd)
{
    HRESULT message = kErrLookupOther;
    // No match and unlisted codes count as a final answer for the CD and clear its pending flag.
    // The other listed failures are reported but leave the flag alone, and the method then answers
    // false.
    bool settles = true;
    switch (code) {
    case kCdInfoNoMatch:
        message = kErrLookupNoMatch;
        break;
    case kCdInfoProtocolError:
        message = kErrLookupProtocol;
        settles = false;
        break;
    case kCdInfoCannotConnect:
    case kCdInfoTimedOut:
    case kCdInfoOffline:
    case kCdInfoServerError:
        message = kErrLookupConnection;
        settles = false;
        break;
    case kCdInfoCancelled:
        message = kErrLookupCancelled;
        settles = false;
        break;
    case kCdInfoTooManyRequests:
        message = kErrLookupBusy;
        settles = false;
        break;
    default:
        break;
    }
    GetEngineHost().ReportError(message);
    if (!settles)
        return false;
    CMusicDatabase* database = Database();
    return database && database->SetCDPending(cd, false);
}

void CDiscInfo::LookupThread(bool currentDisc, bool automatic)
{
    CCDInfoClient* client = GetEngineServices().GetCdInfoClient();
    CMusicDatabase* database = Database();
    if (!client || !database)
        return;
    // Only an automatic run gives up silently without a network; one the user asked for goes on,
    // so that its failure can be reported.
    if (automatic && !IsNetworkConnected())
        return;

    bool busy = false;
    bool currentPass = false;
    HRESULT result = S_OK;
    if (currentDisc) {
        const std::string toc = CurrentToc();
        int cd = -1;
        if (!toc.empty() && HasAudioTrack() && database->FindCDByTOC(toc.c_str(), &cd)) {
            currentPass = true;
            // Marked before the server is asked, so a run that breaks off leaves the CD to a later
            // pass.
            database->SetCDPending(cd, true);
            client->SetTOC(toc.c_str());
            PostToMain(WM_CDINFO_BUSY, 1);
            busy = true;
            result = client->Lookup(automatic);
            if (result == S_OK) {
                database->SetCDInfo(cd, *client);
                PostToMain(WM_CDINFO_CHANGED, 0);
                PostToMain(WM_CDINFO_DONE, 0);
            } else {
                // A look-up that could not reach the server says nothing of
                // the disc: it stays pending for the next pass.
                if (!LookupLeavesCdPending(result))
                    database->SetCDPending(cd, false);
                if (!automatic)
                    ReportLookupError(result, cd);
            }
        }
    }

    UINT final = WM_CDINFO_CHANGED;
    // The pending CDs are skipped when the current disc failed for a reason such as a time-out.
    // The run then ends with WM_CDINFO_CHANGED instead of WM_CDINFO_DONE.
    if (!currentPass || result == S_OK || result == kCdInfoNoMatch || result == E_ABORT) {
        int ids[kMaxPendingCds] = {};
        const int count = database->ListPendingCDs(ids, kMaxPendingCds);
        for (int i = 0; i < count; ++i) {
            char toc[kTocTextLength] = {};
            if (!database->GetCDField(CD_CDID, ids[i], toc, sizeof(toc)) || !toc[0]) {
                // Without a table of contents text there is nothing to ask the server, so the CD
                // is taken off the pending list and does not come up in each run.
                database->SetCDPending(ids[i], false);
                continue;
            }
            client->SetTOC(toc);
            const HRESULT found = client->Lookup(automatic);
            if (found == S_OK) {
                database->SetCDInfo(ids[i], *client);
                continue;
            }
            if (!automatic)
                ReportLookupError(found, ids[i]);
            // The CDs not reached yet keep their pending flag for a later run.
            if (EndsPendingPass(found))
                break;
            if (found == kCdInfoNoMatch || found == kCdInfoCancelled)
                database->SetCDPending(ids[i], false);
        }
        PostToMain(WM_CDINFO_CHANGED, 0);
        final = WM_CDINFO_DONE;
    }
    PostToMain(final, 0);
    // Matches the earlier busy message with 1, and is posted last, after the outcome.
    if (busy)
        PostToMain(WM_CDINFO_BUSY, 0);
}
