// The Library page's tree: its notifications, the saving and restoring of
// which items are open and selected, Refresh, and what the frame's source
// menu and services ask of it.
#include "pages/library/LibraryPage.h"

#include "pages/list/LibraryNode.h"
#include "pages/list/TrackList.h"
#include "pages/tree/LibraryTree.h"

#include "mainwnd/MainFrame.h"
#include "mainwnd/PlayerState.h"

#include "app/App.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Answers the tree's notifications and carries its open items and selection across a rebuild. The
// state is written to the user preferences as groups of numbers, and each group is later turned
// into a probe node to find the matching item again. Refresh joins these steps: it saves,
// collapses the root items and restores, while m_refreshing holds back the handling of selection
// changes. An item without child items is expanded later through a posted message, with a copy of
// its node waiting in m_pendingExpand. The last methods serve the frame's source menu, which
// passes tree items around as plain pointers.
constexpr char kPrefExpanded[] = "ExpandedNodes";
constexpr char kPrefSelected[] = "SelectedNode";
constexpr char kPrefGrouping[] = "TrackGrouping";
constexpr int kExpandedLength = 3000;
constexpr int kNumberText = 64;
constexpr WPARAM kTabCharacter = '\t';
// A node is saved as its kind, level, id and sub-id; an entry of the open
// items adds whether the item is open.
constexpr int kNodeKeyNumbers = 4;
constexpr int kOpenFlagAt = kNodeKeyNumbers;
constexpr int kOpenItemNumbers = kNodeKeyNumbers + 1;

// Reads whole groups of count numbers; an incomplete group ends the list.
std::vector<std::vector<int>> ReadGroups(const char* text, int count)
{
    std::vector<std::vector<int>> groups;
    const char* cursor = text;
    for (;;) {
        std::vector<int> group;
        for (int at = 0; at < count; ++at) {
            char* end = nullptr;
            // strtol skips the blanks between numbers and leaves end at cursor when no number
            // follows. With a count of 5, the text " 1 0 7 0 1 2 0" gives the one group 1 0 7 0 1,
            // and the trailing 2 0 is dropped.
            const long value = std::strtol(cursor, &end, 10);
            if (end == cursor)
                return groups;
            group.push_back(static_cast<int>(value));
            cursor = end;
        }
        groups.push_back(std::move(group));
    }
}

// Builds a throwaway node that serves as a search key for FindNodeItem. The saved order is kind,
// level, id, sub-id, while Make takes the level last, hence the indexes 0, 2 and 1. A group must
// hold at least four numbers.
std::unique_ptr<CLibraryNode> Probe(const std::vector<int>& group)
{
    auto probe = CLibraryNode::Make(group[0], group[2], kNodeImageNone, "", nullptr, group[1]);
    probe->SetSubId(group[3]);
    return probe;
}

} // namespace

void CLibraryPage::SaveTreeState()
{
    if (!m_tree || !m_tree->IsValid())
        return;
    std::string expanded;
    // The walk covers the items under open parents and meets a parent before its children.
    // RestoreTreeState depends on that order.
    for (CLibraryNode* node = m_tree->GetRelatedNode(nullptr, TVGN_ROOT); node;
         node = m_tree->GetRelatedNode(node, TVGN_NEXTVISIBLE)) {
        if (!m_tree->NodeHasChildren(node))
            continue;
        char group[kNumberText];
        // An open item of kind 2, level 1, id 7 and sub-id 0 is written as " 2 1 7 0 1". The
        // leading blank separates it from the group before.
        std::snprintf(group, sizeof group, " %d %d %d %d %d", node->GetKind(), node->GetLevel(),
                      node->GetId(), node->GetSubId(), m_tree->IsNodeExpanded(node) ? 1 : 0);
        expanded += group;
    }
    CApp::SetUserPrefString(kPrefExpanded, expanded.c_str());

    std::string selected;
    // The selection is saved as a whole path, so that RestoreTreeState can fall back on another
    // node of it when one is gone. The copied chain belongs to this method and is freed below.
    CLibraryNode* path = m_tree->CopyNodePath(m_tree->GetNode(), false);
    for (const CLibraryNode* node = path; node; node = node->GetNext()) {
        char group[kNumberText];
        std::snprintf(group, sizeof group, " %d %d %d %d", node->GetKind(), node->GetLevel(),
                      node->GetId(), node->GetSubId());
        selected += group;
    }
    CLibraryNode::FreeChain(path);
    CApp::SetUserPrefString(kPrefSelected, selected.c_str());
}

