// Ids of the test program's string table.
#pragma once

#define IDS_TEST_CD_ERROR 5118
#define IDS_TEST_LONG 100
#define IDS_TEST_MISSING 4242
