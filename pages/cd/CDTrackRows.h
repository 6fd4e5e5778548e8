// CCDTrackRows: the CD page's view of its track list: one row per track of
// the disc, with its tick, record status, length and name, and the play
// cursor. The page's logic speaks to the rows through it alone. UI thread.
#pragma once

#include <windows.h>

#include <string>

class CPage;
class CTrackList;

// A disc has at most this many track rows.
inline constexpr int kMaxCDRows = 100;

// The columns of the CD track list.
enum CDColumn {
    kColumnCursor,
    kColumnCheck,
    kColumnNumber,
    kColumnName,
    kColumnStatus,
    kColumnLength,
    kCDColumnCount
};

class CCDTrackRows
{
public:
    void SetList(CTrackList* list) { m_list = list; }
    CTrackList* GetList() const { return m_list; }

    int Count() const;
    // Appends a track's row: its number is row + 1.
    bool Add(int row, bool audio, const char* name, LONG lengthMs);
    void Clear();

    bool IsTicked(int row) const;
    void SetTicked(int row, bool ticked);
    bool IsDisabled(int row) const;
    int GetStatus(int row) const;
    void SetStatus(int row, int status);
    LONG GetLengthMs(int row) const;
    void SetLengthMs(int row, LONG lengthMs);
    std::string GetName(int row) const;
    void SetName(int row, const char* name);

    // The play cursor, -1 for none.
    int GetCursor() const;
    void SetCursor(int row);
    bool HasCursor() const { return GetCursor() >= 0; }
    void MakeVisible(int row);

    int GetFirstSelected() const;
    int GetSelectedCount() const;
    int GetFocusRow() const;
    // Starts the in-place edit of the focus row's name.
    void EditFocusName();

    // The ticked rows, at most max, lowest first; their number.
    int GetTicked(int max, int* rows) const;
    int GetHighestTicked() const;
    // The first ticked row after row, -1 for none.
    int NextTickedAfter(int row) const;
    // The lowest ticked row before row, -1 for none.
    int LowestTickedBefore(int row) const;

private:
    CTrackList* m_list = nullptr;
};

// Makes the CD page's track list with its settings and columns, a child of
// the page and owned by it; the image lists stay the page's.
bool CreateCDTrackList(CTrackList& list, CPage* page, HIMAGELIST rowImages, HIMAGELIST smallImages);
