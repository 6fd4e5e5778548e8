// CApp's side of the error reporter: created on the first error, and safe
// when two threads report their first errors at once.
#include "app/App.h"

#include "app/ErrorReporter.h"
#include "kits/toolkit/Window.h"

#include <atomic>

namespace {

// Atomic because the main frame sets it while other threads may be reporting errors.
std::atomic<bool> g_closing{false};

// A window that belongs to a toolkit object describes itself; for others the fields are read from
// Windows. A null handle gives a description with its remaining fields zero.
VLxWindow DescribeWindow(HWND window)
{
    if (CVLWindow* object = CVLWindow::FromHandle(window))
        return static_cast<VLxWindow>(*object);
    VLxWindow description{};
    description.handle = window;
    if (window) {
        description.owner = GetWindow(window, GW_OWNER);
        GetWindowRect(window, &description.rect);
        description.style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
        description.exStyle = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE));
        description.id = static_cast<UINT>(GetWindowLongPtrA(window, GWLP_ID));
    }
    return description;
}

} // namespace

void CApp::SetClosing(bool closing)
{
    g_closing = closing;
}

bool CApp::IsClosing()
{
    return g_closing;
}

int CApp::ReportError(HRESULT code)
{
    return ReportErrorText(code, nullptr);
}

int CApp::ReportErrorText(HRESULT code, const char* extraText)
{
    // Returns -1 both while closing and when no reporter can be had; otherwise the caller gets the
    // reporter's own result.
    if (IsClosing())
        return -1;
    IErrorReporting* reporter = GetErrorReporting();
    if (!reporter)
        return -1;
    const HRESULT result = reporter->Report(0, code, 0, extraText, nullptr);
    reporter->Release();
    return static_cast<int>(result);
}

// The playback component is loaded by the engine before the first error
// where it is there; the reporter works without it.
HRESULT CApp::CreateErrorReporter()
{
    // Held through creation and Init, so a second thread waits and then finds the finished
    // reporter. Init must not ask for the reporter on this thread, since the mutex is not
    // recursive.
    std::lock_guard<std::mutex> lock(m_reporterLock);
    if (m_errorReporter)
        return S_OK;
    IErrorReporterControl* reporter = nullptr;
    if (FAILED(CreateUnknownObjectAs<CErrorReporter>(IID_IErrorReporterControl,
                                                     reinterpret_cast<void**>(&reporter))) ||
        !reporter)
        return E_FAIL;
    ComPtr<IErrorReporterControl> owned(reporter);
    const VLxWindow owner = DescribeWindow(m_mainWindow);
    if (FAILED(owned->Init(static_cast<IUnknown*>(this), &owner)))
        return E_FAIL;
    // Stored only after Init has succeeded. On failure the local owner releases the object and the
    // member stays null, so the next error tries again.
    m_errorReporter = std::move(owned);
    return S_OK;
}

IErrorReporting* CApp::GetErrorReporting()
{
    if (FAILED(CreateErrorReporter()))
        return nullptr;
    // CreateErrorReporter has let go of the lock by now, so it can be taken again here. The query
    // adds the reference that the caller has to release.
    std::lock_guard<std::mutex> lock(m_reporterLock);
    IErrorReporting* reporting = nullptr;
    if (!m_errorReporter || FAILED(m_errorReporter->QueryInterface(
                                IID_IErrorReporting, reinterpret_cast<void**>(&reporting))))
        return nullptr;
    return reporting;
}
