// The window messages between a track list, its columns, its parent and its
// owner page.
#pragma once

#include <windows.h>

// Posted to the list's parent after every selection change; no parameters.
inline constexpr UINT WM_TRACKLIST_SELCHANGE = WM_USER + 103;
// Sent to the list's parent before an unfilled row is drawn or compared;
// wParam the row, lParam the CLibraryNode*. The owner fills the cells and
// sets the node's row-filled flag.
inline constexpr UINT WM_TRACKLIST_FILL_ROW = WM_USER + 18;
// Sent to the owner page's window before an in-place edit starts; wParam
// the row, lParam the column; a nonzero answer allows it.
inline constexpr UINT WM_TRACKLIST_CAN_EDIT = WM_USER + 12;
// Posted to the list's parent after a column width changed; no parameters.
inline constexpr UINT WM_TRACKLIST_COLUMNS_CHANGED = WM_USER + 20;
// Sent to the sort progress dialog for each further percent of a sort.
inline constexpr UINT WM_TRACKLIST_SORT_PROGRESS = WM_USER + 21;
// Posted to the list's parent by the columns; wParam the CTrackList*'s
// window handle, lParam the row.
inline constexpr UINT WM_TRACKLIST_ACTIVATE = WM_USER + 104;
inline constexpr UINT WM_TRACKLIST_CHECK_TOGGLED = WM_USER + 100;
// The page's "play the cursor row" request, dropped from the queue when the
// cursor column ends a drag.
inline constexpr UINT WM_PAGE_PLAY_CURSOR = WM_USER + 101;
// The CD left the drive; ends a running in-place edit.
inline constexpr UINT WM_CD_REMOVED = 7813;
