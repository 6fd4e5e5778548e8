// The MP3 handler: title, artist, album, comment and genre from the file's
// ID3v1 tag, the rest from the playback component.
#pragma once

#include "library/import/FileTypeHandler.h"

class CMp3FileHandler final : public CFileTypeHandler
{
public:
    CMp3FileHandler() : CFileTypeHandler("MP3 Files", ".mp3", false) {}
    int Import(const char* path) override;
};
