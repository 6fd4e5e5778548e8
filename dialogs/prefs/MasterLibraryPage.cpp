// The Master Library page: which groupings the library tree lists under
// Master Library, through the grouping chooser, and the advanced library
// options behind its button.
#include "app/App.h"
#include "dialogs/prefs/PageSupport.h"
#include "dialogs/prefs/PrefsPages.h"
#include "mainwnd/FrameMessages.h"
#include "mainwnd/MainFrame.h"
#include "pages/grouping/GroupingChooser.h"
#include "pages/list/TrackList.h"
#include "resources/dialogs/PrefsIds.h"

#include <prsht.h>

#include <map>
#include <memory>

namespace {

constexpr char kTrackGrouping[] = "TrackGrouping";
constexpr DWORD kAllGroupings = 7;

// The chooser's size and its gap below the heading, in pixels.
constexpr int kChooserWidth = 196;
constexpr int kChooserHeight = 100;
constexpr int kChooserGap = 10;
constexpr char kChooserTitle[] = "test";
// Made hidden and shown once it sits in the page, so that it never flashes
// over the main window.
constexpr DWORD kChooserStyle = WS_SYSMENU | kStyleClipChildren | kStyleClientEdge;

// The chooser of each open page; UI thread only. The page owns it from
// WM_INITDIALOG until it is applied, cancelled or destroyed.
std::map<HWND, std::unique_ptr<CGroupingChooser>>& Choosers()
{
    static std::map<HWND, std::unique_ptr<CGroupingChooser>> choosers;
    return choosers;
}

CGroupingChooser* FindChooser(HWND window)
{
    auto& choosers = Choosers();
    const auto found = choosers.find(window);
    return found == choosers.end() ? nullptr : found->second.get();
}

void DestroyChooser(HWND window)
{
    Choosers().erase(window);
}

RECT ItemRectInPage(HWND window, int id)
{
    RECT rect = {};
    if (HWND item = GetDlgItem(window, id)) {
        GetWindowRect(item, &rect);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    }
    return rect;
}

// The chooser is made a child of the main frame, whose font it takes, and
// then moved into the page; without a frame it starts as a hidden pop-up.
// It joins the page's tab order right after its heading, and the dialog
// manager steps into its list.
bool PlaceChooser(HWND window, CGroupingChooser& chooser)
{
    CVLWindow* frame = g_app ? g_app->GetMainFrame() : nullptr;
    const int x = ItemRectInPage(window, IDC_LIBRARY_NOTE).left;
    const int y = ItemRectInPage(window, IDC_LIBRARY_HEADING).bottom + kChooserGap;
    const DWORD style = kChooserStyle | (frame ? kStyleChild : kStylePopup);
    if (!chooser.Create(frame, x, y, kChooserWidth, kChooserHeight, style, kChooserTitle))
        return false;
    HWND handle = chooser.GetWindowHandle();
    chooser.ModifyStyle(WS_POPUP, WS_CHILD);
    chooser.ModifyExStyle(0, WS_EX_CONTROLPARENT);
    SetParent(handle, window);
    SetWindowPos(handle, GetDlgItem(window, IDC_LIBRARY_HEADING), x, y, kChooserWidth,
                 kChooserHeight, SWP_NOACTIVATE | SWP_FRAMECHANGED);
    const auto font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    chooser.SetFont(font, false);
    if (CTrackList* list = chooser.GetList())
        list->SetFont(font);
    chooser.Show(SW_SHOWNA);
    return true;
}

void Init(HWND window)
{
    auto chooser = std::make_unique<CGroupingChooser>();
    if (!PlaceChooser(window, *chooser))
        return;
    DWORD mask = kAllGroupings;
    CApp::GetUserPrefDWORD(kTrackGrouping, kAllGroupings, &mask);
    chooser->SetGroupingMask(mask);
    Choosers()[window] = std::move(chooser);
}

void Apply(HWND window)
{
    // A page whose chooser could not be made, or was applied already, has
    // nothing to store.
    CGroupingChooser* chooser = FindChooser(window);
    if (!chooser)
        return;
    CApp::SetUserPrefDWORD(kTrackGrouping, chooser->GetGroupingMask());
    DestroyChooser(window);
    if (HWND frame = g_app ? g_app->GetMainWindowHandle() : nullptr)
        PostMessageA(frame, WM_GROUPING_CHANGED, 0, 0);
}

} // namespace

INT_PTR CALLBACK LibraryPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        Init(window);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            Apply(window);
            EndPageIfAlone(window, IDOK);
            return 1;
        case IDCANCEL:
            DestroyChooser(window);
            EndPageIfAlone(window, IDCANCEL);
            return 1;
        case IDC_LIBRARY_ADVANCED:
            if (g_app)
                g_app->ShowAdvancedLibraryDialog(window);
            return 1;
        default:
            return 0;
        }
    case WM_NOTIFY:
        return HandlePropertyPageNotify(window, static_cast<int>(wParam),
                                        reinterpret_cast<const NMHDR*>(lParam));
    case WM_DESTROY:
        // The chooser goes before the page takes its window with it.
        DestroyChooser(window);
        return FALSE;
    default:
        return FALSE;
    }
}