void CLibraryPage::RestoreTreeState()
{
    if (!m_tree)
        return;
    char text[kExpandedLength + 1] = {};
    CApp::GetUserPrefString(kPrefExpanded, "", text, sizeof text);
    // Opening a parent inserts its children, which makes them available to the entries that
    // follow. Entries whose node no longer exists are skipped.
    for (const auto& group : ReadGroups(text, kOpenItemNumbers)) {
        auto probe = Probe(group);
        HTREEITEM item = m_tree->FindNodeItem(probe.get());
        if (!item)
            continue;
        CLibraryNode* node = m_tree->GetNode(item);
        const bool open = m_tree->IsNodeExpanded(node);
        // Only a difference between the saved and the present state leads to action, so an item
        // that is already right is not read again.
        if (group[kOpenFlagAt] && !open)
            m_tree->ExpandNode(node);
        else if (!group[kOpenFlagAt] && open)
            CollapseChildren(node);
    }
    char selected[kExpandedLength + 1] = {};
    CApp::GetUserPrefString(kPrefSelected, "", selected, sizeof selected);
    const auto groups = ReadGroups(selected, kNodeKeyNumbers);
    // The first saved node that is still in the tree gets selected, and the search ends there.
    for (size_t at = 0; at < groups.size(); ++at) {
        auto probe = Probe(groups[at]);
        HTREEITEM item = m_tree->FindNodeItem(probe.get());
        if (!item)
            continue;
        // This must precede SelectNode: OnTreeSelChanged returns at once while the flag is set,
        // and the list would not be filled.
        m_refreshing = false;
        CLibraryNode* node = m_tree->GetNode(item);
        const bool alreadySelected = m_tree->GetNode() == node;
        m_tree->SelectNode(node, true);
        // The same item selected again raises no change: its list is filled here.
        if (at == 0 && alreadySelected) {
            m_shownNode = node;
            RefillKeepingSelection();
        } else if (alreadySelected) {
            // Collapsing a parent can move the selection to it, while the page still shows the
            // list of the node below. The full selection handling then picks the right list, where
            // a plain refill would not.
            OnTreeSelChanged();
        }
        return;
    }
}

void CLibraryPage::ExpandPending()
{
    // Moving the node out empties the member, so a second message finds nothing to do. The item is
    // searched anew because the tree may have changed since the message was posted.
    std::unique_ptr<CLibraryNode> probe = std::move(m_pendingExpand);
    if (!probe || !m_tree)
        return;
    if (HTREEITEM item = m_tree->FindNodeItem(probe.get()))
        m_tree->ExpandNode(m_tree->GetNode(item));
}

void CLibraryPage::CollapseChildren(CLibraryNode* node)
{
    if (!node || !m_tree)
        return;
    HTREEITEM item = m_tree->ItemOf(node);
    // The message folds the item on screen, and CollapseNode then removes the child items, as it
    // does when the user collapses an item.
    m_tree->SendMsg(TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(item));
    m_tree->CollapseNode(node);
}

void CLibraryPage::Refresh()
{
    if (!m_tree)
        return;
    // The list of a grouping node stays untouched while it is the one being played.
    if ((State() & kPlayerPlayingMask) && m_shownNode && m_shownNode->GetKind() == NODE_GROUPING &&
        IsPlayingList(m_shownNode))
        return;
    // Saving has to come first, because collapsing removes the child items and may move the
    // selection.
    SaveTreeState();
    // Collapsing can change the selection, and without this flag each such change would choose and
    // fill a list.
    m_refreshing = true;
    for (CLibraryNode* node = m_tree->GetRelatedNode(nullptr, TVGN_ROOT); node;
         node = m_tree->GetRelatedNode(node, TVGN_NEXT))
        CollapseChildren(node);
    // The node shown before may have gone with its item, so the member is set to the present
    // selection before anything uses it.
    m_shownNode = m_tree->GetNode();
    // Makes the list of all tracks be filled again the next time it is shown.
    m_allTracksFresh = false;
    RestoreTreeState();
    // RestoreTreeState clears the flag only when it finds a saved node, so it is cleared here for
    // the other case.
    m_refreshing = false;
}

