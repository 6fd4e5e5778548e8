// CUpdateEngine: the update engine object. The user's own check runs on the
// calling thread; the automatic check runs on a worker thread of its own,
// one at a time, which the engine waits for when it ends.
#pragma once

#include "common/Unknown.h"
#include "components/wkup3260/VersionFile.h"
#include "sdk/UpdateEngine.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

// Serves the update engine through several interfaces on one object, so one state is shared by a
// check the user asks for and one that runs in the background. The calling program hands over its
// site in Init and its notice window in SwapHostWindow. StartAutomaticCheck and RunAutomaticCheck
// are the entries for the background check, and the worker members below carry its thread and its
// state. The atomics can be read and set from either thread without taking a lock.
class CUpdateEngine final
    : public CUnknownImpl<IUpdateEngine, IUpdateManager, IBrowserProxyList, IFileTypeList>
{
public:
    CUpdateEngine() = default;

    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override;
    void FinalRelease() override;

    // IUpdateEngine
    HRESULT STDMETHODCALLTYPE RegisterComponent(IValueList* properties, DWORD flags) override;
    BOOL STDMETHODCALLTYPE Init(const char* company, const char* product, DWORD major, DWORD minor,
                                IUpdateSite* site) override;
    HRESULT STDMETHODCALLTYPE CheckForUpgrade(BOOL userAsked) override;
    // Succeeds without doing anything, as does BeginSession.
    HRESULT STDMETHODCALLTYPE ProcessRequests() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SwapHostWindow(const UpdateHostWindow* window,
                                             UpdateHostWindow* previous) override;
    HRESULT STDMETHODCALLTYPE SubmitRequest(const char* requestFile) override;
    HRESULT STDMETHODCALLTYPE RunAutomaticCheck() override;
    HRESULT STDMETHODCALLTYPE OnConnectionUsed(DWORD reason) override;
    HRESULT STDMETHODCALLTYPE OnNotificationSnoozed() override;
    HRESULT STDMETHODCALLTYPE BeginSession() override { return S_OK; }

    // IUpdateManager
    HRESULT STDMETHODCALLTYPE StartAutomaticCheck(HWND noticeOwner, BOOL quiet) override;
    HRESULT STDMETHODCALLTYPE GetProgramPath(char* buffer, DWORD size) override;

    // IBrowserProxyList
    HRESULT STDMETHODCALLTYPE GetFirst(IBrowserProxyEntry** entry) override;

    // IFileTypeList
    int STDMETHODCALLTYPE GetCount() override;
    HRESULT STDMETHODCALLTYPE GetEntry(int index, IBuffer** name) override;

private:
    std::string ProgramFolder();
    VersionNumber CurrentVersion();
    std::string CurrentVersionText();
    HWND MessageOwner();
    void RunWorker(HWND owner, bool quiet);
    void AutomaticCheck(HWND owner, bool quiet);
    void TellRepairEnded();
    void CloseWorkerMessage();
    void JoinWorker();

    mutable std::mutex m_lock;
    ComPtr<IUpdateSite> m_site;
    ComPtr<IUpdateProduct> m_product;
    UpdateHostWindow m_host{};
    std::string m_announced; // the newer version already told of
    bool m_deferred = false;

    std::mutex m_workerLock;
    // Destroying a std::thread that is still joinable ends the process, so this must be joined
    // before the object goes away. The atomics below are destroyed before it, which is one more
    // reason to join first.
    std::thread m_worker;
    std::atomic<bool> m_workerBusy{false};
    // Has the type that CheckVersion takes as its stop flag, through which a running request can
    // be ended early.
    std::atomic<bool> m_stop{false};
    std::atomic<DWORD> m_workerThreadId{0};
};
