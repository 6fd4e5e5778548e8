#include "kits/toolkit/WizardManager.h"

#include "kits/toolkit/VLGui.h"

#include <algorithm>

namespace {

// Pixels of the frame's layout.
constexpr int kMargin = 12;
constexpr int kGap = 10;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonSpacing = 6;
constexpr int kLineId = 0xFFFF;
constexpr int kSideId = 0xFFFE;

constexpr WORD kFontPoints = 8;
constexpr char kFontName[] = "MS Shell Dlg";

struct ButtonText
{
    int id;
    const char* text;
};
// In tab order, which is also their order from left to right.
constexpr ButtonText kButtons[] = {
    {kWizardCancelButton, "Cancel"},
    {kWizardBackButton, "< &Back"},
    {kWizardNextButton, "&Next >"},
    {kWizardFinishButton, "Finish"}, // pages use its F for "&Find Music >"
};

void PushLong(std::vector<WORD>& words, DWORD value)
{
    words.push_back(LOWORD(value));
    words.push_back(HIWORD(value));
}

void PushText(std::vector<WORD>& words, const char* text)
{
    for (; *text; ++text)
        words.push_back(static_cast<unsigned char>(*text));
    words.push_back(0);
}

// An empty frame: its items are made in InitDialog, sized to the pages.
void BuildFrameTemplate(std::vector<WORD>& words)
{
    words.clear();
    PushLong(words, DS_MODALFRAME | DS_SETFONT | DS_3DLOOK | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    PushLong(words, WS_EX_CONTROLPARENT);
    words.push_back(0); // no items
    for (int i = 0; i < 4; ++i)
        words.push_back(0); // position and size
    words.push_back(0);     // no menu
    words.push_back(0);     // the dialog class
    PushText(words, "");    // the caption follows the active page
    words.push_back(kFontPoints);
    PushText(words, kFontName);
}

} // namespace

XVLWizardManager::XVLWizardManager(HWND owner, UINT bitmapId, DWORD)
    : m_ownerWindow(owner), m_bitmapId(bitmapId)
{}

XVLWizardManager::~XVLWizardManager()
{
    DestroyPages();
    for (Entry& entry : m_pages)
        entry.page->Release();
}

HRESULT STDMETHODCALLTYPE XVLWizardManager::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IVLWizardManager)) {
        *out = static_cast<IVLWizardManager*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE XVLWizardManager::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_refs));
}

ULONG STDMETHODCALLTYPE XVLWizardManager::Release()
{
    const LONG left = InterlockedDecrement(&m_refs);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

HRESULT STDMETHODCALLTYPE XVLWizardManager::AddPage(IVLWizardPage* page, DWORD flag, BOOL isLast)
{
    return InsertPageAt(GetPageListCount(), page, flag, isLast);
}

HRESULT STDMETHODCALLTYPE XVLWizardManager::InsertPageAt(int index, IVLWizardPage* page, DWORD flag,
                                                         BOOL isLast)
{
    if (!page)
        return E_POINTER;
    if (index < 0 || index > GetPageListCount() || GetPageNumber(page) >= 0)
        return E_INVALIDARG;
    page->AddRef();
    m_pages.insert(m_pages.begin() + index, Entry{page, flag, isLast != FALSE, false});
    if (m_active >= index)
        ++m_active;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE XVLWizardManager::RemovePage(int index)
{
    if (index < 0 || index >= GetPageListCount() || index == m_active)
        return E_INVALIDARG;
    Entry entry = m_pages[static_cast<size_t>(index)];
    m_pages.erase(m_pages.begin() + index);
    if (m_active > index)
        --m_active;
    if (entry.created) {
        entry.page->OnDestroyPage();
        entry.page->DestroyPage();
    }
    entry.page->Release();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE XVLWizardManager::SetActivePage(int index)
{
    if (index < 0 || index >= GetPageListCount())
        return E_INVALIDARG;
    if (!GetWindowHandle()) {
        m_active = index; // where the frame opens
        return S_OK;
    }
    return Activate(index) ? S_OK : E_FAIL;
}

INT_PTR STDMETHODCALLTYPE XVLWizardManager::RunWizard()
{
    if (m_pages.empty() || GetWindowHandle())
        return -1;
    BuildFrameTemplate(m_template);
    // The frame holds itself while it runs, whatever its pages release.
    AddRef();
    const INT_PTR result =
        DoModal(reinterpret_cast<const DLGTEMPLATE*>(m_template.data()), m_ownerWindow);
    DestroyPages();
    m_active = -1;
    Release();
    return result;
}

HRESULT STDMETHODCALLTYPE XVLWizardManager::SetWizardButton(int buttonId, BOOL enable)
{
    HWND button = GetWindowHandle() ? GetDlgItem(GetWindowHandle(), buttonId) : nullptr;
    if (!button)
        return E_INVALIDARG;
    EnableWindow(button, enable);
    return S_OK;
}

int STDMETHODCALLTYPE XVLWizardManager::GetPageNumber(IVLWizardPage* page)
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i].page == page)
            return static_cast<int>(i);
    }
    return -1;
}

