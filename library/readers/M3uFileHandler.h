// The M3U playlist reader: one entry per line, "#" lines are comments.
#pragma once

#include "library/import/FileTypeHandler.h"

class CM3uFileHandler final : public CFileTypeHandler
{
public:
    CM3uFileHandler() : CFileTypeHandler("M3U Files", ".m3u", true) {}
    int Import(const char* path) override;
};
