// The PLS playlist reader: section "playlist", "NumberOfEntries" and the
// keys File1, File2 ...
#pragma once

#include "library/import/FileTypeHandler.h"

class CPlsFileHandler final : public CFileTypeHandler
{
public:
    CPlsFileHandler() : CFileTypeHandler("PLS Files", ".pls", true) {}
    int Import(const char* path) override;
};
