// Turns a package description into a download job: what to fetch, from
// where, into which file, and whom to tell.
#pragma once

#include "components/zdwnmgr/DownloadJob.h"

#include <string>

struct DownloadSettings
{
    http::HttpProxy proxy;
    DownloadNotice status;
    DownloadNotice done;
};

// The largest file a download may bring.
inline constexpr size_t kMaxDownloadBytes = 16u << 20;

// S_OK with the job filled in; otherwise the error and, in failure, the
// status text that says why.
HRESULT PrepareDownload(const DownloadSettings& settings, const char* packagePath,
                        const char* folder, DownloadJob& job, std::string& failure);
