// CTrackList: the owner-drawn list of tracks, entries, playlists or grouping
// values that every page shows. It is a report list view in virtual mode:
// the rows live here, each owning one CLibraryNode (its identity and its row
// flags) and the raw texts of its cells; the list view only draws what is on
// screen, so a list of the whole library opens and sorts at once. Selection,
// focus mark and play cursor are the list's own, kept in the nodes' flags.
// Each column is a CListColumn. The list talks to its owner through the
// messages of ListMessages.h and the page operations of CPage.
//
// UI thread only.
#pragma once

#include "pages/list/DropTargetBase.h"
#include "pages/list/EmptyListText.h"
#include "pages/list/LibraryNode.h"
#include "pages/list/ListColumn.h"
#include "pages/list/ListMessages.h"
#include "pages/list/TrackListEditTarget.h"

#include "kits/toolkit/Control.h"
#include "kits/toolkit/UniqueHandle.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class CPage;
class CMainFrame;
class CSortProgress;

// Texts of the empty list.
extern const char kEmptyCdListText[]; // "<Please insert an audio CD>"
extern const char kEmptyListText[];   // "<There are no items to show in this view>"

inline constexpr UINT_PTR kPendingEditTimer = 5;
// The list-view styles the pages pass to Create.
inline constexpr DWORD kTrackListViewStyle =
    LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;
inline constexpr DWORD kTrackListViewStyleSortable =
    LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS;
// Lists of more rows than this show a progress dialog at their first sort.
inline constexpr int kSortDialogRows = 50;

class CTrackList : public CVLControl
{
public:
    CTrackList();
    ~CTrackList() override;

    // ----- Set-up, in this order.
    using CVLControl::Create;
    // style: a toolkit style word; listStyle: the list view's LVS_ styles.
    bool Create(UINT id, CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                DWORD listStyle);
    void SetFont(HFONT font);
    // A square small image list of this size; its height sets the row height.
    void SetSmallImageSize(int size);
    void SetColors(COLORREF back, COLORREF disabledBack, COLORREF text, COLORREF disabledText);
    void EnableSelection(bool enable);
    // The caller keeps the text alive.
    void SetEmptyText(const char* text);
    void SetKind(int kind);
    int GetKind() const { return m_kind; }
    void SetOwnerPage(CPage* page) { m_ownerPage = page; }
    CPage* GetOwnerPage() const { return m_ownerPage; }
    void SetEditFrame(CMainFrame* frame) { m_editFrame = frame; }
    CMainFrame* GetEditFrame() const { return m_editFrame; }
    // The node whose children the list shows (a playlist, a group ...); the
    // list keeps a detached copy. Null forgets it.
    void SetShownNode(const CLibraryNode* node);
    const CLibraryNode* GetShownNode() const { return m_shownNode.get(); }
    CTrackListEditTarget& GetEditTarget() { return m_editTarget; }
    // Makes the list's edit target the edit frame's current one.
    void RegisterEditTarget();

