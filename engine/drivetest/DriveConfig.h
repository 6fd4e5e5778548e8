// The per-drive settings of "cdroms.cfg" in the application folder: one
// section per drive, named as the CD component names the drive. Read only.
#pragma once

#include <windows.h>

#include <string>

inline constexpr char kDriveConfigFile[] = "cdroms.cfg";

struct CDriveConfig
{
    char name[MAX_PATH] = {};
    LONG mode = 0;
    LONG speed = 20;
    BYTE generic = 1;
    BYTE override = 0;
};

// Reads the section of driveName from the file at path into config (when
// given). S_OK when the section has a mode; E_FAIL when it has none or the
// mode is empty. A mode word other than normal, sync and analog leaves
// config's mode as it was.
HRESULT ReadDriveConfigFile(const std::string& path, const char* driveName, CDriveConfig* config);

// The extract mode of a "mode" word (without regard to case), -1 for another word.
LONG ExtractModeOfWord(const char* word);
