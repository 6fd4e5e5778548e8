// Resource ids of the dialog that lets the user pick one of several matches.
#pragma once

#define IDD_CHOOSE_MATCH 101
#define IDC_MATCH_PROMPT 1001
#define IDC_MATCH_LIST 1002
