// CListColumn: the behaviour of one column of a track list. The list keeps
// raw cell texts (decimal numbers, status codes, picture indexes); the column
// turns them into what is shown, draws and measures its cells, reacts to the
// mouse and edits a cell in place. UI thread only.
#pragma once

#include "kits/toolkit/DC.h"
#include "kits/toolkit/Event.h"

#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <cstdint>

class CTrackList;

// Cell text alignment: the DrawCellText flags.
inline constexpr int kColumnAlignLeft = 9;    // left, vertically centred
inline constexpr int kColumnAlignCenter = 12; // centred both ways
inline constexpr COLORREF kColumnRowColor = static_cast<COLORREF>(-1);

// The answers of CListColumn::BeginEdit.
inline constexpr int kEditEnded = 0;
inline constexpr int kEditNextCell = 3;
inline constexpr int kEditPreviousCell = 4;

// The in-place editor's limits.
inline constexpr int kEditTextLimit = 256;

// Long enough for any cell text that DrawCellText shows.
inline constexpr std::size_t kCellBuffer = 264;
// Text-like cells need their text's width and this much more.
inline constexpr int kTextMeasureExtra = 10;

// Record status of a CD track row: low 16 bits the code, high 16 a number.
inline constexpr int kStatusNotRecorded = 101;
inline constexpr int kStatusPending = 102;
inline constexpr int kStatusRecorded = 103;  // number: how many times
inline constexpr int kStatusRecording = 104; // number: percent done
inline constexpr int kStatusCodeMask = 0xFFFF;
inline constexpr int kStatusNumberShift = 16;
constexpr int MakeRecordStatus(int code, int number)
{
    return code + number * (1 << kStatusNumberShift);
}

// Pictures of the cursor and check-box columns (each followed by its
// disabled form).
inline constexpr int kCursorCellNone = 0;
inline constexpr int kCursorCellCursor = 2;
inline constexpr int kCursorCellHover = 4;
inline constexpr int kCheckCellClear = 0;
inline constexpr int kCheckCellChecked = 2;
inline constexpr int kCheckCellPressedClear = 4;
inline constexpr int kCheckCellPressedChecked = 6;

struct CColumnDesc
{
    CTrackList* list = nullptr;
    bool numeric = false;  // the sort compares the texts as integers
    bool resizable = true; // the divider may be dragged or auto-sized
    bool editable = false; // edited in place, or a check box that commits
    bool sortable = true;  // SortByColumn acts on it
    bool selects = true;   // a click changes the selection
    int alignment = kColumnAlignLeft;
    COLORREF textColor = kColumnRowColor;
    COLORREF backColor = kColumnRowColor;
    HIMAGELIST images = nullptr;    // not owned
    HBITMAP headerBitmap = nullptr; // not owned; shown instead of the caption
};

class CListColumn
{
public:
    explicit CListColumn(const CColumnDesc& desc);
    CListColumn(const CListColumn&) = delete;
    CListColumn& operator=(const CListColumn&) = delete;
    virtual ~CListColumn() = default;

    // False (buffer untouched) when the buffer is below the class's minimum.
    virtual bool FormatValue(const char* text, char* buffer, std::size_t size) = 0;
    virtual void DrawCell(CVLDC& dc, const RECT& rect, const char* text, DWORD rowFlags,
                          int rowImage) = 0;
    virtual int Measure(CVLDC& dc, const char* text);
    virtual int GetIndent() const;
    // modifiers: bit 0 Ctrl, bit 1 Shift.
    virtual void OnMouseDown(int row, int column, int modifiers) = 0;
    virtual void OnMouseUp(int row, int column) = 0;
    // Forgets the list's pending edit and posts WM_TRACKLIST_ACTIVATE.
    virtual void OnActivate(int row, int column);
    virtual void OnMouseEnter(int row, int column) = 0;
    virtual void OnMouseLeave(int row, int column) = 0;
    // Runs the in-place editor; kEditEnded, kEditNextCell or kEditPreviousCell.
    virtual int BeginEdit(int row, int column);

    const CColumnDesc& GetDesc() const { return m_desc; }
    CTrackList* GetList() const { return m_desc.list; }
    bool IsNumeric() const { return m_desc.numeric; }
    bool IsResizable() const { return m_desc.resizable; }
    bool IsEditable() const { return m_desc.editable; }
    bool IsSortable() const { return m_desc.sortable; }
    bool SelectsOnClick() const { return m_desc.selects; }
    bool IsArmed() const { return m_armed; }

    // The cell's colours: the descriptor's, or the list's for the row flags.
    COLORREF CellTextColor(DWORD rowFlags) const;
    COLORREF CellBackColor(DWORD rowFlags) const;

protected:
    void SetArmed(bool armed) { m_armed = armed; }

private:
    CColumnDesc m_desc;
    bool m_armed = false;
};