IVLWizardPage* XVLWizardManager::GetPageAt(int index) const
{
    if (index < 0 || index >= GetPageListCount())
        return nullptr;
    return m_pages[static_cast<size_t>(index)].page;
}

bool XVLWizardManager::InitDialog()
{
    const int first = std::clamp(m_active, 0, GetPageListCount() - 1);
    m_active = -1;
    CreateFrameItems();
    m_pageOrigin = {m_sideSize.cx + kMargin, kMargin};
    Entry& entry = m_pages[static_cast<size_t>(first)];
    if (!EnsureCreated(entry)) {
        EndDialog(-1);
        return false;
    }
    SIZE page = {};
    entry.page->GetPageSize(&page);
    LayOut(page);
    Center();
    Activate(first);
    return false; // the focus is set
}

void XVLWizardManager::CreateFrameItems()
{
    HWND frame = GetWindowHandle();
    const auto font = static_cast<WPARAM>(SendMsg(WM_GETFONT));
    m_sideBitmap.reset(static_cast<HBITMAP>(
        LoadImageA(VLGuiGetInstance(), MAKEINTRESOURCEA(VLResourceNumber(m_bitmapId)), IMAGE_BITMAP,
                   0, 0, LR_DEFAULTCOLOR)));
    m_sideSize = {};
    if (m_sideBitmap) {
        BITMAP info = {};
        GetObjectA(m_sideBitmap.get(), sizeof info, &info);
        m_sideSize = {info.bmWidth, info.bmHeight};
        HWND side = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, 0,
                                    m_sideSize.cx, m_sideSize.cy, frame,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSideId)),
                                    VLGuiGetInstance(), nullptr);
        SendMessageA(side, STM_SETIMAGE, IMAGE_BITMAP,
                     reinterpret_cast<LPARAM>(m_sideBitmap.get()));
    }
    CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, 0, 0, 0, 0, frame,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLineId)), VLGuiGetInstance(),
                    nullptr);
    for (const ButtonText& button : kButtons) {
        HWND window = CreateWindowExA(0, "BUTTON", button.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                      0, 0, kButtonWidth, kButtonHeight, frame,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.id)),
                                      VLGuiGetInstance(), nullptr);
        SendMessageA(window, WM_SETFONT, font, FALSE);
    }
}

