/*
 * Turns a track list's raw cell texts into readable times, sizes and record statuses, and gives
 * text columns their drawing, measuring and delayed in-place editing. Drawing and measuring both
 * go through Formatted, which calls the virtual FormatValue, so a value column replaces only the
 * text and its measured width follows. Time and size cells are parsed to a number first, and zero
 * or negative values show as empty text. Editing is spread over several calls: a press arms the
 * column, the release records a pending edit and starts a timer, and an activation forgets that
 * edit.
 */
#include "pages/list/ListColumn.h"

#include "pages/list/TrackList.h"

#include "app/App.h"
#include "common/BoundedCopy.h"
#include "mainwnd/DrawHelpers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerMinute = 60000;
constexpr std::int64_t kMsPerHour = 3600000;
constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kMinutesPerHour = 60;
constexpr std::int64_t kTenthMs = 100;
constexpr std::int64_t kShortClipSeconds = 9;

// Added before dividing so that bytes round to the nearest KB: 1535 gives 1 and 1536 gives 2.
constexpr std::int64_t kHalfKilobyte = 512;
constexpr std::int64_t kKilobyte = 1024;
constexpr std::int64_t kThousandKilobytes = 1024000;
constexpr std::int64_t kThousandMegabytes = 1048576000;
constexpr std::int64_t kMaxPlainKilobytes = 999;
constexpr std::int64_t kGroupedKilobyteLimit = 11; // thousands of KB shown as KB
constexpr std::int64_t kMaxPlainMegabytes = 999;
constexpr std::int64_t kThousand = 1000;

} // namespace

std::int64_t ParseCellNumber(const char* text)
{
    if (!text)
        return 0;
    // Reads the leading digits and stops at the first other character, so "12abc" gives 12. Values
    // out of range are clamped to the 64-bit limits.
    return std::strtoll(text, nullptr, 10);
}

void FormatTimeValue(std::int64_t value, char* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return;
    if (value <= 0) {
        buffer[0] = '\0';
        return;
    }
    const std::int64_t seconds = value / kMsPerSecond % kSecondsPerMinute;
    const std::int64_t minutes = value / kMsPerMinute;
    // Only clips whose whole seconds come to 9 or less show tenths: 9999 ms gives "0:09.9" and
    // 10000 ms gives "0:10". Minutes are not yet reduced by hours here, so 3725000 ms has 62
    // minutes and falls through to the last form as "1:02:05".
    if (minutes * kSecondsPerMinute + seconds <= kShortClipSeconds)
        std::snprintf(buffer, size, "%lld:%02lld.%01lld", static_cast<long long>(minutes),
                      static_cast<long long>(seconds),
                      static_cast<long long>(value % kMsPerSecond / kTenthMs));
    else if (minutes < kMinutesPerHour)
        std::snprintf(buffer, size, "%lld:%02lld", static_cast<long long>(minutes),
                      static_cast<long long>(seconds));
    else
        std::snprintf(
            buffer, size, "%lld:%02lld:%02lld", static_cast<long long>(value / kMsPerHour),
            static_cast<long long>(minutes % kMinutesPerHour), static_cast<long long>(seconds));
}

void FormatSizeValue(std::int64_t bytes, char* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return;
    if (bytes <= 0) {
        buffer[0] = '\0';
        return;
    }
    const std::int64_t kilobytes = (bytes + kHalfKilobyte) / kKilobyte;
    if (kilobytes <= kMaxPlainKilobytes) {
        std::snprintf(buffer, size, "%lldKB", static_cast<long long>(kilobytes));
        return;
    }
    // Equals the rounded KB divided by 1000, so it agrees with the remainder printed after the
    // comma: 1536000 bytes are 1500 KB and give "1,500KB". This form lasts up to "10,999KB"; 11000
    // KB already shows as "10MB".
    const std::int64_t thousands = (bytes + kHalfKilobyte) / kThousandKilobytes;
    if (thousands < kGroupedKilobyteLimit) {
        std::snprintf(buffer, size, "%lld,%03lldKB", static_cast<long long>(thousands),
                      static_cast<long long>(kilobytes % kThousand));
        return;
    }
    // Whole megabytes are cut, not rounded. Above 999 the comma groups thousands of MB, so
    // 1610612736 bytes give "1,536MB".
    const std::int64_t megabytes = kilobytes / kKilobyte;
    if (megabytes > kMaxPlainMegabytes)
        std::snprintf(buffer, size, "%lld,%03lldMB",
                      static_cast<long long>((bytes + kHalfKilobyte) / kThousandMegabytes),
                      static_cast<long long>(megabytes % kThousand));
    else
        std::snprintf(buffer, size, "%lldMB", static_cast<long long>(megabytes));
}

