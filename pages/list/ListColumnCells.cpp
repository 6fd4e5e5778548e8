// The columns that draw more than a text: the row picture with its text, the
// record status, and the picture columns (play cursor and check box). Each
// draws off-screen and copies the cell in one step, so it never flickers.
#include "pages/list/ListColumn.h"

#include "pages/list/TrackList.h"

#include "mainwnd/DrawHelpers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kTextRightMargin = 4;
// The percent cell: text 2 pixels from the right, a bar when 23 more fit.
constexpr int kStatusMargin = 2;
constexpr int kStatusBarRoom = 23;
constexpr COLORREF kBlack = RGB(0, 0, 0);

bool ListShowsSelection(const CTrackList* list)
{
    return list && list->IsActiveLook();
}

bool IsNameListKind(const CTrackList* list)
{
    return list && (list->GetKind() == LIST_PLAYLISTS || list->GetKind() == LIST_VALUES);
}

RECT LocalRect(const RECT& rect)
{
    // Moves the cell to the origin for the off-screen picture: (100,40)-(180,56) becomes
    // (0,0)-(80,16). Drawing uses these coordinates, and only the final CopyTo uses the real
    // position.
    return RECT{0, 0, rect.right - rect.left, rect.bottom - rect.top};
}

int ImageWidth(HIMAGELIST images)
{
    int width = 0;
    int height = 0;
    // A missing image list counts as width 0, so the text then starts at the left edge and
    // measuring adds nothing for it.
    if (!images || !ImageList_GetIconSize(images, &width, &height))
        return 0;
    return width;
}

int ImageHeight(HIMAGELIST images)
{
    int width = 0;
    int height = 0;
    if (!images || !ImageList_GetIconSize(images, &width, &height))
        return 0;
    return height;
}

} // namespace

// ----- CIconTextColumn

void CIconTextColumn::DrawCell(CVLDC& dc, const RECT& rect, const char* text, DWORD rowFlags,
                               int rowImage)
{
    const RECT local = LocalRect(rect);
    if (local.right <= 0 || local.bottom <= 0)
        return;
    CVLMemoryDC picture(dc, local.right, local.bottom);
    CTrackList* list = GetList();
    const bool nameList = IsNameListKind(list);
    // In the lists of names only the text shows the selection.
    const DWORD backFlags = nameList ? (rowFlags & ~ROW_SELECTED) : rowFlags;
    // The background uses backFlags, while the text further down uses the full rowFlags. That
    // difference keeps the selection off the rest of the cell in a list of names.
    picture.FillSolid(local, CellBackColor(backFlags));

    HIMAGELIST images = GetDesc().images;
    const int imageWidth = ImageWidth(images);
    const bool highlighted = (rowFlags & ROW_SELECTED) && ListShowsSelection(list);
    // A negative rowImage means no picture, yet the text keeps its indent so that rows stay
    // aligned.
    if (images && rowImage >= 0) {
        const int y = (local.bottom - ImageHeight(images)) / 2;
        const UINT style = ILD_TRANSPARENT | (highlighted ? ILD_BLEND50 : 0);
        ImageList_Draw(images, rowImage, picture.GetHDC(), 0, y, style);
    }

    char shown[kCellBuffer];
    Formatted(text, shown, sizeof shown);
    // With 16-pixel images in a cell 120 wide, the text gets 16 to 116. A cell too narrow for that
    // skips the text but is still copied with its background and picture.
    RECT textRect = {imageWidth, 0, local.right - kTextRightMargin, local.bottom};
    if (textRect.right > textRect.left) {
        HFONT old =
            picture.SetFont(reinterpret_cast<HFONT>(GetCurrentObject(dc.GetHDC(), OBJ_FONT)));
        COLORREF textColor = CellTextColor(rowFlags);
        COLORREF textBack = CellBackColor(rowFlags);
        if (nameList) {
            // Only the text itself carries the selection and the focus.
            const LONG width = picture.MeasureText(shown).cx + kTextMeasureExtra;
            // Shrinks the box to the text, but never past the cell: 40 pixels of text starting at
            // 16 end at 66, or at the cell's margin if that comes first.
            textRect.right = std::min(textRect.right, textRect.left + width);
            // A column with a text colour of its own keeps it even when highlighted.
            if (highlighted && GetDesc().textColor == kColumnRowColor) {
                textColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
                textBack = GetSysColor(COLOR_HIGHLIGHT);
            }
        }
        picture.SetTextFgColor(textColor);
        picture.SetTextBgColor(textBack);
        DrawCellText(picture, textRect, shown, static_cast<UINT>(GetDesc().alignment));
        // Drawn after the text so that the text background cannot cover it.
        if (nameList && (rowFlags & ROW_FOCUS) && ListShowsSelection(list))
            picture.DrawFocus(textRect);
        picture.SetFont(old);
    }
    picture.CopyTo(dc, rect.left, rect.top);
}

