/*
 * Checks for a newer version of the program, on the caller's thread when the user asked and
 * otherwise on a single worker thread. It also lists browser proxies and held file types, and
 * declines repair and component requests with a notice. Init supplies the site and product, from
 * which the path, the version and the receivers of results come. m_lock guards these, the host
 * window, and the deferred and announced marks; m_workerLock guards starting and joining the
 * worker. At the end, FinalRelease stops the worker before it drops the references.
 */
#include "components/wkup3260/Engine.h"

#include "common/Buffer.h"
#include "components/filetypescore/FileTypes.h"
#include "components/wkup3260/BrowserProxy.h"
#include "components/wkup3260/EngineSettings.h"
#include "components/wkup3260/Messages.h"
#include "components/wkup3260/RepairRequest.h"
#include "components/wkup3260/UpgradeCheck.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr DWORD kPathLength = MAX_PATH;
constexpr char kDefaultProduct[] = "Cantaro";

// Closes the notice that a worker thread shows, so that the engine can end.
BOOL CALLBACK CloseThreadWindow(HWND window, LPARAM)
{
    // IDCANCEL is what a dialog receives when it is cancelled. The message is posted, not sent, so
    // this thread does not wait for the worker to handle it.
    PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

} // namespace

HRESULT CUpdateEngine::NonDelegatingQueryInterface(REFIID iid, void** out)
{
    if (GuidEquals(iid, IID_IUpdateEngine))
        return HandOut(static_cast<IUpdateEngine*>(this), out);
    if (GuidEquals(iid, IID_IUpdateManager))
        return HandOut(static_cast<IUpdateManager*>(this), out);
    if (GuidEquals(iid, IID_IBrowserProxyList))
        return HandOut(static_cast<IBrowserProxyList*>(this), out);
    if (GuidEquals(iid, IID_IFileTypeList))
        return HandOut(static_cast<IFileTypeList*>(this), out);
    return CUnknownBase::NonDelegatingQueryInterface(iid, out);
}

void CUpdateEngine::FinalRelease()
{
    // Set before anything else, as the worker tests it after the version check and before opening
    // the page or calling OnUpdateDone.
    m_stop = true;
    // Must come before the join: an open notice keeps the worker waiting for the user, and the
    // join would wait with it.
    CloseWorkerMessage();
    JoinWorker();
    std::lock_guard<std::mutex> lock(m_lock);
    m_product.reset();
    m_site.reset();
}

void CUpdateEngine::CloseWorkerMessage()
{
    // The id is zero outside RunWorker, and then there are no windows to close.
    if (const DWORD thread = m_workerThreadId)
        EnumThreadWindows(thread, CloseThreadWindow, 0);
}

void CUpdateEngine::JoinWorker()
{
    std::lock_guard<std::mutex> lock(m_workerLock);
    if (!m_worker.joinable())
        return;
    // The last reference can go on the worker itself (through the site).
    if (m_worker.get_id() == std::this_thread::get_id())
        m_worker.detach();
    else
        m_worker.join();
}

BOOL CUpdateEngine::Init(const char*, const char*, DWORD, DWORD, IUpdateSite* site)
{
    if (!site)
        return FALSE;
    // The site must also offer IUpdateProduct; if it does not, Init fails and leaves the earlier
    // site and product in place.
    IUpdateProduct* product = nullptr;
    if (FAILED(site->QueryInterface(IID_IUpdateProduct, reinterpret_cast<void**>(&product))) ||
        !product)
        return FALSE;
    // The stored pointers take over a reference each. QueryInterface has already counted the one
    // for product, so site needs its own.
    site->AddRef();
    std::lock_guard<std::mutex> lock(m_lock);
    m_site.reset(site);
    m_product.reset(product);
    return TRUE;
}

std::string CUpdateEngine::ProgramFolder()
{
    char path[kPathLength] = {};
    if (SUCCEEDED(GetProgramPath(path, sizeof path)) && path[0])
        return FolderOf(path);
    // Without the program's word: the engine lies in the "update" folder
    // beside the program.
    char module[kPathLength] = {};
    GetModuleFileNameA(g_module, module, sizeof module);
    std::string folder = FolderOf(module);
    if (folder.size() > 1)
        folder = FolderOf(folder.substr(0, folder.size() - 1));
    return folder;
}

