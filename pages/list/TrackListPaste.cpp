// Pasting into, moving within and deleting from a track list: the library
// changes, and its notices make the pages show them.
#include "pages/list/TrackListEditTarget.h"

#include "pages/list/ClipboardBlock.h"
#include "pages/list/TrackList.h"

#include "app/ClipboardFormats.h"
#include "library/db/MusicDatabase.h"

#include <algorithm>

// Gives an id only while the list shows the entries of a playlist. For any other content it gives
// kNodeNoId, which the callers take as a refusal to paste.
int CTrackListEditTarget::ShownPlaylist() const
{
    const CLibraryNode* shown = m_list.GetShownNode();
    if (m_list.GetKind() != LIST_ENTRIES || !shown || shown->GetKind() != NODE_PLAYLIST)
        return kNodeNoId;
    return shown->GetId();
}

void CTrackListEditTarget::NumberEntries()
{
    m_list.SaveEntryOrder();
}

// Inserts the tracks in their given sequence behind the row. The result is true if at least one
// was added.
bool CTrackListEditTarget::AddTracksAfter(int playlist, const std::vector<int>& tracks, int row)
{
    CMusicDatabase& db = CLibraryNode::Database();
    // The stored orders must match the row positions first, because the place for the new entries
    // is worked out from a row number.
    NumberEntries();
    // Row -1 means before the first row. With 5 rows, -1 gives order 0, row 2 gives 3, and row 99
    // is cut to 4 and gives 5, the end. An empty list gives 0.
    int order = std::clamp(row, -1, m_list.GetItemCount() - 1) + 1;
    bool added = false;
    for (int track : tracks) {
        // Tracks deleted since the block was made are left out.
        if (!db.HasTrack(track))
            continue;
        // The order advances only when a track was really added, so skipped or failed tracks leave
        // no gap in the numbering.
        if (db.AddTrackToPlaylist(playlist, track, order, true) >= 0) {
            ++order;
            added = true;
        }
    }
    return added;
}

// Accepts a block of track ids or one of playlist entries and reduces both to a list of tracks.
// Other formats, a null block, or a list that shows no playlist give false.
bool CTrackListEditTarget::PasteAt(HGLOBAL block, UINT format, int row)
{
    const int playlist = ShownPlaylist();
    if (playlist == kNodeNoId || !block || format == 0)
        return false;
    const ClipboardFormats& formats = GetClipboardFormats();
    std::vector<int> tracks;
    if (format == formats.track) {
        if (!ReadIdBlock(block, tracks))
            return false;
    } else if (format == formats.playlistEntry) {
        std::vector<LibraryEntryKeys> entries;
        if (!ReadEntryBlock(block, entries))
            return false;
        // Only the track of each entry is used, so pasting makes new entries and leaves the source
        // entries where they are.
        for (const LibraryEntryKeys& keys : entries)
            tracks.push_back(keys.track);
    } else {
        return false;
    }
    return AddTracksAfter(playlist, tracks, row);
}

// Puts the ids into a block of the track format, so that they take the same path and the same
// checks as a paste from the clipboard.
bool CTrackListEditTarget::PasteTrackIds(int count, const int* ids, int row)
{
    UniqueGlobal block(BuildIdBlock(count, ids));
    return block && PasteAt(block.get(), GetClipboardFormats().track, row);
}

// Entries found in this list are moved as rows. The others are collected and change playlist
// afterwards. The result is true if anything was moved.
bool CTrackListEditTarget::MoveEntries(HGLOBAL block, UINT format, int row)
{
    std::vector<LibraryEntryKeys> entries;
    if (format == 0 || format != GetClipboardFormats().playlistEntry ||
        !ReadEntryBlock(block, entries))
        return false;
    const int after = std::clamp(row, -1, m_list.GetItemCount() - 1);
    std::vector<int> foreign;
    int placed = 0;
    for (const LibraryEntryKeys& keys : entries) {
        const int from = m_list.FindRowById(keys.entry);
        if (from < 0) {
            // An entry without a row here is taken to belong to another playlist. It cannot be
            // moved as a row, only through the database.
            foreign.push_back(keys.entry);
            continue;
        }
        m_list.MoveRow(from, after < from ? after + placed : after);
        ++placed;
    }
    if (m_list.GetKind() == LIST_ENTRIES)
        m_list.SaveEntryOrder();
    const int playlist = ShownPlaylist();
    if (!foreign.empty() && playlist != kNodeNoId)
        return MoveForeignEntries(foreign, playlist, after + placed) || placed > 0;
    return placed > 0;
}

