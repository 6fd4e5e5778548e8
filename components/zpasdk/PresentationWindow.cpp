// The window that shows a presentation. It paints the document at the
// presentation's clock, raises the player's events from its own messages
// and opens the links that are clicked in the web browser.
#include "components/zpasdk/Presentation.h"

#include <algorithm>
#include <vector>

#include "common/Unknown.h"
#include "components/zpasdk/PlayerObject.h"
#include "kits/toolkit/UniqueHandle.h"
#include "sdk/PlayerObject.h"

namespace presentation_window {
namespace {

constexpr UINT_PTR kClockTimer = 1;
// The timer only decides how often the window looks; the time itself comes from ElapsedMs. A late
// tick therefore does not slow the presentation, but a change can show about a quarter of a second
// late.
constexpr UINT kClockIntervalMs = 250;

// Belongs to one window, which keeps the pointer in its user data. The shared pointer keeps the
// presentation alive until WM_NCDESTROY, even if other holders let go earlier.
struct WindowState
{
    std::shared_ptr<CPresentation> presentation;
    bool ended = false;
    // Which items were shown at the last look, to repaint only on a change.
    std::vector<bool> shown;
};

// Finds the module from the address of this very function, so the class is registered for the
// module that holds WindowProc, be it a DLL or the program. The reference count is left alone, so
// no FreeLibrary is due.
HMODULE ThisModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ThisModule), &module);
    return module;
}

// Null before WM_NCCREATE has stored the state and again after WM_NCDESTROY has cleared it;
// WindowProc leaves such messages to the default procedure.
WindowState* StateOf(HWND window)
{
    return reinterpret_cast<WindowState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// Painting order: regions by z-index, then the document's order.
std::vector<size_t> RegionOrder(const PresentationDocument& document)
{
    std::vector<size_t> order(document.regions.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The sort must be stable so that equal z-indexes keep the document's order: z-indexes 0, 2,
    // 1, 2 give the order 0, 2, 1, 3. LinkAt walks the same order backwards.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return document.regions[a].zIndex < document.regions[b].zIndex;
    });
    return order;
}

// Returns where the picture goes and sets source to the whole picture. The result may be larger
// than the area; the clip set in PaintDocument cuts it off.
RECT FitPicture(const CPresentationPicture& picture, const RECT& area, PresentationFit fit,
                RECT& source)
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    source = RECT{0, 0, picture.Width(), picture.Height()};
    switch (fit) {
    case PresentationFit::Fill:
        return area;
    case PresentationFit::Meet:
    case PresentationFit::Slice: {
        const double sx = double(width) / picture.Width();
        const double sy = double(height) / picture.Height();
        // A 200 by 100 picture in a 100 by 100 area has the ratios 0.5 and 1. Meet takes 0.5 and
        // draws 100 by 50, 25 pixels down; Slice takes 1 and starts 50 pixels left of the area, so
        // both sides are clipped.
        const double scale = fit == PresentationFit::Meet ? std::min(sx, sy) : std::max(sx, sy);
        const int w = static_cast<int>(picture.Width() * scale);
        const int h = static_cast<int>(picture.Height() * scale);
        const int x = area.left + (width - w) / 2;
        const int y = area.top + (height - h) / 2;
        return RECT{x, y, x + w, y + h};
    }
    // Keeps the picture's own size at the area's top left corner: a smaller one leaves the rest
    // uncovered, a larger one is clipped.
    case PresentationFit::Hidden:
    default:
        return RECT{area.left, area.top, area.left + picture.Width(), area.top + picture.Height()};
    }
}

void PaintText(HDC dc, const PresentationItem& item, RECT area)
{
    const PresentationTextStyle& style = item.style;
    // A negative height asks for the character height without the internal leading; a positive one
    // would mean the whole cell and give smaller letters.
    UniqueFont font(CreateFontA(-style.size, 0, 0, 0, style.bold ? FW_BOLD : FW_NORMAL,
                                style.italic, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH,
                                style.face.c_str()));
    HGDIOBJ old = SelectObject(dc, font.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, style.color);
    // DT_NOPREFIX keeps an ampersand in the text from turning into an underline.
    DrawTextA(dc, item.text.c_str(), static_cast<int>(item.text.size()), &area,
              style.align | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    // The font must be out of the device context before UniqueFont deletes it at the end of the
    // scope.
    SelectObject(dc, old);
}

// Expects the caller to have clipped to the region and checked the time. An item of kind Picture
// must have its picture set.
void PaintItem(HDC dc, const PresentationItem& item, const PresentationRegion& region)
{
    switch (item.kind) {
    case PresentationMedia::Picture: {
        RECT source;
        const RECT target = FitPicture(*item.picture, region.rect, region.fit, source);
        item.picture->DrawPart(dc, target, source);
        break;
    }
    case PresentationMedia::Brush: {
        UniqueBrush brush(CreateSolidBrush(item.brush));
        FillRect(dc, &region.rect, brush.get());
        break;
    }
    case PresentationMedia::Text:
        PaintText(dc, item, region.rect);
        break;
    }
}

void PaintDocument(HDC dc, const CPresentation& presentation)
{
    const PresentationDocument& document = presentation.Document();
    // The time is read once, so that all items of one painting are judged at the same moment.
    const DWORD now = presentation.ElapsedMs();
    UniqueBrush background(CreateSolidBrush(document.background));
    RECT whole = {0, 0, document.width, document.height};
    FillRect(dc, &whole, background.get());
    for (size_t index : RegionOrder(document)) {
        const PresentationRegion& region = document.regions[index];
        // IntersectClipRect can only narrow the clip. Without the save and restore, the next
        // region would be cut to what it shares with this one.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, region.rect.left, region.rect.top, region.rect.right,
                          region.rect.bottom);
        if (region.hasBackground) {
            UniqueBrush fill(CreateSolidBrush(region.background));
            FillRect(dc, &region.rect, fill.get());
        }
        // Items are searched anew for each region, so the z-index of the region comes before the
        // item's place in the document.
        for (const PresentationItem& item : document.items) {
            if (item.region == index && item.IsShownAt(now))
                PaintItem(dc, item, region);
        }
        RestoreDC(dc, saved);
    }
}