VersionNumber CUpdateEngine::CurrentVersion()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_product)
        return VersionNumber{};
    return {m_product->GetMajorVersion(), m_product->GetMinorVersion(), m_product->GetRelease(),
            m_product->GetBuild()};
}

std::string CUpdateEngine::CurrentVersionText()
{
    const VersionNumber version = CurrentVersion();
    char text[64] = {};
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", version[0], version[1], version[2], version[3]);
    return text;
}

// Prefers the window set through SwapHostWindow, then the product's main window, then none. It
// takes m_lock itself, so callers must not hold it.
HWND CUpdateEngine::MessageOwner()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_host.window && IsWindow(m_host.window))
        return m_host.window;
    UpdateHostWindow main{};
    if (m_product && SUCCEEDED(m_product->GetMainWindow(&main)) && IsWindow(main.window))
        return main.window;
    return nullptr;
}

HRESULT CUpdateEngine::GetProgramPath(char* buffer, DWORD size)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_product)
        return E_FAIL;
    return m_product->GetProgramPath(buffer, size);
}

// Without userAsked the check only starts here and its outcome goes to the site. With it, the call
// blocks until the check and its message are done, and returns the check's own result.
HRESULT CUpdateEngine::CheckForUpgrade(BOOL userAsked)
{
    if (!userAsked)
        return RunAutomaticCheck();
    const HWND owner = MessageOwner();
    const std::string address = ReadUpdateAddress(ProgramFolder());
    if (address.empty()) {
        ShowNotSetUp(owner);
        return kUpdateErrNotSetUp;
    }
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const UpgradeCheck check = CheckVersion(address, CurrentVersion(), nullptr);
    SetCursor(previous);
    if (FAILED(check.result)) {
        ShowCheckFailed(owner, check.reason);
    } else if (check.result == kUpdateNewerVersion) {
        // OK opens the page only if the version file named one; otherwise it merely closes the
        // message.
        const bool hasPage = !check.file.page.empty();
        if (ShowNewerVersion(owner, check.file.versionText, CurrentVersionText(), hasPage) ==
                IDOK &&
            hasPage)
            OpenPage(owner, check.file.page);
    } else {
        ShowUpToDate(owner, CurrentVersionText());
    }
    return check.result;
}

HRESULT CUpdateEngine::RunAutomaticCheck()
{
    return StartAutomaticCheck(MessageOwner(), FALSE);
}

HRESULT CUpdateEngine::StartAutomaticCheck(HWND noticeOwner, BOOL quiet)
{
    if (m_stop)
        return E_ABORT;
    std::lock_guard<std::mutex> lock(m_workerLock);
    if (m_workerBusy)
        return S_FALSE;
    // The earlier worker is done but its thread object still has to be joined, since assigning
    // over a joinable std::thread ends the process.
    if (m_worker.joinable())
        m_worker.join();
    // Set before the thread starts; set afterwards, it could overwrite the false of a worker that
    // had already finished, and later checks would be refused with S_FALSE.
    m_workerBusy = true;
    try {
        m_worker = std::thread(&CUpdateEngine::RunWorker, this, noticeOwner, quiet != FALSE);
    } catch (...) {
        m_workerBusy = false;
        return E_FAIL;
    }
    return S_OK;
}

void CUpdateEngine::RunWorker(HWND owner, bool quiet)
{
    m_workerThreadId = GetCurrentThreadId();
    try {
        AutomaticCheck(owner, quiet);
    } catch (...) {
        // Nothing leaves the thread; the check simply ends.
    }
    m_workerThreadId = 0;
    m_workerBusy = false;
}

