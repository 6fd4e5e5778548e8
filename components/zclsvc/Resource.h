// Resources of the client service.
#pragma once

#define IDD_FILE_TYPES 100
#define IDC_TYPES_PROMPT 101
// One check box per file type, in the order of GetFileTypes().
#define IDC_TYPE_FIRST 110
#define IDC_TYPE_COUNT 4