int CIconTextColumn::Measure(CVLDC& dc, const char* text)
{
    char shown[kCellBuffer];
    Formatted(text, shown, sizeof shown);
    // The extra 10 pixels also cover the right margin of 4 that DrawCell takes off: a 16-pixel
    // picture and 40 pixels of text measure 66, and the text box then runs from 16 to 62.
    return dc.MeasureText(shown).cx + ImageWidth(GetDesc().images) + kTextMeasureExtra;
}

int CIconTextColumn::GetIndent() const
{
    // Must stay equal to the left edge of the text box in DrawCell.
    return ImageWidth(GetDesc().images);
}

// ----- CStatusColumn

bool CStatusColumn::FormatValue(const char* text, char* buffer, std::size_t size)
{
    // The minimum of 15 holds "Recorded (999)" with its terminating null.
    if (!buffer || size < kMinBuffer)
        return false;
    FormatRecordStatus(static_cast<int>(ParseCellNumber(text)), buffer, size);
    return true;
}

// Splits the status into code and number and draws by code: a coloured text, or a right-aligned
// percentage with a bar to its left. Any other code leaves just the background.
void CStatusColumn::DrawCell(CVLDC& dc, const RECT& rect, const char* text, DWORD rowFlags, int)
{
    const RECT local = LocalRect(rect);
    if (local.right <= 0 || local.bottom <= 0)
        return;
    CVLMemoryDC picture(dc, local.right, local.bottom);
    const COLORREF back = CellBackColor(rowFlags);
    picture.FillSolid(local, back);
    const int status = static_cast<int>(ParseCellNumber(text));
    const int code = status & kStatusCodeMask;
    char shown[kCellBuffer] = {};
    FormatRecordStatus(status, shown, sizeof shown);
    HFONT old = picture.SetFont(reinterpret_cast<HFONT>(GetCurrentObject(dc.GetHDC(), OBJ_FONT)));
    CTrackList* list = GetList();
    const bool selected = (rowFlags & ROW_SELECTED) != 0;
    const bool activeSelection = selected && ListShowsSelection(list);
    picture.SetTextBgColor(back);
    if (code == kStatusPending || code == kStatusRecorded) {
        COLORREF color = code == kStatusPending ? kPendingColor : kRecordedColor;
        // The green or red text gives way to the row's colour only while the list shows an active
        // selection; an inactive selection keeps the status colour.
        if (activeSelection)
            color = CellTextColor(rowFlags);
        picture.SetTextFgColor(color);
        DrawCellText(picture, local, shown, static_cast<UINT>(GetDesc().alignment));
    } else if (code == kStatusRecording) {
        const int percent = static_cast<int>(static_cast<unsigned>(status) >> kStatusNumberShift);
        const int textWidth = picture.MeasureText(shown).cx;
        // Tests the plain selected flag, unlike the bar below, so on an inactive selection the
        // text takes the row's colour while the bar keeps its own colours.
        picture.SetTextFgColor(selected ? CellTextColor(rowFlags) : kBlack);
        RECT textRect = {local.right - kStatusMargin - textWidth, local.top, local.right,
                         local.bottom};
        // When the text is wider than the cell it starts at the left edge, so the leading digits
        // stay visible and the end is cut.
        if (textRect.left < 0)
            textRect.left = 0;
        // Draws with a copy, so that textRect keeps the left edge from which the bar is placed.
        RECT drawn = textRect;
        picture.DrawTextIn(shown, drawn, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        // Guarantees a bar at least 17 pixels wide, since 23 less three margins of 2 remains. In a
        // cell 80 wide with 24 pixels of text, the text starts at 54 and the bar runs from 2 to
        // 52.
        if (local.right >= textWidth + kStatusBarRoom) {
            RECT bar = {kStatusMargin, kStatusMargin, textRect.left - kStatusMargin,
                        local.bottom - kStatusMargin};
            if (activeSelection)
                DrawProgressBar(picture, percent, bar, CellTextColor(rowFlags), back, back);
            else
                DrawProgressBar(picture, percent, bar, kBarOnColor, kBarOffColor, back);
        }
    }
    picture.SetFont(old);
    picture.CopyTo(dc, rect.left, rect.top);
}

int CStatusColumn::Measure(CVLDC& dc, const char* text)
{
    char shown[kCellBuffer] = {};
    FormatRecordStatus(static_cast<int>(ParseCellNumber(text)), shown, sizeof shown);
    return dc.MeasureText(shown).cx + kTextMeasureExtra;
}

// The status cannot be changed with the mouse, so the mouse calls do nothing.
void CStatusColumn::OnMouseDown(int, int, int) {}
void CStatusColumn::OnMouseUp(int, int) {}
void CStatusColumn::OnMouseEnter(int, int) {}
void CStatusColumn::OnMouseLeave(int, int) {}

// ----- CImageColumn

bool CImageColumn::FormatValue(const char*, char*, std::size_t)
{
    // Reports success without writing, because a picture cell has no text; a caller must not
    // expect a string in the buffer.
    return true;
}

void CImageColumn::DrawCell(CVLDC& dc, const RECT& rect, const char* text, DWORD rowFlags, int)
{
    const RECT local = LocalRect(rect);
    if (local.right <= 0 || local.bottom <= 0)
        return;
    CVLMemoryDC picture(dc, local.right, local.bottom);
    picture.FillSolid(local, CellBackColor(rowFlags));
    HIMAGELIST images = GetDesc().images;
    // An empty cell draws no picture, whereas the text "0" draws picture 0.
    if (images && text && *text) {
        int index = static_cast<int>(ParseCellNumber(text));
        if (rowFlags & ROW_DISABLED)
            ++index;
        // Checked after the step to the disabled form, since that step may pass the end of the
        // image list.
        if (index >= 0 && index < ImageList_GetImageCount(images)) {
            const int x = (local.right - ImageWidth(images)) / 2;
            const int y = (local.bottom - ImageHeight(images)) / 2;
            ImageList_Draw(images, index, picture.GetHDC(), x, y, ILD_TRANSPARENT);
        }
    }
    picture.CopyTo(dc, rect.left, rect.top);
}

int CImageColumn::Measure(CVLDC&, const char*)
{
    return 0;
}

// ----- CCursorColumn

void CCursorColumn::OnMouseDown(int row, int column, int)
{
    CTrackList* list = GetList();
    if (!list)
        return;
    // Read before the cursor moves. The captured row is where the cursor stood, not the row
    // pressed: with the cursor on 5, a press on 8 captures row 5, and dragging out of the column
    // returns the cursor there. Without an earlier cursor row the pressed row is captured.
    const int previous = list->GetCursorRow(false);
    list->SetCursorRow(row, false);
    list->SetFocusRow(row);
    list->CaptureCell(previous >= 0 ? previous : row, column);
    SetArmed(true);
}

void CCursorColumn::OnMouseEnter(int row, int column)
{
    CTrackList* list = GetList();
    if (!list)
        return;
    int capturedRow = -1;
    int capturedColumn = -1;
    // During a drag from this column the cursor follows the pointer. Without such a capture only
    // the call with true is made, and the row that already holds the cursor is left alone.
    if (list->GetCapturedCell(&capturedRow, &capturedColumn) && capturedColumn == column) {
        list->SetCursorRow(row, false);
        return;
    }
    if (row != list->GetCursorRow(false))
        list->SetCursorRow(row, true);
}

void CCursorColumn::OnMouseLeave(int, int column)
{
    CTrackList* list = GetList();
    if (!list)
        return;
    int capturedRow = -1;
    int capturedColumn = -1;
    // While captured, leaving any row puts the cursor back on the captured row; entering another
    // row of the column moves it on again.
    if (list->GetCapturedCell(&capturedRow, &capturedColumn) && capturedColumn == column)
        list->SetCursorRow(capturedRow, false);
    else
        list->SetCursorRow(-1, true);
}

void CCursorColumn::OnMouseUp(int, int)
{
    CTrackList* list = GetList();
    if (!list)
        return;
    MSG dropped;
    // Empties the thread's queue of waiting cursor messages before the activation is posted, so
    // that they are not handled ahead of it.
    while (PeekMessageA(&dropped, nullptr, WM_PAGE_PLAY_CURSOR, WM_PAGE_PLAY_CURSOR, PM_REMOVE)) {
    }
    // The range runs from button down through button up to double-click, so clicks queued behind
    // this release cannot start another press or activation.
    while (PeekMessageA(&dropped, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, PM_REMOVE)) {
    }
    SetFocus(nullptr);
    list->ReleaseCell();
    list->ForgetPendingEdit();
    // Posts only if the press was made here and is still armed. A release that follows OnActivate
    // finds the column disarmed and does not activate a second time.
    if (IsArmed()) {
        // The row the cursor stands on now: where the drag ended, or where
        // it started when the pointer left the list.
        const int row = list->GetCursorRow(false);
        if (row >= 0)
            PostMessageA(list->GetParentHandle(), WM_TRACKLIST_ACTIVATE,
                         reinterpret_cast<WPARAM>(list->GetWindowHandle()), row);
    }
    SetArmed(false);
}

void CCursorColumn::OnActivate(int row, int column)
{
    // Must precede the release that ends a double-click, or OnMouseUp would post its own
    // activation as well.
    SetArmed(false);
    CImageColumn::OnActivate(row, column);
}

// ----- CCheckBoxColumn

namespace {

// Maps 0 and 4 to 4, and other values to 6. A value already pressed maps to itself, so repeated
// calls are harmless.
int PressedPicture(int value)
{
    return value == kCheckCellClear || value == kCheckCellPressedClear ? kCheckCellPressedClear
                                                                       : kCheckCellPressedChecked;
}

int ReleasedPicture(int value)
{
    return value == kCheckCellPressedClear || value == kCheckCellClear ? kCheckCellClear
                                                                       : kCheckCellChecked;
}

// Needs a non-null list; both callers test it first.
bool IsCapturedCell(CTrackList* list, int row, int column)
{
    int capturedRow = -1;
    int capturedColumn = -1;
    return list->GetCapturedCell(&capturedRow, &capturedColumn) && capturedRow == row &&
           capturedColumn == column;
}

} // namespace

void CCheckBoxColumn::OnMouseDown(int row, int column, int)
{
    CTrackList* list = GetList();
    if (!list)
        return;
    list->CaptureCell(row, column);
    // Changes only the look, for example 2 to 6. Whether the box toggles is decided on release.
    list->SetCellInt(row, column, PressedPicture(list->GetCellInt(row, column)));
}

void CCheckBoxColumn::OnMouseEnter(int row, int column)
{
    CTrackList* list = GetList();
    if (list && IsCapturedCell(list, row, column))
        list->SetCellInt(row, column, PressedPicture(list->GetCellInt(row, column)));
}

void CCheckBoxColumn::OnMouseLeave(int row, int column)
{
    CTrackList* list = GetList();
    // Going back to the released picture also cancels the toggle: OnMouseUp acts only on 4 and 6,
    // so a box that has returned to 0 or 2 stays as it was. Entering the captured cell again
    // restores the pressed form.
    if (list && IsCapturedCell(list, row, column))
        list->SetCellInt(row, column, ReleasedPicture(list->GetCellInt(row, column)));
}

void CCheckBoxColumn::OnMouseUp(int row, int column)
{
    CTrackList* list = GetList();
    if (!list)
        return;
    list->ReleaseCell();
    // The pressed picture carries the old state, so the new one is its opposite: 4 becomes 2 and 6
    // becomes 0.
    const int before = list->GetCellInt(row, column);
    int after = before;
    if (before == kCheckCellPressedClear)
        after = kCheckCellChecked;
    else if (before == kCheckCellPressedChecked)
        after = kCheckCellClear;
    // A column that is not editable still toggles on screen but skips the commit.
    if (after != before && IsEditable()) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", after);
        // The owner may refuse: the box then shows what it showed before.
        if (!list->CommitCellEdit(row, column, text))
            after = ReleasedPicture(before);
    }
    // Posted whether or not the value changed, so the receiver has to read the cell. Being posted
    // rather than sent, it waits in the queue while the final picture is stored below.
    PostMessageA(list->GetParentHandle(), WM_TRACKLIST_CHECK_TOGGLED,
                 reinterpret_cast<WPARAM>(list->GetWindowHandle()), row);
    list->SetCellInt(row, column, after);
}
