// Fetching and judging the version file.
#pragma once

#include "components/wkup3260/VersionFile.h"

#include <windows.h>

#include <atomic>
#include <string>

struct UpgradeCheck
{
    HRESULT result = S_FALSE; // S_FALSE up to date, kUpdateNewerVersion, or a failure
    VersionFile file;
    std::string reason;   // why it failed, in words
    bool offline = false; // the server could not be reached at all
};

// GETs the version file from address and compares it with current.
// stop, when set, ends the request early.
UpgradeCheck CheckVersion(const std::string& address, const VersionNumber& current,
                          const std::atomic<bool>* stop);
