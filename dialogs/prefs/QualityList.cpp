/*
 * Fills, reads and draws the list of quality levels. A row is built from the figures of
 * QualityLevels and carries its level in the item's lParam, so selection works by level whatever
 * order the rows have. Drawing takes its text back from the list's cells, which makes the stored
 * strings the only link between AddQualityRow and DrawQualityRow. Building rows loads encoder
 * DLLs, while drawing does not touch them. Columns have to be added before rows, since a cell's
 * text can only be set in a column that exists.
 */
#include "dialogs/prefs/QualityList.h"

#include "app/App.h"
#include "dialogs/prefs/PageSupport.h"
#include "dialogs/prefs/QualityLevels.h"
#include "engine/encode/Encoder.h"
#include "kits/toolkit/DC.h"
#include "mainwnd/DrawHelpers.h"
#include "resources/dialogs/PrefsIds.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>

namespace {

struct Column
{
    UINT title;
    int width; // pixels
};

constexpr Column kColumns[kQualityColumnsPage] = {
    {IDS_QUALITY_DISK_SPACE, 95},
    {IDS_QUALITY_LIMIT, 60},
    {IDS_QUALITY_LEVEL, 95},
    {IDS_QUALITY_BITRATE, 105},
};
// Index into kColumns of the column drawn as a bar; it has to follow if the columns are
// rearranged.
constexpr int kStarsColumn = 2;

// Level 4 comes before level 3 so that the stars fall from row to row: 10, 9, 6, 4.
constexpr int kVellAudioOrder[] = {1, 2, 4, 3};
// Level 4 is left out because it has no MP3 flavour.
constexpr int kMp3Order[] = {1, 2, 3};
// The last row has no level: it shows 0 MB, 0 CDs and no stars.
constexpr int kOtherOrder[] = {1, 2, 3, kNoQualityLevel};

constexpr UINT kCellFlags = kCellLeft | kCellVCenter;
constexpr COLORREF kStarsColor = RGB(0, 0, 0x80);
// The stars' bar: inset into the cell, and as wide as four pixels a character.
constexpr int kBarLeftInset = 2;
constexpr int kBarVerticalInset = 3;
constexpr int kBarPixelsPerChar = 4;
constexpr int kFullBar = 100;
constexpr int kCellLength = 256;

void SetCell(HWND list, int row, int column, const std::string& text)
{
    LVITEMA item = {};
    item.iSubItem = column;
    // The structure's pointer is not const because reading uses it too; setting a text only reads
    // from it.
    item.pszText = const_cast<char*>(text.c_str());
    SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

std::string CellText(HWND list, int row, int column)
{
    // Longer cell texts are cut to 255 characters and the terminator.
    char text[kCellLength] = {};
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

std::string FlavorDescription(int format, int level)
{
    const LONG flavor = FlavorFromQualityLevel(format, level);
    const char* dll = GetEncoderDllName(format);
    if (flavor == kNoFlavor || !dll)
        return {};
    CEncoder encoder;
    // Remembered before Load, because loading replaces the encoder for other users as well; it is
    // loaded again below, even if this Load failed.
    const std::string previous = encoder.GetDllName();
    std::string description;
    if (SUCCEEDED(encoder.Load(dll))) {
        EACodecInfo info = {};
        // The length is bounded by the array, so a description that fills it without a terminator
        // is still read correctly.
        if (SUCCEEDED(encoder.GetCodecInfo(encoder.GetCodecID(), flavor, &info)))
            description.assign(info.description,
                               strnlen(info.description, sizeof info.description));
    }
    if (!previous.empty())
        encoder.Load(previous.c_str());
    return description;
}

uint64_t FreeMegabytes()
{
    // Without the program object the answer is 0, which the rows show as "0 CDs".
    if (!g_app)
        return 0;
    char folder[MAX_PATH] = {};
    g_app->GetDestAudioPath(folder, sizeof folder);
    return g_app->GetFreeDiskSpaceMB(folder);
}

} // namespace

std::string StarsText(int stars)
{
    std::string text;
    // Two characters a star, the last one followed by a space too; the width of the drawn bar
    // depends on this length.
    for (int i = 0; i < stars; ++i)
        text += "* ";
    return text;
}

std::string BitrateText(const char* description)
{
    std::string text = description ? description : "";
    // "128 Kbps Stereo Music" becomes "128 Kbps Stereo", while "64 Kbps Music", which names no
    // stereo, becomes "64 Kbps Mono".
    const size_t music = text.find(" Music");
    if (music != std::string::npos)
        text.erase(music);
    if (text.find("Stereo") == std::string::npos)
        text += " Mono";
    return text;
}

void AddQualityListColumns(HWND list, int columnCount)
{
    // A smaller columnCount gives the leading columns only, and a larger one stops at the end of
    // the table.
    for (int i = 0; i < columnCount && i < kQualityColumnsPage; ++i) {
        const std::string title = LoadText(kColumns[i].title);
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = const_cast<char*>(title.c_str());
        column.cx = kColumns[i].width;
        column.iSubItem = i;
        SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&column));
    }
}

