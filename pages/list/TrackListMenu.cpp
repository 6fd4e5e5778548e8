// The context menu of a track list; its commands go to the main frame.
#include "pages/list/TrackList.h"

#include "pages/list/ListCommandIds.h"

#include "mainwnd/MainFrame.h"
#include "resources/mainwnd/MainWndIds.h"

namespace {

struct MenuItem
{
    UINT id;
    const char* text;
    // The bit that must be set in the edit target's command mask for the item to be enabled.
    DWORD maskBit;
};

constexpr MenuItem kEditItems[] = {
    {ID_EDIT_CUT, "Cu&t", kEditCut},
    {ID_EDIT_COPY, "&Copy", kEditCopy},
    {ID_EDIT_PASTE, "&Paste", kEditPaste},
    {ID_EDIT_DELETE, "&Delete", kEditDelete},
};

bool IsTrackKind(int kind)
{
    return kind == LIST_ENTRIES || kind == LIST_VALUE_TRACKS || kind == LIST_ALL_TRACKS;
}

UINT Grey(bool enabled)
{
    return enabled ? MF_ENABLED : MF_GRAYED;
}

} // namespace

// Builds the menu for the list's kind and current selection, waits for a choice and hands it to
// the frame. On a CD list without a selection there is nothing to offer and no menu appears.
void CTrackList::ShowContextMenu(POINT screen)
{
    UniqueMenu menu(CreatePopupMenu());
    if (!menu)
        return;
    HMENU popup = menu.get();
    const bool anySelected = GetSelectedCount() > 0;
    if (m_kind == LIST_CD_TRACKS) {
        if (!anySelected)
            return;
        AppendMenuA(popup, MF_STRING, ID_EDIT_RENAME, "&Rename Track");
    } else {
        IEditTarget* target = m_editFrame ? m_editFrame->GetEditTarget() : nullptr;
        // Without an edit target the mask is 0, so the four edit items are still shown but greyed.
        const DWORD mask = target ? target->GetCommandMask() : 0;
        for (const MenuItem& item : kEditItems)
            AppendMenuA(popup, MF_STRING | Grey(mask & item.maskBit), item.id, item.text);
        // The focus row decides whether the items below appear at all, and the selection decides
        // whether they are enabled.
        const CLibraryNode* focus = GetRowNode(GetFocusRow());
        if (focus) {
            AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
            if (m_kind == LIST_ENTRIES) {
                AppendMenuA(popup, MF_STRING | Grey(anySelected), ID_LIST_MOVE_UP, "Move &Up");
                AppendMenuA(popup, MF_STRING | Grey(anySelected), ID_LIST_MOVE_DOWN, "Move Do&wn");
            }
            // Moving files needs a list of tracks and a track in the focus row. Elsewhere the item
            // stays visible but grey.
            const bool movable = (m_kind == LIST_VALUE_TRACKS || m_kind == LIST_ALL_TRACKS) &&
                                 focus->GetKind() == NODE_TRACK;
            AppendMenuA(popup, MF_STRING | Grey(anySelected && movable), ID_LIST_MOVE_FILE,
                        "M&ove file to...");
            if (m_kind == LIST_PLAYLISTS)
                AppendMenuA(popup, MF_STRING | Grey(anySelected), ID_EDIT_RENAME, "&Rename");
            else if (IsTrackKind(m_kind))
                AppendMenuA(popup, MF_STRING | Grey(anySelected), ID_EDIT_RENAME, "&Rename Track");
        }
    }
    // With TPM_RETURNCMD the chosen id comes back as the result and no command message is sent.
    // Zero means that the menu was closed without a choice.
    const UINT command = static_cast<UINT>(TrackPopupMenu(
        popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, GetWindowHandle(), nullptr));
    if (command == 0)
        return;
    HWND frame =
        m_editFrame ? m_editFrame->GetWindowHandle() : GetAncestor(GetWindowHandle(), GA_ROOT);
    // This stays the last step, as the command may change the list and nothing here depends on its
    // state afterwards.
    SendMessageA(frame, WM_COMMAND, command, 0);
}