void CUpdateEngine::AutomaticCheck(HWND owner, bool quiet)
{
    const std::string address = ReadUpdateAddress(ProgramFolder());
    if (address.empty() || IsNotificationSnoozed(Today()))
        return;
    const UpgradeCheck check = CheckVersion(address, CurrentVersion(), &m_stop);
    if (m_stop)
        return;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Remembers that the check found no connection, so that OnConnectionUsed can start
        // another.
        m_deferred = check.offline;
        if (check.result == kUpdateNewerVersion) {
            // Each version is announced once in the engine's life. A repeated find of the same
            // version ends here, without a notice and without OnUpdateDone.
            if (m_announced == check.file.versionText)
                return;
            m_announced = check.file.versionText;
        }
    }
    if (check.result == kUpdateNewerVersion) {
        // When quiet, or without a live window to own a message, the site is told through
        // IUpdateNotice, if it offers that interface.
        if (quiet || !owner || !IsWindow(owner)) {
            IUpdateNotice* notice = nullptr;
            std::unique_lock<std::mutex> lock(m_lock);
            if (m_site &&
                SUCCEEDED(
                    m_site->QueryInterface(IID_IUpdateNotice, reinterpret_cast<void**>(&notice))) &&
                notice) {
                // Released before calling out, because a handler that calls back into the engine
                // may need m_lock, which is not recursive.
                lock.unlock();
                notice->OnUpdateNotice(kUpdateNoticeNewVersion);
                notice->Release();
            }
        } else {
            const bool hasPage = !check.file.page.empty();
            if (ShowNewerVersion(owner, check.file.versionText, CurrentVersionText(), hasPage) ==
                    IDOK &&
                hasPage && !m_stop)
                OpenPage(owner, check.file.page);
        }
    }
    // Takes its own reference under the lock, so that the site stays alive during OnUpdateDone
    // while the call itself runs unlocked.
    ComPtr<IUpdateSite> site;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_site) {
            m_site->AddRef();
            site.reset(m_site.get());
        }
    }
    if (site && !m_stop)
        site->OnUpdateDone(check.result);
}

// Hands back the old window so that a caller can restore it later. A null window clears the
// setting, and MessageOwner then falls back to the main window.
HRESULT CUpdateEngine::SwapHostWindow(const UpdateHostWindow* window, UpdateHostWindow* previous)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (previous)
        *previous = m_host;
    m_host = window ? *window : UpdateHostWindow{};
    return S_OK;
}

// Fetches the callback under m_lock but calls it after the lock is released; a site without that
// interface is passed over.
void CUpdateEngine::TellRepairEnded()
{
    IUpdatePlayerCallback* callback = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_site || FAILED(m_site->QueryInterface(IID_IUpdatePlayerCallback,
                                                     reinterpret_cast<void**>(&callback))))
            callback = nullptr;
    }
    if (callback) {
        callback->OnComponentRepairEnded();
        callback->Release();
    }
}

// Ends in a refusal whatever the file holds; its content only decides which product name the
// notice shows. The site is told that the repair ended once the notice returns.
HRESULT CUpdateEngine::SubmitRequest(const char* requestFile)
{
    std::string product;
    if (!ReadRepairRequest(requestFile, product))
        product = kDefaultProduct;
    ShowRepairDeclined(MessageOwner(), product);
    TellRepairEnded();
    return kUpdateErrDeclined;
}

HRESULT CUpdateEngine::RegisterComponent(IValueList*, DWORD)
{
    ShowComponentDeclined(MessageOwner());
    TellRepairEnded();
    return kUpdateErrDeclined;
}

HRESULT CUpdateEngine::OnConnectionUsed(DWORD)
{
    // The mark is read and cleared in one locked step, so one offline check leads to at most one
    // retry. The lock has to be gone before RunAutomaticCheck, which takes it again in
    // MessageOwner.
    bool deferred = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        deferred = m_deferred;
        m_deferred = false;
    }
    return deferred ? RunAutomaticCheck() : S_FALSE;
}

HRESULT CUpdateEngine::OnNotificationSnoozed()
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Drops a retry still waiting for a connection.
    m_deferred = false;
    return S_OK;
}

HRESULT CUpdateEngine::GetFirst(IBrowserProxyEntry** entry)
{
    if (!entry)
        return E_POINTER;
    // Reads the settings anew for each walk, so a chain keeps showing the state at its start. With
    // no proxies, entry is null and the result still S_OK.
    auto entries = std::make_shared<const std::vector<ProxyEntry>>(ReadBrowserProxies());
    *entry = CBrowserProxyEntry::Make(entries, 0);
    return S_OK;
}

int CUpdateEngine::GetCount()
{
    return static_cast<int>(HeldFileTypeNames().size());
}

HRESULT CUpdateEngine::GetEntry(int index, IBuffer** name)
{
    if (!name)
        return E_POINTER;
    *name = nullptr;
    // Looked up again on each call, so the list may have changed since GetCount; an index that no
    // longer fits gives E_INVALIDARG.
    const std::vector<std::string> names = HeldFileTypeNames();
    if (index < 0 || static_cast<size_t>(index) >= names.size())
        return E_INVALIDARG;
    const std::string& text = names[static_cast<size_t>(index)];
    return CreateBufferFromText(text.c_str(), text.size() + 1, name);
}