    // ----- Columns. The list owns the column objects from here on.
    bool InsertColumn(int index, const LVCOLUMNA& column, CListColumn* object);
    CListColumn* GetColumn(int index) const;
    bool DeleteColumn(int index);
    void DeleteAllColumns();
    int GetColumnCount() const;
    int GetColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);

    // ----- Rows. Row indexes beyond the list or -1 are ignored.
    // Column 0 inserts a new row at the index; other columns set its text.
    bool SetCellText(int row, int column, const char* text);
    // Sets the cells 0 to count-1 from the texts; -1 on the first failure.
    int AddRow(int row, int count, ...);
    // Appends rows whose cells are all empty, each with its node (row-filled
    // flag as the node has it). Much quicker than one insertion each.
    void AppendNodeRows(std::vector<std::unique_ptr<CLibraryNode>>& nodes);
    // The row owns the node from here on.
    bool SetRowNode(int row, CLibraryNode* node);
    CLibraryNode* GetRowNode(int row) const;
    // Takes the node out of the row, which keeps none.
    CLibraryNode* DetachRowNode(int row);
    void SetRowImage(int row, int image);
    int GetRowImage(int row) const;
    int GetCellText(int row, int column, char* buffer, int size) const;
    const char* GetCellTextPtr(int row, int column) const;
    int GetCellInt(int row, int column) const;
    std::int64_t GetCellInt64(int row, int column) const;
    void SetCellInt(int row, int column, std::int64_t value);
    bool SetCellTextIfChanged(int row, int column, const char* text);
    int FindNodeRow(const CLibraryNode* node) const;
    int FindRowById(int id) const;
    int GetItemCount() const;
    void DeleteRow(int row, bool fixUp);
    void DeleteAllRows();
    void MoveRow(int from, int to);
    int SaveEntryOrder();
    int GetCheckedRows(std::vector<int>& rows) const;
    void InsertNodeRow(int index, CLibraryNode* node);

    // ----- Selection, focus and cursor.
    void SelectRow(int row, bool shift, bool ctrl, bool selects);
    void CompletePendingDeselect(int row);
    int GetSelectedCount() const;
    int GetFirstSelected() const;
    int GetNextSelected(int after) const;
    bool IsSelectionContiguous() const;
    int GetFocusRow() const;
    void SetFocusRow(int row);
    void SetRowSelected(int row, bool selected);
    void SetRowFocused(int row, bool focused);
    void ClearSelection();
    void ClearFocus();
    DWORD GetRowFlags(int row) const;
    void SetRowFlags(int row, DWORD flags);
    // The selected rows' flags by node (kind, level and id), to give back
    // after the list is filled again: each goes to the first row that is the
    // same node, without its cursor mark, in one pass and one repaint.
    using NodeKey = std::tuple<int, int, int>;
    using NodeFlags = std::vector<std::pair<NodeKey, DWORD>>; // sorted by key
    NodeFlags GetSelectedNodeFlags() const;
    void RestoreNodeFlags(const NodeFlags& kept);
    void SetCursorRow(int row, bool hover);
    int GetCursorRow(bool hover) const;
    void RecomputeCursor();
    bool IsSingleFocusKind() const;
    int GetAnchorRow() const { return m_anchorRow; }

    // ----- Row colours for the row flags.
    COLORREF GetRowTextColor(DWORD flags) const;
    COLORREF GetRowBackColor(DWORD flags) const;
    // The list has the keyboard focus or an edit runs.
    bool IsActiveLook() const;

    // ----- Editing and sorting.
    void EditFocusCell(int column);
    void EditCell(int row, int column);
    void SetPendingEdit(int row, int column);
    void ForgetPendingEdit();
    bool CommitCellEdit(int row, int column, const char* text);
    bool IsEditing() const { return m_editing; }
    void SetEditing(bool editing) { m_editing = editing; }
    void SetActiveEditor(HWND editor) { m_editor = editor; }
    HWND GetActiveEditor() const { return m_editor; }
    RECT GetCellEditRect(int row, int column);
    void SortByColumn(int column);
    int GetSortColumn() const { return m_sortColumn; }
    int GetSortDirection() const { return m_sortDirection; }
    // The process-wide flag that ends a running in-place edit.
    static void SetEndEditFlag(bool set);
    static bool GetEndEditFlag();

    // ----- Mouse capture of one cell by its column.
    void CaptureCell(int row, int column);
    void ReleaseCell();
    bool GetCapturedCell(int* row, int* column) const;

    // ----- Drag and drop.
    // The insertion index for a drop at the screen point, with its mark
    // drawn; (-1, -1) removes the mark. -1 for a drop onto the dragged rows.
    int UpdateDropMark(int screenX, int screenY);
    // The same; without ownRows a drop next to selected rows is allowed too
    // (the rows dragged are another list's).
    int UpdateDropMark(int screenX, int screenY, bool ownRows);
    // Drags the selection (the mouse has moved with the button held).
    void BeginDrag();
    bool HitTest(int x, int y, int* row, int* column) const;
    bool IsDragging() const { return m_dragging; }

    // ----- Painting and layout.
    void RedrawRow(int row);
    void EnsureRowVisible(int row);
    int GetRowHeight() const;
    int GetVisibleRowCount() const;
    HWND GetHeaderWindow() const { return m_header; }

protected:
    bool OnEvent(CVLEvent& event) override;