// The text as it stands. Text-like columns draw their formatted text and
// measure it plus 10 pixels.
class CTextColumn : public CListColumn
{
public:
    using CListColumn::CListColumn;
    bool FormatValue(const char* text, char* buffer, std::size_t size) override;
    void DrawCell(CVLDC& dc, const RECT& rect, const char* text, DWORD rowFlags,
                  int rowImage) override;
    int Measure(CVLDC& dc, const char* text) override;
    void OnMouseDown(int row, int column, int modifiers) override;
    void OnMouseUp(int row, int column) override;
    void OnMouseEnter(int row, int column) override;
    void OnMouseLeave(int row, int column) override;

protected:
    // Formats into a buffer of the column's own.
    void Formatted(const char* text, char* buffer, std::size_t size);
};

// Formats a cell's raw text into a buffer of at least the column's minimum.
using CellFormatter = void (*)(const char* text, char* buffer, std::size_t size);

// A value shown as the application formats it; the mouse leaves it alone,
// so it is never edited. FormatValue refuses a buffer below kMinBuffer.
template <std::size_t MinBuffer, CellFormatter Format> class CValueColumn : public CTextColumn
{
public:
    using CTextColumn::CTextColumn;
    static constexpr std::size_t kMinBuffer = MinBuffer;
    bool FormatValue(const char* text, char* buffer, std::size_t size) override
    {
        if (!buffer || size < kMinBuffer)
            return false;
        Format(text, buffer, size);
        return true;
    }
    void OnMouseDown(int, int, int) override {}
    void OnMouseUp(int, int) override {}
};

// Milliseconds as m:ss.t, m:ss or h:mm:ss.
void FormatTimeCell(const char* text, char* buffer, std::size_t size);
// Bytes as KB or MB.
void FormatSizeCell(const char* text, char* buffer, std::size_t size);
// Bits per second, as the application names bit rates.
void FormatBitrateCell(const char* text, char* buffer, std::size_t size);
// A file extension, as the application names formats.
void FormatFormatCell(const char* text, char* buffer, std::size_t size);

using CTimeColumn = CValueColumn<10, &FormatTimeCell>;
using CSizeColumn = CValueColumn<20, &FormatSizeCell>;
using CBitrateColumn = CValueColumn<32, &FormatBitrateCell>;
using CFormatColumn = CValueColumn<64, &FormatFormatCell>;

// The row's picture, then the text.
class CIconTextColumn : public CTextColumn
{
public:
    using CTextColumn::CTextColumn;
    void DrawCell(CVLDC& dc, const RECT& rect, const char* text, DWORD rowFlags,
                  int rowImage) override;
    int Measure(CVLDC& dc, const char* text) override;
    int GetIndent() const override;
};

// The record status of a CD track: text, or percent with a progress bar.
class CStatusColumn : public CListColumn
{
public:
    using CListColumn::CListColumn;
    static constexpr std::size_t kMinBuffer = 15;
    static constexpr COLORREF kPendingColor = RGB(0, 0x7F, 0);
    static constexpr COLORREF kRecordedColor = RGB(0xC0, 0, 0);
    static constexpr COLORREF kBarOnColor = RGB(0, 0, 0x80);
    static constexpr COLORREF kBarOffColor = RGB(0xC0, 0xC0, 0xC0);
    bool FormatValue(const char* text, char* buffer, std::size_t size) override;
    void DrawCell(CVLDC& dc, const RECT& rect, const char* text, DWORD rowFlags,
                  int rowImage) override;
    int Measure(CVLDC& dc, const char* text) override;
    void OnMouseDown(int row, int column, int modifiers) override;
    void OnMouseUp(int row, int column) override;
    void OnMouseEnter(int row, int column) override;
    void OnMouseLeave(int row, int column) override;
};

// The picture whose index is the cell's value (plus 1 on a disabled row).
class CImageColumn : public CListColumn
{
public:
    using CListColumn::CListColumn;
    bool FormatValue(const char* text, char* buffer, std::size_t size) override;
    void DrawCell(CVLDC& dc, const RECT& rect, const char* text, DWORD rowFlags,
                  int rowImage) override;
    int Measure(CVLDC& dc, const char* text) override;
};

// The play cursor: a press moves it, a drag carries it, a release activates.
class CCursorColumn : public CImageColumn
{
public:
    using CImageColumn::CImageColumn;
    void OnMouseDown(int row, int column, int modifiers) override;
    void OnMouseUp(int row, int column) override;
    void OnActivate(int row, int column) override;
    void OnMouseEnter(int row, int column) override;
    void OnMouseLeave(int row, int column) override;
};

// A check box that toggles on release.
class CCheckBoxColumn : public CImageColumn
{
public:
    using CImageColumn::CImageColumn;
    void OnMouseDown(int row, int column, int modifiers) override;
    void OnMouseUp(int row, int column) override;
    void OnMouseEnter(int row, int column) override;
    void OnMouseLeave(int row, int column) override;
};

// Value formats, shared with whoever shows the same values.
void FormatTimeValue(std::int64_t milliseconds, char* buffer, std::size_t size);
void FormatSizeValue(std::int64_t bytes, char* buffer, std::size_t size);
void FormatRecordStatus(int status, char* buffer, std::size_t size);
// A decimal cell text as a 64-bit number; empty or bad text gives 0.
std::int64_t ParseCellNumber(const char* text);