// Returning true cancels the expansion that the tree was about to make.
bool CLibraryPage::OnItemExpanding(const NMTREEVIEWA& change)
{
    auto* node = reinterpret_cast<CLibraryNode*>(change.itemNew.lParam);
    if (!node)
        return false;
    // Refresh may remove this node, so it is not touched after that call.
    if (!IsNodeValid(node)) {
        ShowInvalidItem(node);
        Refresh();
        return true;
    }
    if ((change.action & TVE_EXPAND) && !m_tree->GetRelatedNode(node, TVGN_CHILD)) {
        // The children are read after the tree's own expansion has ended:
        // inserting items inside its notification leaves the tree half drawn.
        m_pendingExpand = node->Copy();
        PostMsg(kExpandPendingMessage);
        return true;
    }
    return false;
}

// The return value tells whether the notification was handled, and result carries the answer for
// the control.
bool CLibraryPage::OnTreeNotify(const NMHDR& header, LRESULT& result)
{
    switch (header.code) {
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW:
        OnTreeSelChanged();
        return true;
    case TVN_ITEMEXPANDINGA:
    case TVN_ITEMEXPANDINGW:
        result = OnItemExpanding(reinterpret_cast<const NMTREEVIEWA&>(header)) ? TRUE : FALSE;
        return true;
    case TVN_ITEMEXPANDEDA:
    case TVN_ITEMEXPANDEDW: {
        // A collapsed item loses its child items; the next expansion reads them anew.
        const auto& change = reinterpret_cast<const NMTREEVIEWA&>(header);
        // The ANSI and wide forms of the structure differ only in the type of their text pointers,
        // so action and lParam can be read through the ANSI one for both.
        if (change.action & TVE_COLLAPSE)
            m_tree->CollapseNode(reinterpret_cast<CLibraryNode*>(change.itemNew.lParam));
        return true;
    }
    case TVN_BEGINLABELEDITA:
        // The tree takes TRUE here as a refusal to edit, so the answer is turned round. For the
        // end of the edit TRUE means that the new text is kept.
        result = BeginLabelEdit(reinterpret_cast<const NMTVDISPINFOA&>(header)) ? FALSE : TRUE;
        return true;
    case TVN_ENDLABELEDITA:
        result = RenamePlaylist(reinterpret_cast<const NMTVDISPINFOA&>(header)) ? TRUE : FALSE;
        return true;
    case NM_CUSTOMDRAW: {
        // The selected item stays plain to see while the list has the focus:
        // the system's colour for it is hardly darker than the window's.
        auto& draw = reinterpret_cast<NMTVCUSTOMDRAW&>(const_cast<NMHDR&>(header));
        result = CDRF_DODEFAULT;
        if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
            // Without this answer to the first stage the tree would not send the stage for single
            // items, where the colours are set.
            result = CDRF_NOTIFYITEMDRAW;
        } else if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT &&
                   (draw.nmcd.uItemState & CDIS_SELECTED) &&
                   ::GetFocus() != m_tree->GetWindowHandle()) {
            draw.clrText = GetSysColor(COLOR_WINDOWTEXT);
            draw.clrTextBk = GetSysColor(COLOR_BTNSHADOW);
        }
        return true;
    }
    case NM_SETFOCUS:
        // The Edit commands and keys go to the control that has the focus:
        // otherwise Delete in the tree would act on the list's rows.
        m_tree->RegisterEditTarget();
        return false;
    case TVN_KEYDOWN:
        // The key also reaches the tree itself, since the notification is reported as not handled.
        if (reinterpret_cast<const NMTVKEYDOWN&>(header).wVKey == VK_TAB)
            PostMsg(WM_CHAR, kTabCharacter, 0);
        return false;
    case NM_RCLICK: {
        // The notification carries no position, so the mouse is asked. The hit test needs client
        // coordinates and the menu screen coordinates. A click on empty space hits no item and
        // opens no menu.
        POINT screen = {};
        GetCursorPos(&screen);
        POINT client = screen;
        ScreenToClient(m_tree->GetWindowHandle(), &client);
        TVHITTESTINFO hit = {};
        hit.pt = client;
        auto item = reinterpret_cast<HTREEITEM>(
            m_tree->SendMsg(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        if (item)
            ShowTreeContextMenu(item, screen.x, screen.y);
        result = TRUE;
        return true;
    }
    default:
        return false;
    }
}