private:
    struct Row
    {
        std::unique_ptr<CLibraryNode> node;
        std::vector<std::string> cells;
    };

    // TrackListEvents.cpp
    bool OnMouseEvent(CVLEvent& event);
    bool OnKeyEvent(CVLEvent& event);
    bool OnRawMessage(CVLEvent& event);
    bool OnWindowEvent(CVLEvent& event);
    void OnLeftDown(POINT point, int modifiers);
    void OnRightDown(POINT point);
    // The column a button press acts on, with its cell: the captured cell
    // while there is one. Takes the focus; null on no row, a disabled row or
    // no column.
    CListColumn* PressedColumn(int& row, int& column);
    void OnLeftUp(POINT point);
    void OnMouseMove(POINT point);
    void OnDoubleClick(POINT point);
    void ActivateCell(int row, int column);
    void GoToRow(int row);
    void OnPendingEditTimer();
    // TrackListDraw.cpp
    void DrawRow(const DRAWITEMSTRUCT& item);
    void EraseBelowRows(HDC dc);
    void DrawRowMarks(CVLDC& dc, const RECT& rect, int row, DWORD flags);
    // Has the parent fill the row when its node is not filled yet. target:
    // the parent's toolkit object from FindFillTarget, resolved once for a
    // pass over many rows; null sends the message through the window system.
    void FillRow(int row, CVLWindow* target = nullptr);
    CVLWindow* FindFillTarget() const;
    // TrackListDrag.cpp
    void RegisterDropTarget();
    void RevokeDropTarget();
    // TrackListMenu.cpp
    void ShowContextMenu(POINT screen);
    // TrackListHeader.cpp
    static LRESULT CALLBACK HeaderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool OnHeaderMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    int HeaderDividerAt(POINT client) const;
    void AutoSizeColumn(int column);
    void SubclassHeader();
    // Takes the list view's header once it has one, and shows the columns'
    // pictures and centred captions in it.
    void FindHeader();
    void DecorateHeaderItem(int at);
    void RestoreHeader();
    // TrackListRows.cpp
    Row* RowAt(int row);
    const Row* RowAt(int row) const;
    void SyncItemCount();
    void Renumber(int from);
    void ShowEmptyText(bool show);
    // listShown: as the list is about to be, while it is being shown or hidden.
    void ShowEmptyText(bool show, bool listShown);
    void PostSelChange();
    // What a row is sorted by, worked out once per sort.
    struct SortKey
    {
        size_t row = 0;
        bool hasNode = false;
        std::int64_t number = 0;
        std::string text; // the locale's case-blind sort key
    };

    // TrackListSort.cpp
    // False when the locale gives no sort key; the texts are compared then.
    bool MakeSortKeys(int column, bool numeric, std::vector<SortKey>& keys) const;
    int CompareRows(const Row& a, const Row& b, bool numeric, int column) const;
    void DrawDropMark(int index);
    // The arrow of the sort column in the header, or no arrow at all.
    void ShowSortMark(bool shown);
    void FillUnfilledRows();
    // TrackListEdit.cpp
    bool IsTextEditable(int column) const;
    int NextEditableColumn(int column) const;
    int PreviousEditableColumn(int column) const;
    void ScrollColumnIntoView(int column);
    // Cell texts without inserting a row.
    bool SetCell(int row, int column, const char* text);
    bool HasCursorColumn() const;
    void SetMarker(int row, const char* text);
    HWND FindDialogOwner() const;

    int m_kind = LIST_NONE;
    CTrackListEditTarget m_editTarget{*this};
    CDragDropLink m_drop;
    std::unique_ptr<CLibraryNode> m_shownNode;
    CPage* m_ownerPage = nullptr;
    CMainFrame* m_editFrame = nullptr;
    bool m_selectionEnabled = false;
    HWND m_header = nullptr;
    WNDPROC m_headerProc = nullptr;
    std::vector<std::unique_ptr<CListColumn>> m_columns;
    std::vector<Row> m_rows;
    UniqueImageList m_smallImages;
    // Copies of the columns' header pictures as the header shows them.
    std::vector<UniqueBitmap> m_headerPictures;
    int m_rowHeight = 16;
    HFONT m_listFont = nullptr;
    COLORREF m_back = GetSysColor(COLOR_WINDOW);
    COLORREF m_disabledBack = GetSysColor(COLOR_WINDOW);
    COLORREF m_text = GetSysColor(COLOR_WINDOWTEXT);
    COLORREF m_disabledText = GetSysColor(COLOR_GRAYTEXT);
    const char* m_emptyText = nullptr;
    std::unique_ptr<CEmptyListText> m_emptyControl;
    int m_cursorRow = -1;
    int m_hoverRow = -1;
    int m_anchorRow = -1;
    POINT m_dragStart = {-1, -1};
    int m_hoverCellRow = -1;
    int m_hoverCellColumn = -1;
    int m_capturedRow = -1;
    int m_capturedColumn = -1;
    bool m_pendingDeselect = false;
    bool m_dragging = false;
    bool m_editing = false;
    int m_pendingEditRow = -1;
    int m_pendingEditColumn = -1;
    HWND m_editor = nullptr;
    int m_dropMark = -1;
    int m_fillingRow = -1; // the row its owner is filling now
    int m_sortColumn = -1;
    int m_sortDirection = 1;
    bool m_firstSort = true;
    friend class CSortProgress;
};