void Paint(HWND window, const CPresentation& presentation)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    // Drawn off screen first, so that nothing flickers while the clock runs.
    UniqueCreatedDC memory(CreateCompatibleDC(dc));
    // Made from the window's DC, because a fresh memory DC holds a monochrome bitmap and would
    // give another. The sides are at least 1 since an empty client area would ask for a bitmap of
    // no size.
    UniqueBitmap picture(CreateCompatibleBitmap(dc, std::max<LONG>(client.right, 1),
                                                std::max<LONG>(client.bottom, 1)));
    if (memory && picture) {
        HGDIOBJ old = SelectObject(memory.get(), picture.get());
        UniqueBrush black(CreateSolidBrush(presentation.Document().background));
        // Covers the whole client area, including any part beyond the document's size that
        // PaintDocument does not reach.
        FillRect(memory.get(), &client, black.get());
        PaintDocument(memory.get(), presentation);
        BitBlt(dc, 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
        SelectObject(memory.get(), old);
    }
    // Must run even if the off-screen bitmap failed: it ends what BeginPaint started.
    EndPaint(window, &paint);
}

// The link under the point, topmost first; empty for none.
std::string LinkAt(const CPresentation& presentation, POINT point)
{
    const PresentationDocument& document = presentation.Document();
    const DWORD now = presentation.ElapsedMs();
    std::vector<size_t> order = RegionOrder(document);
    for (auto region = order.rbegin(); region != order.rend(); ++region) {
        // The whole region counts as the link's area, not just the part that the picture or text
        // covers.
        if (!PtInRect(&document.regions[*region].rect, point))
            continue;
        for (auto item = document.items.rbegin(); item != document.items.rend(); ++item) {
            // An item without a link does not block the search, so a link beneath it still answers
            // the click.
            if (item->region == *region && item->IsShownAt(now) && !item->href.empty())
                return item->href;
        }
    }
    return std::string();
}

// Opens the page in the user's browser, through the player object's
// navigator: only web addresses are ever opened.
void OpenLink(const std::string& href)
{
    IUnknown* object = nullptr;
    if (FAILED(CreatePlayerObject(nullptr, &object)) || !object)
        return;
    ComPtr<IUnknown> owner(object);
    IHyperlinkNavigator* navigator = nullptr;
    if (SUCCEEDED(object->QueryInterface(IID_IHyperlinkNavigator,
                                         reinterpret_cast<void**>(&navigator))) &&
        navigator) {
        navigator->Navigate(href.c_str(), kDefaultBrowserTarget);
        navigator->Release();
    }
}

// Runs once from Start and then on each clock message. It repaints on a change, reports the
// position every time and the end once.
void Tick(HWND window, WindowState& state)
{
    CPresentation& presentation = *state.presentation;
    const PresentationDocument& document = presentation.Document();
    const DWORD now = presentation.ElapsedMs();
    // At the first look shown is still empty, so a document with items is repainted whatever their
    // times are.
    bool changed = state.shown.size() != document.items.size();
    state.shown.resize(document.items.size());
    for (size_t i = 0; i < document.items.size(); ++i) {
        const bool shown = document.items[i].IsShownAt(now);
        changed = changed || shown != state.shown[i];
        state.shown[i] = shown;
    }
    if (changed)
        InvalidateRect(window, nullptr, FALSE);
    const DWORD duration = presentation.DurationMs();
    presentation.Events().Emit(kPlayEventPosition, now, duration);
    // A duration of 0 raises no end. With 5000 ms and looks at 4900 and 5150, the end is raised at
    // 5150. The flag keeps it from being raised again if a resume restarts the timer.
    if (duration != 0 && now >= duration && !state.ended) {
        // The last picture stays; the clock stops.
        state.ended = true;
        KillTimer(window, kClockTimer);
        presentation.Events().Emit(kPlayEventEnd, now, duration);
    }
}

