// Resource and command ids of the track lists.
#pragma once

// Context-menu commands.
#define ID_LIST_MOVE_UP 167
#define ID_LIST_MOVE_DOWN 170
#define ID_LIST_MOVE_FILE 40066

// The progress dialog of a large sort.
#define IDD_SORT_PROGRESS 602
#define IDC_SORT_TEXT 1430
#define IDC_SORT_PROGRESS 1431
