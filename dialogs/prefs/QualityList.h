// The quality list of the Encoding Options page and of the configuration
// wizard: an owner-drawn report list view (LVS_REPORT | LVS_OWNERDRAWFIXED
// | LVS_SINGLESEL | LVS_SHOWSELALWAYS) with one row per quality level and
// the columns Disk Space, Limit, Quality Level and, on the page, Bitrate.
// Each row's parameter is its level. UI thread.
#pragma once

#include <windows.h>

#include <string>

inline constexpr int kQualityColumnsWizard = 3;
inline constexpr int kQualityColumnsPage = 4;

void AddQualityListColumns(HWND list, int columnCount);
// Appends the row of a level of the format (its cells from the encoder's
// flavour and the free space at the music folder).
void AddQualityRow(HWND list, int format, int level, bool withBitrate);
// The level of a row; that of the selected row, kNoQualityLevel when none.
int QualityLevelOfRow(HWND list, int row);
int SelectedQualityLevel(HWND list);
// Selects and focuses the row of the level, when there is one.
void SelectQualityLevel(HWND list, int level);
// Replaces every row with the page's rows of the format (levels 1, 2, 4, 3
// for VellAudio, 1, 2, 3 for MP3) and selects the level.
void FillQualityList(HWND list, int format, int level);

// One owner-drawn row, drawn off screen and copied in one go.
void DrawQualityRow(const DRAWITEMSTRUCT& item, int columnCount);

// The cell texts, for the rows and the tests.
std::string StarsText(int stars);
// "96 kbit/s Stereo Music, VellAudio" -> "96 kbit/s Stereo"; a text without
// "Stereo" gets " Mono".
std::string BitrateText(const char* description);