// Raises the opening events in a fixed order: media info if pending, the window, clip started,
// then playing. The clock starts after them, so no position is reported before the clip has
// started.
void Start(HWND window, WindowState& state)
{
    CPresentation& presentation = *state.presentation;
    if (presentation.TakeMediaInfoPending())
        presentation.Events().Emit(kPlayEventMediaInfo,
                                   reinterpret_cast<ULONG_PTR>(&presentation.PendingInfo()), 0);
    // The callback may have stopped the player: then this window is gone.
    if (!IsWindow(window))
        return;
    presentation.Events().Emit(kPlayEventPlayerWindow, reinterpret_cast<ULONG_PTR>(window), 0);
    if (!IsWindow(window))
        return;
    presentation.Events().Emit(kPlayEventClipStarted, 0, 0);
    presentation.Events().Emit(kPlayEventStateChanged, kPlayerStatePlaying, 0);
    if (!IsWindow(window))
        return;
    // The timer is set before the first look, because Tick may stop it at once; the other way
    // round it would run on past the end. Calling Tick here also saves waiting a full interval for
    // the first position.
    SetTimer(window, kClockTimer, kClockIntervalMs, nullptr);
    Tick(window, state);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        // The window owns its state from here on, until WM_NCDESTROY.
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* holder = static_cast<std::unique_ptr<WindowState>*>(create->lpCreateParams);
        // Once release has run, the caller's pointer is empty, so only the window frees the state,
        // even if creation fails later and the window is destroyed.
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(holder->release()));
        return DefWindowProcA(window, message, wParam, lParam);
    }
    WindowState* state = StateOf(window);
    if (!state)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case kMsgStart:
        Start(window, *state);
        return 0;
    case kMsgState:
        if (wParam) {
            KillTimer(window, kClockTimer);
            state->presentation->Events().Emit(kPlayEventStateChanged, kPlayerStatePaused, 0);
        } else {
            // Setting a timer with the same id replaces the running one, so a second resume does
            // not double the ticks.
            SetTimer(window, kClockTimer, kClockIntervalMs, nullptr);
            state->presentation->Events().Emit(kPlayEventStateChanged, kPlayerStatePlaying, 0);
        }
        return 0;
    case kMsgClose:
        // A window can be destroyed only by the thread that made it; a message lets other threads
        // ask for it.
        DestroyWindow(window);
        return 0;
    case WM_TIMER:
        if (wParam == kClockTimer)
            Tick(window, *state);
        return 0;
    case WM_ERASEBKGND:
        // Claims the erasing as done: Paint covers the whole client area itself, and an erase
        // before it would flicker.
        return 1;
    case WM_PAINT:
        Paint(window, *state->presentation);
        return 0;
    case WM_SETCURSOR: {
        POINT point;
        // This message carries a hit-test code but no position, so the pointer is asked for and
        // converted to client coordinates.
        GetCursorPos(&point);
        ScreenToClient(window, &point);
        if (LOWORD(lParam) == HTCLIENT && !LinkAt(*state->presentation, point).empty()) {
            SetCursor(LoadCursorA(nullptr, IDC_HAND));
            // TRUE keeps the hand; falling through lets the default procedure set the class's
            // arrow.
            return TRUE;
        }
        break;
    }
    case WM_LBUTTONUP: {
        // The halves are signed: 0xFFFF means -1, not 65535, for a point left of or above the
        // client area.
        const POINT point = {static_cast<short>(LOWORD(lParam)),
                             static_cast<short>(HIWORD(lParam))};
        const std::string href = LinkAt(*state->presentation, point);
        if (!href.empty())
            OpenLink(href);
        return 0;
    }
    case WM_NCDESTROY: {
        // Takes the state back to free it at the end of this block. The pointer is cleared first,
        // so a message that arrives during WindowGone finds no state.
        std::unique_ptr<WindowState> owned(state);
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        owned->presentation->WindowGone(window);
        break;
    }
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Can be called for every window. If another thread registers the class between the query and the
// registration, the error that it already exists counts as success.
bool RegisterClassOnce()
{
    WNDCLASSA existing = {};
    if (GetClassInfoA(ThisModule(), kClassName, &existing))
        return true;
    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = ThisModule();
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    return RegisterClassA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

} // namespace

HWND Create(std::shared_ptr<CPresentation> presentation)
{
    if (!presentation || !RegisterClassOnce())
        return nullptr;
    // This reference stays valid after the move below, since the state then keeps the same
    // presentation alive; the parameter itself is empty by the time the width and height are read.
    const PresentationDocument& document = presentation->Document();
    auto state = std::make_unique<WindowState>();
    state->presentation = std::move(presentation);
    // A window that fails before it took the state leaves it here, to be freed.
    return CreateWindowExA(0, kClassName, "", WS_POPUP | WS_CLIPCHILDREN, 0, 0, document.width,
                           document.height, nullptr, nullptr, ThisModule(), &state);
}

} // namespace presentation_window
