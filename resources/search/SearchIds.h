// Ids of the Music Search page: its controls and the messages that the
// download manager sends its presentation window.
#pragma once

#define IDC_SEARCH_LOGO 1401
#define IDC_SEARCH_EDIT 1402
#define IDC_SEARCH_BUTTON 1403
#define IDC_SEARCH_UPDATE_NOW 1404

#define WM_MSEARCH_UPDATE_DONE 10035
#define WM_MSEARCH_UPDATE_STATUS 10036
