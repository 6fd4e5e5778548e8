// The presentation window, the page's own player and its events.
#include "pages/search/MusicSearchPage.h"
#include "pages/search/SearchFolder.h"
#include "pages/search/SearchTexts.h"

#include "app/App.h"
#include "common/BoundedCopy.h"
#include "engine/play/PlaybackSDK.h"

#include <commctrl.h>

#include <algorithm>

namespace {

constexpr char kPresentationClass[] = "MSearch0x10";
constexpr int kPresentationExtraBytes = 4;
constexpr UINT_PTR kPlayerSubclassId = 0x4D53;
constexpr DWORD kNeutralProperties = 0;

using PlayerCall = HRESULT(WINAPI*)(PlayerHandle);

HINSTANCE PageInstance()
{
    return g_app && g_app->GetInstance() ? g_app->GetInstance() : GetModuleHandleA(nullptr);
}

} // namespace

// Centres the window in its parent's client area (the desktop without one),
// at the left or top edge when told to keep it there.
void CenterChildWindow(HWND window, bool keepLeft, bool keepTop)
{
    if (!window)
        return;
    HWND parent = GetParent(window);
    RECT area;
    if (parent)
        GetClientRect(parent, &area);
    else
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT own;
    GetWindowRect(window, &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    const int x = keepLeft ? area.left : area.left + (area.right - area.left - width) / 2;
    const int y = keepTop ? area.top : area.top + (area.bottom - area.top - height) / 2;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CMusicSearchPage::CreatePresentationWindow()
{
    WNDCLASSA existing = {};
    if (!GetClassInfoA(PageInstance(), kPresentationClass, &existing)) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = PresentationWndProc;
        windowClass.cbWndExtra = kPresentationExtraBytes;
        windowClass.hInstance = PageInstance();
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        windowClass.lpszClassName = kPresentationClass;
        if (!RegisterClassA(&windowClass))
            return false;
    }
    m_presentation = CreateWindowExA(WS_EX_CLIENTEDGE, kPresentationClass, "",
                                     WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0,
                                     0, 1, 1, GetWindowHandle(), nullptr, PageInstance(), nullptr);
    if (!m_presentation)
        return false;
    SetWindowLongPtrA(m_presentation, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    s_rememberedPage = this;
    return true;
}

HRESULT CMusicSearchPage::CallPlayer(const char* entry)
{
    HMODULE module = m_sdk ? m_sdk->GetModule() : nullptr;
    auto call =
        module
            ? reinterpret_cast<PlayerCall>(reinterpret_cast<void*>(GetProcAddress(module, entry)))
            : nullptr;
    return call && m_player ? call(m_player) : E_FAIL;
}

HRESULT CMusicSearchPage::LoadPresentation()
{
    std::string path;
    if (FAILED(ChoosePresentationFile(GetSearchFolder(), path)) || path.empty()) {
        SetUpdateButton(kUpdateNowText, true);
        return E_FAIL;
    }
    SetUpdateButton(kLoadingText, false);
    LoadBackgroundColor(path.c_str());
    const HRESULT result = PlayPresentation(path);
    if (result == S_OK) {
        m_loaded = true;
        return S_OK;
    }
    SetUpdateButton(kUpdateNowText, true);
    // One retry, on a player of the page's own made anew: the player that
    // plays music is never asked to, so the music goes on.
    if (!m_retrying && RenewPlayer()) {
        m_retrying = true;
        const HRESULT again = LoadPresentation();
        m_retrying = false;
        return again;
    }
    return result;
}

HRESULT CMusicSearchPage::PlayPresentation(const std::string& path)
{
    m_loaded = false;
    m_awaitingPosition = false;
    if (!m_sdk || !m_player)
        return E_FAIL;
    HMODULE module = m_sdk->GetModule();
    auto setSink = reinterpret_cast<PASetEventSinkFn>(
        reinterpret_cast<void*>(GetProcAddress(module, "PASetEventSink")));
    auto setProperties = reinterpret_cast<PASetPresentationPropertiesFn>(
        reinterpret_cast<void*>(GetProcAddress(module, "PASetPresentationProperties")));
    if (!setSink || !setProperties)
        return E_FAIL;
    const PlayerHandle previous = m_sdk->SetCurrentPlayer(m_player);
    setSink(m_player, &CMusicSearchPage::OnPlayerEvent, this);
    setProperties(m_player, kNeutralProperties, kNeutralProperties);
    CallPlayer("PAStop");
    char file[MAX_PATH] = {};
    CopyTextCut(file, sizeof file, path.c_str());
    m_awaitingPosition = true;
    const HRESULT result = m_sdk->PlayFile(file, sizeof file, 0, 0);
    m_sdk->SetCurrentPlayer(previous);
    if (result != S_OK)
        m_awaitingPosition = false;
    return result;
}

bool CMusicSearchPage::RenewPlayer()
{
    if (!m_sdk)
        return false;
    if (m_player)
        m_sdk->DeletePlayer(m_player);
    m_player = nullptr;
    return m_sdk->CreatePlayer(&m_player) == S_OK && m_player;
}

void CMusicSearchPage::LoadBackgroundColor(const char* file)
{
    COLORREF color = 0;
    if (!file || !m_presentation || !g_app || !ReadBackgroundColor(file, color))
        return;
    if (HBRUSH brush = g_app->GetSolidBrush(color)) {
        SetClassLongPtrA(m_presentation, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush));
        InvalidateRect(m_presentation, nullptr, TRUE);
    }
}

HRESULT CALLBACK CMusicSearchPage::OnPlayerEvent(DWORD event, ULONG_PTR a, ULONG_PTR, void* context)
{
    auto* page = static_cast<CMusicSearchPage*>(context);
    if (!page || !page->m_presentation)
        return S_OK;
    // The player may call from its own thread: the window carries the event over.
    if (event == kPlayEventPlayerWindow ||
        (event == kPlayEventPosition && page->m_awaitingPosition))
        PostMessageA(page->m_presentation, kMsgPlayerEvent, event,
                     event == kPlayEventPlayerWindow ? static_cast<LPARAM>(a) : 0);
    return S_OK;
}

void CMusicSearchPage::ApplyPlayerEvent(DWORD event, HWND window)
{
    if (event == kPlayEventPlayerWindow)
        OnPlayerWindow(window);
    else if (event == kPlayEventPosition)
        OnFirstPosition();
}

void CMusicSearchPage::OnPlayerWindow(HWND window)
{
    if (!window || !IsWindow(window) || !m_presentation)
        return;
    LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    style = (style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME)) | WS_CHILD | WS_CLIPSIBLINGS |
            WS_CLIPCHILDREN;
    SetWindowLongPtrA(window, GWL_STYLE, style);
    SetParent(window, m_presentation);
    SetWindowSubclass(window, PlayerWindowProc, kPlayerSubclassId,
                      reinterpret_cast<DWORD_PTR>(this));
    m_playerWindow = window;
    m_naturalWidth = -1;
    m_naturalHeight = -1;
    LayoutControls();
    ShowWindow(window, SW_SHOWNA);
}