// Entries of another playlist change playlist and take their places after
// the row; ones deleted meanwhile are skipped.
bool CTrackListEditTarget::MoveForeignEntries(const std::vector<int>& entries, int playlist,
                                              int row)
{
    CMusicDatabase& db = CLibraryNode::Database();
    // For row 3 the first entry gets order 4 and the next one 5. An entry that is skipped uses up
    // no number.
    int order = row + 1;
    bool moved = false;
    for (int entry : entries) {
        if (!db.SeekPlaylistEntry(entry) || !db.MovePlaylistEntry(entry, playlist))
            continue;
        // The playlist's entries are shifted before this one gets its number, so that the shift is
        // not applied to the place just given.
        db.ShiftEntryOrders(playlist, order);
        db.SetPlaylistEntryNumber(PLAYTRAX_ORDER, entry, order);
        ++order;
        moved = true;
    }
    return moved;
}

// Marks the selected tracks in an array indexed by track id and deletes them in one database call
// at the end, not one by one.
void CTrackListEditTarget::DeleteSelectedTracks()
{
    CMusicDatabase& db = CLibraryNode::Database();
    const int bound = db.GetTrackIdBound();
    if (bound <= 0)
        return;
    std::vector<unsigned char> flags(static_cast<size_t>(bound), 0);
    int count = 0;
    for (int row = m_list.GetFirstSelected(); row >= 0; row = m_list.GetNextSelected(row)) {
        const CLibraryNode* node = m_list.GetRowNode(row);
        // Only track rows name tracks: another row's id is no track's.
        if (!node || node->GetKind() != NODE_TRACK)
            continue;
        const int id = node->GetId();
        // A track that was already marked is passed over, so the count is one of different tracks,
        // not of rows. The range test keeps the id inside the array.
        if (id < 0 || id >= bound || flags[static_cast<size_t>(id)])
            continue;
        // The playlist entries go before the track itself, so that none is left pointing to a
        // track that no longer exists.
        db.DeleteEntriesOfTrack(id);
        flags[static_cast<size_t>(id)] = 1;
        ++count;
    }
    if (count > 0)
        db.DeleteTracks(bound, flags.data(), count < kBulkDeleteNotice);
}

// The kind of the first selected row chooses the way: a track leads to the bulk deletion, anything
// else to the loop below. The result is 0 only when nothing is selected and does not tell whether
// the database deleted anything.
int CTrackListEditTarget::Delete()
{
    const int first = m_list.GetFirstSelected();
    if (first < 0)
        return 0;
    const CLibraryNode* firstNode = m_list.GetRowNode(first);
    if (firstNode && firstNode->GetKind() == NODE_TRACK) {
        DeleteSelectedTracks();
        return 1;
    }
    // Deleting changes no row until the notices arrive, so the ids are taken first.
    struct Doomed
    {
        int kind;
        int id;
    };
    std::vector<Doomed> doomed;
    for (int row = first; row >= 0; row = m_list.GetNextSelected(row)) {
        if (const CLibraryNode* node = m_list.GetRowNode(row))
            doomed.push_back(Doomed{node->GetKind(), node->GetId()});
    }
    CMusicDatabase& db = CLibraryNode::Database();
    for (const Doomed& item : doomed) {
        switch (item.kind) {
        // Reached only in a mixed selection, where a track follows a first row of another kind.
        case NODE_TRACK:
            db.DeleteEntriesOfTrack(item.id);
            db.DeleteTrack(item.id);
            break;
        case NODE_ENTRY:
            db.DeletePlaylistEntry(item.id);
            break;
        case NODE_PLAYLIST:
            db.DeletePlaylist(item.id);
            break;
        default:
            break;
        }
    }
    return 1;
}