void FormatRecordStatus(int status, char* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return;
    const int code = status & kStatusCodeMask;
    // The shift is done unsigned so that a set top bit is not carried down as a sign; the number
    // stays within 0 to 65535. A status of 196711 is 3 * 65536 + 103 and reads "Recorded (3)".
    const int number = static_cast<int>(static_cast<unsigned>(status) >> kStatusNumberShift);
    switch (code) {
    case kStatusPending:
        CopyTextCut(buffer, size, "Pending");
        break;
    case kStatusRecorded:
        if (number <= 1)
            CopyTextCut(buffer, size, "Recorded");
        else
            std::snprintf(buffer, size, "Recorded (%d)", number);
        break;
    case kStatusRecording:
        std::snprintf(buffer, size, "%d%%", number);
        break;
    default:
        buffer[0] = '\0';
        break;
    }
}

// ----- CListColumn

CListColumn::CListColumn(const CColumnDesc& desc) : m_desc(desc) {}

int CListColumn::Measure(CVLDC&, const char*)
{
    return 0;
}

int CListColumn::GetIndent() const
{
    return 0;
}

void CListColumn::OnActivate(int row, int)
{
    CTrackList* list = GetList();
    if (!list)
        return;
    // Dropped first, so that a click which started the edit timer does not also open the editor
    // once the row is activated.
    list->ForgetPendingEdit();
    PostMessageA(list->GetParentHandle(), WM_TRACKLIST_ACTIVATE,
                 reinterpret_cast<WPARAM>(list->GetWindowHandle()), row);
}

COLORREF CListColumn::CellTextColor(DWORD rowFlags) const
{
    // kColumnRowColor has all bits set, which no RGB value has, so it can stand for "use the row's
    // colour".
    if (m_desc.textColor != kColumnRowColor)
        return m_desc.textColor;
    return m_desc.list ? m_desc.list->GetRowTextColor(rowFlags) : GetSysColor(COLOR_WINDOWTEXT);
}

COLORREF CListColumn::CellBackColor(DWORD rowFlags) const
{
    if (m_desc.backColor != kColumnRowColor)
        return m_desc.backColor;
    return m_desc.list ? m_desc.list->GetRowBackColor(rowFlags) : GetSysColor(COLOR_WINDOW);
}

// ----- CTextColumn

bool CTextColumn::FormatValue(const char* text, char* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return false;
    CopyTextCut(buffer, size, text ? text : "");
    return true;
}

void CTextColumn::Formatted(const char* text, char* buffer, std::size_t size)
{
    // Emptied first because FormatValue may refuse the buffer and leave it untouched; the callers
    // then draw or measure an empty string.
    buffer[0] = '\0';
    FormatValue(text, buffer, size);
}

void CTextColumn::DrawCell(CVLDC& dc, const RECT& rect, const char* text, DWORD rowFlags, int)
{
    char shown[kCellBuffer];
    Formatted(text, shown, sizeof shown);
    dc.SetTextFgColor(CellTextColor(rowFlags));
    dc.SetTextBgColor(CellBackColor(rowFlags));
    DrawCellText(dc, rect, shown, static_cast<UINT>(GetDesc().alignment));
}

int CTextColumn::Measure(CVLDC& dc, const char* text)
{
    char shown[kCellBuffer];
    Formatted(text, shown, sizeof shown);
    return dc.MeasureText(shown).cx + kTextMeasureExtra;
}

void CTextColumn::OnMouseDown(int row, int, int modifiers)
{
    CTrackList* list = GetList();
    const bool plain = !(modifiers & (kModifierCtrl | kModifierShift));
    // Arms only for an unmodified press on a row that has ROW_SELECTED at this moment. Assigning
    // the whole condition also clears an arming left from an earlier press.
    SetArmed(IsEditable() && plain && list && (list->GetRowFlags(row) & ROW_SELECTED));
}

void CTextColumn::OnMouseUp(int row, int column)
{
    if (!IsArmed())
        return;
    SetArmed(false);
    if (CTrackList* list = GetList()) {
        list->SetPendingEdit(row, column);
        // Waiting one double-click time leaves room for a second click, whose activation can
        // forget the edit before the timer runs out.
        list->StartTimer(kPendingEditTimer, GetDoubleClickTime());
    }
}

void CTextColumn::OnMouseEnter(int, int)
{
    // Crossing into or out of a cell between press and release disarms the column, so a drag does
    // not end in an edit.
    SetArmed(false);
}

void CTextColumn::OnMouseLeave(int, int)
{
    SetArmed(false);
}

// ----- The value columns.

void FormatTimeCell(const char* text, char* buffer, std::size_t size)
{
    FormatTimeValue(ParseCellNumber(text), buffer, size);
}

void FormatSizeCell(const char* text, char* buffer, std::size_t size)
{
    FormatSizeValue(ParseCellNumber(text), buffer, size);
}

void FormatBitrateCell(const char* text, char* buffer, std::size_t size)
{
    CApp::FormatBitrate(static_cast<long>(ParseCellNumber(text)), buffer, size);
}

void FormatFormatCell(const char* text, char* buffer, std::size_t size)
{
    // Keeps the result a valid string even if no name gets written. The buffer must not be null;
    // CValueColumn::FormatValue checks that before calling.
    buffer[0] = '\0';
    CApp::GetFormatName(text ? text : "", buffer, size);
}
