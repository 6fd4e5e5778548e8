#include "kits/toolkit/WizardPage.h"

XVLWizardPage::XVLWizardPage(UINT dialogId, const char* title)
    : m_dialogId(dialogId), m_title(title ? title : "")
{}

XVLWizardPage::~XVLWizardPage() = default;

HRESULT STDMETHODCALLTYPE XVLWizardPage::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IVLWizardPage)) {
        *out = static_cast<IVLWizardPage*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE XVLWizardPage::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_refs));
}

ULONG STDMETHODCALLTYPE XVLWizardPage::Release()
{
    const LONG left = InterlockedDecrement(&m_refs);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

HRESULT STDMETHODCALLTYPE XVLWizardPage::CreatePage(HWND frame)
{
    CVLWindow* parent = FromHandle(frame);
    if (!parent)
        return E_INVALIDARG;
    if (GetWindowHandle())
        return S_FALSE;
    if (!Create(m_dialogId, parent))
        return E_FAIL;
    SetWindowPos(GetWindowHandle(), HWND_TOP, m_position.x, m_position.y, 0, 0,
                 SWP_NOSIZE | SWP_HIDEWINDOW | SWP_NOACTIVATE);
    return S_OK;
}

void STDMETHODCALLTYPE XVLWizardPage::DestroyPage()
{
    Destroy();
}

void STDMETHODCALLTYPE XVLWizardPage::ShowPage(BOOL show)
{
    if (GetWindowHandle())
        ShowWindow(GetWindowHandle(), show ? SW_SHOW : SW_HIDE);
}

HRESULT STDMETHODCALLTYPE XVLWizardPage::SetPagePosition(DWORD position)
{
    m_position.x = static_cast<short>(LOWORD(position));
    m_position.y = static_cast<short>(HIWORD(position));
    if (GetWindowHandle())
        SetWindowPos(GetWindowHandle(), nullptr, m_position.x, m_position.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return S_OK;
}

const char* STDMETHODCALLTYPE XVLWizardPage::GetPageTitle()
{
    return m_title.c_str();
}

HRESULT STDMETHODCALLTYPE XVLWizardPage::SetPageParent(HWND parent)
{
    if (GetWindowHandle() && FromHandle(parent))
        ::SetParent(GetWindowHandle(), parent);
    return S_OK;
}

BOOL STDMETHODCALLTYPE XVLWizardPage::IsPageValid()
{
    return IsValid() ? TRUE : FALSE;
}

HRESULT STDMETHODCALLTYPE XVLWizardPage::GetPageSize(SIZE* size)
{
    if (!size)
        return E_POINTER;
    RECT rect = {};
    if (GetWindowHandle())
        GetWindowRect(GetWindowHandle(), &rect);
    size->cx = rect.right - rect.left;
    size->cy = rect.bottom - rect.top;
    return S_OK;
}

bool XVLWizardPage::OnEvent(CVLEvent& event)
{
    // A page never ends itself the way a dialog does: OK and Cancel mean the
    // frame's buttons.
    if (event.GetKind() == kEventRouter && event.GetCode() == kRouterCommand) {
        const UINT id = event.GetCommandId();
        if ((id == IDOK || id == IDCANCEL) && GetFrameWindow()) {
            PostMessageA(GetFrameWindow(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
            return true;
        }
    }
    return false;
}