void CLibraryPage::OnGroupingChanged()
{
    DWORD mask = kDefaultGroupingMask;
    CApp::GetUserPrefDWORD(kPrefGrouping, kDefaultGroupingMask, &mask);
    CLibraryNode::SetGroupingMask(mask);
    CLibraryNode* library = GetLibraryRoot();
    if (!library)
        return;
    // The new mask takes effect when children are read, so an open library item is closed and
    // opened again. A closed one reads them at its next expansion.
    if (m_tree->IsNodeExpanded(library)) {
        CollapseChildren(library);
        m_tree->ExpandNode(library);
    }
    // When the library item itself is selected, its list shows the same children and must be
    // filled again too.
    if (m_tree->GetNode() == library) {
        m_shownNode = library;
        RefillKeepingSelection();
    }
}

void CLibraryPage::SelectLastChild()
{
    if (!m_tree || !m_shownNode)
        return;
    // Child items are inserted on expansion, so a node not yet opened has none to walk through.
    if (!m_tree->GetRelatedNode(m_shownNode, TVGN_CHILD))
        m_tree->ExpandNode(m_shownNode);
    CLibraryNode* last = nullptr;
    for (CLibraryNode* child = m_tree->GetRelatedNode(m_shownNode, TVGN_CHILD); child;
         child = m_tree->GetRelatedNode(child, TVGN_NEXT))
        last = child;
    if (last)
        m_tree->SelectNode(last, true);
}

int CLibraryPage::ShowNodeList(int trackId)
{
    AddTrackToList(trackId);
    if (!m_trackList || m_trackList->GetKind() != LIST_ALL_TRACKS)
        return -1;
    // A newly added track is taken to be the last row: with 12 rows the result is 11.
    return m_trackList->GetItemCount() - 1;
}

// A value of 0 for which asks for the library root, and any other value for the playlists root.
bool CLibraryPage::GetSourceRoot(int which, PageSourceItem* root)
{
    CLibraryNode* node = which == 0 ? GetLibraryRoot() : GetPlaylistsRoot();
    if (!node || !root)
        return false;
    root->item = m_tree->ItemOf(node);
    root->name = node->GetName();
    root->hasChildren = true;
    return true;
}

bool CLibraryPage::ListSourceChildren(void* item, std::vector<PageSourceItem>& children)
{
    if (!m_tree || !item)
        return false;
    CLibraryNode* node = m_tree->GetNode(static_cast<HTREEITEM>(item));
    if (!node)
        return false;
    // The children of an unopened node are brought into the tree first, so asking for them also
    // expands the item. Entries are appended to what the vector already holds.
    if (!m_tree->GetRelatedNode(node, TVGN_CHILD))
        m_tree->ExpandNode(node);
    for (CLibraryNode* child = m_tree->GetRelatedNode(node, TVGN_CHILD); child;
         child = m_tree->GetRelatedNode(child, TVGN_NEXT)) {
        PageSourceItem entry;
        entry.item = m_tree->ItemOf(child);
        char name[kNodeNameLength + 1] = {};
        child->GetDisplayName(name, sizeof name);
        entry.name = name;
        entry.hasChildren = m_tree->NodeHasChildren(child);
        children.push_back(std::move(entry));
    }
    return !children.empty();
}

bool CLibraryPage::SelectSourceItem(void* item)
{
    if (!m_tree || !item)
        return false;
    CLibraryNode* node = m_tree->GetNode(static_cast<HTREEITEM>(item));
    if (!node)
        return false;
    // Going through the tree's selection lets the change notification fill the list, just as a
    // click would.
    m_tree->SelectNode(node, true);
    return true;
}