void AddQualityRow(HWND list, int format, int level, bool withBitrate)
{
    const DWORD megabytes =
        MegabytesPerCd(GetQualityLevelKey1(format, level), GetQualityLevelKey2(format, level));
    char text[kCellLength] = {};
    std::snprintf(text, sizeof text, "%lu MB per CD", static_cast<unsigned long>(megabytes));

    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    // The current count as index appends the row at the end.
    item.iItem = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    item.pszText = text;
    // QualityLevelOfRow reads the level back from here, so the row's position carries no meaning.
    item.lParam = level;
    const int row =
        static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    if (row < 0)
        return;
    // The buffer can be reused, because the list view copied the first text on insertion.
    std::snprintf(text, sizeof text, "%lu CDs",
                  static_cast<unsigned long>(CdsThatFit(FreeMegabytes(), megabytes)));
    SetCell(list, row, 1, text);
    SetCell(list, row, kStarsColumn, StarsText(QualityLevelStars(level)));
    // The description costs another load of the encoder, so it is fetched only for lists that show
    // the bit rate.
    if (withBitrate)
        SetCell(list, row, 3, BitrateText(FlavorDescription(format, level).c_str()));
}

int QualityLevelOfRow(HWND list, int row)
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (row < 0 || !SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)))
        return kNoQualityLevel;
    return static_cast<int>(item.lParam);
}

int SelectedQualityLevel(HWND list)
{
    // Starting from -1 searches from the first row, so with several rows selected the topmost one
    // counts.
    const int row = static_cast<int>(
        SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    return row < 0 ? kNoQualityLevel : QualityLevelOfRow(list, row);
}

// Selects the first row with this level and scrolls it fully into view. If no row has it, the
// selection stays as it was.
void SelectQualityLevel(HWND list, int level)
{
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        if (QualityLevelOfRow(list, row) != level)
            continue;
        LVITEMA item = {};
        // Only the state bits named in the mask are changed.
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item));
        SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
        return;
    }
}

void FillQualityList(HWND list, int format, int level)
{
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    // Generic, because the order arrays differ in length and therefore in type.
    auto fill = [&](const auto& order) {
        for (int rowLevel : order)
            AddQualityRow(list, format, rowLevel, true);
    };
    if (format == kFormatVellAudio)
        fill(kVellAudioOrder);
    else if (format == kFormatMp3)
        fill(kMp3Order);
    else
        fill(kOtherOrder);
    // Has to come last, as the row must exist to be selected. Level 4 with MP3 finds no row, and
    // the emptied list is left without a selection.
    SelectQualityLevel(list, level);
}

// Paints the row into a memory bitmap and copies it over in one step, so the cleared background
// never shows as flicker. Coordinates in the bitmap start at 0,0, and the row's place on screen
// matters only for the final copy.
void DrawQualityRow(const DRAWITEMSTRUCT& item, int columnCount)
{
    const RECT& whole = item.rcItem;
    const int width = whole.right - whole.left;
    const int height = whole.bottom - whole.top;
    if (width <= 0 || height <= 0)
        return;
    HWND list = item.hwndItem;
    const int row = static_cast<int>(item.itemID);
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    const COLORREF fore = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);

    CVLMemoryDC memory(item.hDC, width, height);
    // The main window's font is preferred; the list's own serves when there is no main window or
    // it reports none.
    HWND frame = g_app ? g_app->GetMainWindowHandle() : nullptr;
    HFONT font = frame ? reinterpret_cast<HFONT>(SendMessageA(frame, WM_GETFONT, 0, 0)) : nullptr;
    if (!font)
        font = reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0));
    const HFONT oldFont = memory.SetFont(font);
    memory.FillSolid(RECT{0, 0, width, height}, back);
    memory.SetTextFgColor(fore);
    memory.SetTextBgColor(back);
    memory.SetBackgroundMode(TRANSPARENT);

    int left = 0;
    for (int column = 0; column < columnCount; ++column) {
        const int cellWidth = static_cast<int>(
            SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
        const RECT cell = {left, 0, left + cellWidth, height};
        const std::string text = CellText(list, row, column);
        if (column == kStarsColumn) {
            // The bar's length comes from the cell's text: 10 stars are 20 characters and give 80
            // pixels, 4 stars give 32.
            const RECT bar = {cell.left + kBarLeftInset, cell.top + kBarVerticalInset,
                              cell.left + kBarLeftInset +
                                  kBarPixelsPerChar * static_cast<int>(text.size()),
                              cell.bottom - kBarVerticalInset};
            // On a selected row the bar takes the highlight text colour, to stand out from the
            // highlight background.
            DrawProgressBar(memory, kFullBar, bar, selected ? fore : kStarsColor, back, back);
        } else {
            DrawCellText(memory, cell, text.c_str(), kCellFlags);
        }
        // Cells follow one another by the list's current widths, so columns the user has resized
        // still line up with the header.
        left += cellWidth;
    }
    // The earlier font goes back in before the memory DC is destroyed, so the borrowed font is no
    // longer selected there.
    memory.SetFont(oldFont);
    CVLDC target(item.hDC);
    memory.CopyTo(target, whole.left, whole.top);
}
