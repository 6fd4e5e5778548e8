// CTrackListEditTarget: what Cut, Copy, Paste, Delete and dragging do in a
// track list. It works on the list's selected rows and speaks the program's
// clipboard formats by the list's kind: entries of a playlist, tracks,
// playlists.
//
// UI thread only.
#pragma once

#include "mainwnd/EditTarget.h"

#include <windows.h>

#include <functional>
#include <vector>

class CTrackList;

// Deletions of this many tracks or more post one notice for all.
inline constexpr int kBulkDeleteNotice = 32;

class CTrackListEditTarget final : public IEditTarget
{
public:
    explicit CTrackListEditTarget(CTrackList& list) : m_list(list) {}

    int Paste(HWND window, IEditTarget* source) override;
    int Copy(HWND window) override;
    int Cut(HWND window) override;
    int Delete() override;
    DWORD GetCommandMask() override;
    HRESULT RenderFormat(HGLOBAL* data, UINT format) override;
    bool GetPreferredFormat(UINT* format) override;

    // Adds the tracks or entries of a block to the playlist the list shows,
    // after row (-1: before the first). False when nothing was added.
    bool PasteAt(HGLOBAL block, UINT format, int row);
    // Moves the entries of a block to just after row (-1: to the top).
    bool MoveEntries(HGLOBAL block, UINT format, int row);
    bool PasteTrackIds(int count, const int* ids, int row);
    // The last selected row, else the last row.
    int GetPasteIndex() const;
    bool HasPasteData() const;

    // Asks whether the selected playlists may go; the default is a message
    // box over the window. Tests put their answer here.
    using Question = std::function<bool(HWND owner, const char* text, const char* title)>;
    static void SetQuestion(Question question);
    // The question that deleting the selected playlists of the list asks.
    static bool ConfirmPlaylistDelete(HWND owner, const CTrackList& list);

private:
    bool AllSelectedAre(int nodeKind) const;
    bool AllSelectedHoldTracks() const;
    std::vector<int> CollectTrackIds() const;
    int ShownPlaylist() const;
    // Gives every entry row an ORDER by its place, so that placing after a
    // row does not depend on the values found.
    void NumberEntries();
    bool AddTracksAfter(int playlist, const std::vector<int>& tracks, int row);
    bool MoveForeignEntries(const std::vector<int>& entries, int playlist, int row);
    void DeleteSelectedTracks();

    CTrackList& m_list;
};
