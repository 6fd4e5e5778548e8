// The formats, command mask, rendering and clipboard commands of a track list.
#include "pages/list/TrackListEditTarget.h"

#include "pages/list/ClipboardBlock.h"
#include "pages/list/EditClipboard.h"
#include "pages/list/TrackList.h"

#include "app/ClipboardFormats.h"

#include <cstdio>
#include <set>

namespace {

const char kConfirmOneText[] = "Are you sure you want to delete the playlist \"%s\"?";
const char kConfirmUnnamedText[] = "Are you sure you want to delete the selected playlist?";
const char kConfirmOneTitle[] = "Confirm Playlist Delete";
const char kConfirmManyText[] = "Are you sure you want to delete the selected playlists?";
const char kConfirmManyTitle[] = "Confirm Multiple Playlist Delete";

constexpr DWORD kEntriesMask = kEditCut | kEditCopy | kEditDelete;
constexpr DWORD kTracksMask = kEditCopy | kEditDelete;

// Holds the replacement for the message box. It starts empty, which makes ConfirmPlaylistDelete
// show the box.
CTrackListEditTarget::Question& CurrentQuestion()
{
    static CTrackListEditTarget::Question question;
    return question;
}

// Visits the selected rows in the list's order. The next row is looked up after each visit, so
// visit must not change the selection; it must also cope with a null node.
template <typename Visit> void ForEachSelected(const CTrackList& list, Visit visit)
{
    for (int row = list.GetFirstSelected(); row >= 0; row = list.GetNextSelected(row))
        visit(row, list.GetRowNode(row));
}

} // namespace

void CTrackListEditTarget::SetQuestion(Question question)
{
    CurrentQuestion() = std::move(question);
}

bool CTrackListEditTarget::ConfirmPlaylistDelete(HWND owner, const CTrackList& list)
{
    // Has room for the whole format text and a name of kNodeNameLength characters; snprintf would
    // cut a longer one and still end it with a zero.
    char text[kNodeNameLength + sizeof kConfirmOneText] = {};
    const char* title = kConfirmManyTitle;
    if (list.GetSelectedCount() == 1) {
        title = kConfirmOneTitle;
        const CLibraryNode* node = list.GetRowNode(list.GetFirstSelected());
        if (node)
            std::snprintf(text, sizeof text, kConfirmOneText, node->GetName());
        else
            std::snprintf(text, sizeof text, "%s", kConfirmUnnamedText);
    } else {
        std::snprintf(text, sizeof text, "%s", kConfirmManyText);
    }
    if (CurrentQuestion())
        return CurrentQuestion()(owner, text, title);
    return MessageBoxA(owner, text, title, MB_YESNO | MB_ICONWARNING) == IDYES;
}

// False for an empty selection, and for one with a row that has no node.
bool CTrackListEditTarget::AllSelectedAre(int nodeKind) const
{
    bool all = m_list.GetSelectedCount() > 0;
    ForEachSelected(
        m_list, [&](int, CLibraryNode* node) { all = all && node && node->GetKind() == nodeKind; });
    return all;
}

// Grouping values of the last level and "All Tracks" hold tracks only.
bool CTrackListEditTarget::AllSelectedHoldTracks() const
{
    bool all = m_list.GetSelectedCount() > 0;
    ForEachSelected(m_list, [&](int, CLibraryNode* node) {
        if (!all)
            return;
        const int kind = node ? node->GetListKind() : LIST_NONE;
        all = node && node->GetKind() == NODE_GROUPING &&
              (kind == LIST_VALUE_TRACKS || kind == LIST_ALL_TRACKS);
    });
    return all;
}

// Picks the format by the list's kind and writes 0 when there is none; a null pointer just asks
// whether there is one. Lists of entries and tracks answer without looking at the selection, so
// Copy, Cut and BeginDrag check the selected count themselves.
bool CTrackListEditTarget::GetPreferredFormat(UINT* format)
{
    const ClipboardFormats& formats = GetClipboardFormats();
    UINT found = 0;
    switch (m_list.GetKind()) {
    case LIST_ENTRIES:
        found = formats.playlistEntry;
        break;
    case LIST_VALUE_TRACKS:
    case LIST_ALL_TRACKS:
        found = formats.track;
        break;
    case LIST_PLAYLISTS:
        // One row of another kind among the playlists leaves the whole selection without a format.
        found = AllSelectedAre(NODE_PLAYLIST) ? formats.playlist : 0;
        break;
    case LIST_VALUES:
        found = AllSelectedHoldTracks() ? formats.track : 0;
        break;
    default:
        break;
    }
    if (format)
        *format = found;
    // Also false when the chosen format's own number is 0.
    return found != 0;
}

DWORD CTrackListEditTarget::GetCommandMask()
{
    DWORD mask = 0;
    if (m_list.GetSelectedCount() > 0) {
        switch (m_list.GetKind()) {
        case LIST_ENTRIES:
            mask = kEntriesMask;
            break;
        case LIST_VALUE_TRACKS:
        case LIST_ALL_TRACKS:
            mask = kTracksMask;
            break;
        case LIST_PLAYLISTS:
            // Playlists take the same commands as entries, but only if the selection holds nothing
            // else.
            mask = AllSelectedAre(NODE_PLAYLIST) ? kEntriesMask : 0;
            break;
        default:
            break;
        }
    }
    // Paste does not depend on a selection, so an empty playlist can still take tracks.
    if (m_list.GetKind() == LIST_ENTRIES && HasPasteData())
        mask |= kEditPaste;
    return mask;
}