void XVLWizardManager::LayOut(const SIZE& page)
{
    HWND frame = GetWindowHandle();
    const int width = m_pageOrigin.x + page.cx + kMargin;
    const int content = std::max<int>(m_sideSize.cy, m_pageOrigin.y + page.cy + kMargin);
    const int rowY = content + kGap;
    const int height = rowY + kButtonHeight + kMargin;
    SetWindowPos(GetDlgItem(frame, kLineId), nullptr, 0, content, width, 2,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Finish at the right, then Next, Back and Cancel before it.
    int x = width - kMargin - kButtonWidth;
    for (int i = static_cast<int>(std::size(kButtons)) - 1; i >= 0; --i) {
        SetWindowPos(GetDlgItem(frame, kButtons[i].id), nullptr, x, rowY, kButtonWidth,
                     kButtonHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        x -= kButtonWidth + (kButtons[i].id == kWizardNextButton ? 0 : kButtonSpacing);
    }
    RECT outer = {0, 0, width, height};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrA(frame, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(frame, GWL_EXSTYLE)));
    SetWindowPos(frame, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool XVLWizardManager::EnsureCreated(Entry& entry)
{
    if (entry.created)
        return true;
    const auto position = static_cast<DWORD>(MAKELONG(m_pageOrigin.x, m_pageOrigin.y));
    entry.page->SetPagePosition(position);
    if (FAILED(entry.page->CreatePage(GetWindowHandle())))
        return false;
    if (FAILED(entry.page->OnCreatePage())) {
        entry.page->OnDestroyPage();
        entry.page->DestroyPage();
        return false;
    }
    entry.created = true;
    return true;
}

bool XVLWizardManager::IsLastIndex(int index) const
{
    return index == GetPageListCount() - 1 || m_pages[static_cast<size_t>(index)].isLast;
}

bool XVLWizardManager::Activate(int index)
{
    if (index < 0 || index >= GetPageListCount())
        return false;
    Entry& entry = m_pages[static_cast<size_t>(index)];
    if (!entry.page->CanEnterPage() || !EnsureCreated(entry))
        return false;
    const int old = m_active;
    if (old >= 0 && old != index && old < GetPageListCount())
        m_pages[static_cast<size_t>(old)].page->ShowPage(FALSE);
    m_active = index;
    SetTitle(entry.page->GetPageTitle());
    UpdateButtons();
    // The page's own ShowPage may move the wizard on at once: nothing of
    // this page is touched after it.
    entry.page->ShowPage(TRUE);
    return true;
}

void XVLWizardManager::UpdateButtons()
{
    HWND frame = GetWindowHandle();
    const bool last = IsLastIndex(m_active);
    EnableWindow(GetDlgItem(frame, kWizardBackButton), m_active > 0);
    EnableWindow(GetDlgItem(frame, kWizardNextButton), !last);
    EnableWindow(GetDlgItem(frame, kWizardFinishButton), last);
    EnableWindow(GetDlgItem(frame, kWizardCancelButton), TRUE);
    const int defaultId = last ? kWizardFinishButton : kWizardNextButton;
    for (const ButtonText& button : kButtons) {
        SendMessageA(GetDlgItem(frame, button.id), BM_SETSTYLE,
                     button.id == defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
    SendMsg(DM_SETDEFID, static_cast<WPARAM>(defaultId));
    ::SetFocus(GetDlgItem(frame, defaultId));
}

void XVLWizardManager::OnNextBtn()
{
    const int index = m_active;
    if (index < 0 || IsLastIndex(index))
        return;
    if (!m_pages[static_cast<size_t>(index)].page->OnWizardNext())
        return;
    if (m_active == index)
        Activate(index + 1);
}

void XVLWizardManager::OnBackBtn()
{
    const int index = m_active;
    if (index <= 0)
        return;
    if (!m_pages[static_cast<size_t>(index)].page->OnWizardBack())
        return;
    if (m_active == index)
        Activate(index - 1);
}

void XVLWizardManager::OnFinish()
{
    if (m_active < 0)
        return;
    // The active page first; then every other page that was shown, so that
    // each applies what it holds. One that refuses is shown.
    const int active = m_active;
    if (!m_pages[static_cast<size_t>(active)].page->OnWizardFinish())
        return;
    for (int i = 0; i < GetPageListCount(); ++i) {
        const Entry& entry = m_pages[static_cast<size_t>(i)];
        if (i == active || !entry.created)
            continue;
        if (!entry.page->OnWizardFinish()) {
            Activate(i);
            return;
        }
    }
    EndWizard(IDOK);
}

void XVLWizardManager::OnCancel()
{
    if (m_active < 0)
        return;
    // Every page that was shown may keep the wizard open (the active one first).
    const int active = m_active;
    if (!m_pages[static_cast<size_t>(active)].page->OnQueryCancel())
        return;
    for (int i = 0; i < GetPageListCount(); ++i) {
        const Entry& entry = m_pages[static_cast<size_t>(i)];
        if (i != active && entry.created && !entry.page->OnQueryCancel())
            return;
    }
    EndWizard(IDCANCEL);
}

void XVLWizardManager::OnHelpBtn()
{
    if (m_active >= 0)
        m_pages[static_cast<size_t>(m_active)].page->OnWizardHelp();
}

void XVLWizardManager::EndWizard(INT_PTR result)
{
    for (const Entry& entry : m_pages)
        entry.page->OnFrameClosing(result);
    DestroyPages();
    EndDialog(result);
}

void XVLWizardManager::DestroyPages()
{
    for (Entry& entry : m_pages) {
        if (!entry.created)
            continue;
        entry.created = false;
        entry.page->OnDestroyPage();
        entry.page->DestroyPage();
    }
}

bool XVLWizardManager::OnEvent(CVLEvent& event)
{
    int id = 0;
    if (event.GetKind() == kEventRouter && event.GetCode() == kRouterCommand) {
        id = static_cast<int>(event.GetCommandId());
        if (id == IDOK) // Enter without a default button in reach
            id = LOWORD(SendMsg(DM_GETDEFID));
    } else if (event.GetKind() == kEventRawMessage && event.GetRawMessage() == WM_COMMAND &&
               HIWORD(event.GetWParam()) == BN_CLICKED) {
        id = LOWORD(event.GetWParam());
    } else if (event.GetKind() == kEventWindow && event.GetCode() == kWindowClose) {
        id = kWizardCancelButton;
    } else if (event.GetKind() == kEventRawMessage && event.GetRawMessage() == WM_HELP) {
        OnHelpBtn();
        event.SetResult(TRUE);
        return true;
    }
    HWND button = id ? GetDlgItem(GetWindowHandle(), id) : nullptr;
    // Keys reach buttons that are greyed too: those do nothing.
    if (!button || !IsWindowEnabled(button))
        return id == IDOK || id == kWizardCancelButton;
    switch (id) {
    case kWizardNextButton:
        OnNextBtn();
        return true;
    case kWizardBackButton:
        OnBackBtn();
        return true;
    case kWizardFinishButton:
        OnFinish();
        return true;
    case kWizardCancelButton:
        OnCancel();
        return true;
    default:
        return false;
    }
}
