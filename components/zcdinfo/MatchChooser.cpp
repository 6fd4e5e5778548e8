/*
 * Shows the matches in a modal list box and returns the index picked. ChooseMatchWithUser points a
 * ChooserState on its stack at its arguments; ChooserProc receives it with WM_INITDIALOG and keeps
 * it in the dialog's user data. A timer polls the abort callback, because the caller is blocked
 * while the dialog is up. The result leaves through EndDialog as one number, an index or a
 * negative kChoice value.
 */
#include "components/zcdinfo/MatchChooser.h"

#include "components/inicore/ComponentsIni.h"
#include "components/zcdinfo/MatchChooserIds.h"

namespace {

constexpr UINT_PTR kAbortTimer = 1;
constexpr UINT kAbortPollMs = 100;

struct ChooserState
{
    HWND parent;
    const std::vector<CddbMatch>* matches;
    const std::function<bool()>* shouldAbort;
};

void CentreOver(HWND dialog, HWND parent)
{
    RECT outer;
    RECT inner;
    if (!parent || !GetWindowRect(parent, &outer) || !GetWindowRect(dialog, &inner))
        return;
    const int width = inner.right - inner.left;
    const int height = inner.bottom - inner.top;
    SetWindowPos(dialog, nullptr, outer.left + (outer.right - outer.left - width) / 2,
                 outer.top + (outer.bottom - outer.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Fill(HWND dialog, const std::vector<CddbMatch>& matches)
{
    HWND list = GetDlgItem(dialog, IDC_MATCH_LIST);
    for (const CddbMatch& match : matches) {
        const std::string line = match.title + "  (" + match.category + ")";
        // The selected row is returned as the index into matches, so the rows must stay in this
        // order; a sorting list box would break the link.
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    SendMessageA(list, LB_SETCURSEL, 0, 0);
}

void EndWithSelection(HWND dialog)
{
    const LRESULT selected = SendDlgItemMessageA(dialog, IDC_MATCH_LIST, LB_GETCURSEL, 0, 0);
    // LB_ERR is -1 and would read as kChoiceFailed, so OK without a selection counts as the first
    // match.
    EndDialog(dialog, selected == LB_ERR ? 0 : selected);
}

INT_PTR CALLBACK ChooserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        auto* state = reinterpret_cast<ChooserState*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        Fill(dialog, *state->matches);
        CentreOver(dialog, state->parent);
        SetTimer(dialog, kAbortTimer, kAbortPollMs, nullptr);
        return TRUE;
    }
    case WM_TIMER: {
        auto* state = reinterpret_cast<ChooserState*>(GetWindowLongPtrA(dialog, DWLP_USER));
        // The callback itself may be empty, and calling an empty std::function throws, so it is
        // tested before the call.
        if (wParam == kAbortTimer && state && *state->shouldAbort && (*state->shouldAbort)())
            EndDialog(dialog, kChoiceAborted);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK ||
            (LOWORD(wParam) == IDC_MATCH_LIST && HIWORD(wParam) == LBN_DBLCLK))
            EndWithSelection(dialog);
        else if (LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, kChoiceCancelled);
        return TRUE;
    case WM_DESTROY:
        KillTimer(dialog, kAbortTimer);
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

int ChooseMatchWithUser(HWND parent, const std::vector<CddbMatch>& matches,
                        const std::function<bool()>& shouldAbort)
{
    ChooserState state = {parent, &matches, &shouldAbort};
    const INT_PTR result = DialogBoxParamA(g_module, MAKEINTRESOURCEA(IDD_CHOOSE_MATCH), nullptr,
                                           &ChooserProc, reinterpret_cast<LPARAM>(&state));
    // The cast keeps the comparison signed, so the negative results pass through, among them the
    // -1 of DialogBoxParamA, which equals kChoiceFailed. With no matches, OK yields 0, and 0 >= 0
    // makes that kChoiceFailed as well.
    if (result >= static_cast<INT_PTR>(matches.size()))
        return kChoiceFailed;
    return static_cast<int>(result);
}