bool CTrackListEditTarget::HasPasteData() const
{
    const ClipboardFormats& formats = GetClipboardFormats();
    if (!formats.track)
        return false;
    return ClipboardHasFormat(GetActiveWindow(), formats.track, formats.playlistEntry);
}

// Gives track ids in row order. A grouping row stands for the tracks directly under it, and an id
// met twice is kept twice.
std::vector<int> CTrackListEditTarget::CollectTrackIds() const
{
    std::vector<int> ids;
    ForEachSelected(m_list, [&](int, CLibraryNode* node) {
        if (!node)
            return;
        if (node->GetKind() == NODE_TRACK) {
            ids.push_back(node->GetId());
        } else if (node->GetKind() == NODE_GROUPING) {
            // Each child is needed to find its successor, so it is released only when the next one
            // has been assigned over it.
            for (auto child = node->NextChild(nullptr); child;
                 child = node->NextChild(child.get())) {
                if (child->GetKind() == NODE_TRACK)
                    ids.push_back(child->GetId());
            }
        }
    });
    return ids;
}

// Builds a new block with the selected rows in the given format. On success the handle goes to the
// caller; on failure the output is null, provided the pointer itself was not.
HRESULT CTrackListEditTarget::RenderFormat(HGLOBAL* data, UINT format)
{
    if (!data)
        return E_INVALIDARG;
    *data = nullptr;
    const ClipboardFormats& formats = GetClipboardFormats();
    // Must come before the comparisons: a format whose registered number is 0 would otherwise
    // match a request for 0.
    if (format == 0)
        return E_FAIL;
    if (format == formats.track) {
        *data = BuildIdBlock(CollectTrackIds());
    } else if (format == formats.playlistEntry) {
        std::vector<LibraryEntryKeys> entries;
        ForEachSelected(m_list, [&](int, CLibraryNode* node) {
            if (node)
                entries.push_back(node->GetKeys());
        });
        *data = BuildEntryBlock(entries);
    } else if (format == formats.playlist) {
        std::vector<int> ids;
        ForEachSelected(m_list, [&](int, CLibraryNode* node) {
            if (node)
                ids.push_back(node->GetId());
        });
        *data = BuildIdBlock(ids);
    } else if (format == CF_HDROP) {
        std::vector<std::string> paths;
        // One set goes through all the exports of this call, carrying what one of them records on
        // to the next.
        std::set<std::string> taken;
        ForEachSelected(m_list, [&](int, CLibraryNode* node) {
            if (node && node->GetKind() == NODE_PLAYLIST) {
                std::string path = ExportPlaylistForDrag(node->GetId(), &taken);
                // A playlist that yields no path is left out and the others still go. If none
                // yields one, no block is built and the call fails.
                if (!path.empty())
                    paths.push_back(std::move(path));
            }
        });
        if (!paths.empty())
            *data = BuildFileDropBlock(paths);
    } else {
        return E_FAIL;
    }
    // Every branch above reports failure by a null block, so an empty result ends in E_OUTOFMEMORY
    // too.
    return *data ? S_OK : E_OUTOFMEMORY;
}

// Returns the format put on the clipboard, or 0 when nothing was; Cut relies on that 0.
int CTrackListEditTarget::Copy(HWND window)
{
    UINT format = 0;
    if (m_list.GetSelectedCount() == 0 || !GetPreferredFormat(&format))
        return 0;
    HGLOBAL block = nullptr;
    if (FAILED(RenderFormat(&block, format)))
        return 0;
    return PutOnClipboard(window, format, block) ? static_cast<int>(format) : 0;
}

int CTrackListEditTarget::Cut(HWND window)
{
    UINT format = 0;
    if (m_list.GetSelectedCount() == 0 || !GetPreferredFormat(&format))
        return 0;
    // Nothing pastes playlists: cutting them deletes them, so it asks first.
    if (format == GetClipboardFormats().playlist && !ConfirmPlaylistDelete(window, m_list))
        return 0;
    // The copy must succeed before anything is deleted, otherwise a failed clipboard would lose
    // the rows.
    if (Copy(window) == 0)
        return 0;
    Delete();
    return static_cast<int>(format);
}

// With rows 2 and 5 selected the answer is 5; with none selected in a list of 9 rows it is 8. An
// empty list gives -1, which PasteAt takes as before the first row.
int CTrackListEditTarget::GetPasteIndex() const
{
    int last = -1;
    for (int row = m_list.GetFirstSelected(); row >= 0; row = m_list.GetNextSelected(row))
        last = row;
    return last >= 0 ? last : m_list.GetItemCount() - 1;
}

int CTrackListEditTarget::Paste(HWND window, IEditTarget*)
{
    const ClipboardFormats& formats = GetClipboardFormats();
    if (!OpenClipboard(window))
        return 0;
    // Tracks are tried first, and entries only if the clipboard has no track block. The format
    // kept here must match the block, since PasteAt gets both.
    UINT format = formats.track;
    HGLOBAL block = format ? GetClipboardData(format) : nullptr;
    if (!block) {
        format = formats.playlistEntry;
        block = format ? GetClipboardData(format) : nullptr;
    }
    // The clipboard keeps its block; a copy outlives the clipboard's closing
    // and the notices that pasting posts.
    UniqueGlobal copy(block ? CopyBlock(block) : nullptr);
    CloseClipboard();
    if (!copy)
        return 0;
    return PasteAt(copy.get(), format, GetPasteIndex()) ? static_cast<int>(format) : 0;
}
