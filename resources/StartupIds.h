// Resource ids of start-up: the splash dialog (its picture is the artwork's
// IDB_SPLASH).
#pragma once

#define IDD_SPLASH 233