void CMusicSearchPage::OnFirstPosition()
{
    if (!m_awaitingPosition.exchange(false))
        return;
    SetUpdateButton(kUpdateNowText, true);
    if (m_playerWindow && IsWindow(m_playerWindow)) {
        RECT client;
        GetClientRect(m_playerWindow, &client);
        m_naturalWidth = client.right;
        m_naturalHeight = client.bottom;
        PlacePlayerWindow();
    }
}

void CMusicSearchPage::PlacePlayerWindow()
{
    if (!m_playerWindow || !m_presentation || !IsWindow(m_playerWindow))
        return;
    RECT area;
    GetClientRect(m_presentation, &area);
    const bool keepLeft = m_naturalWidth > area.right - area.left;
    const bool keepTop = m_naturalHeight > area.bottom - area.top;
    CenterChildWindow(m_playerWindow, keepLeft, keepTop);
}

LRESULT CALLBACK CMusicSearchPage::PlayerWindowProc(HWND window, UINT message, WPARAM wParam,
                                                    LPARAM lParam, UINT_PTR id, DWORD_PTR data)
{
    auto* page = reinterpret_cast<CMusicSearchPage*>(data);
    switch (message) {
    case WM_SIZE: {
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        page->LayoutControls();
        ShowWindow(window, SW_SHOWNA);
        return result;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, PlayerWindowProc, id);
        if (page->m_playerWindow == window)
            page->m_playerWindow = nullptr;
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

void CMusicSearchPage::ReleasePlayer()
{
    if (m_player && m_sdk) {
        CallPlayer("PAStop");
        m_sdk->DeletePlayer(m_player);
    }
    m_player = nullptr;
    m_loaded = false;
    m_sdk.reset();
}
