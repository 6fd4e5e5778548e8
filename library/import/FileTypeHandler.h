// CFileTypeHandler: the import of one file extension. The handler table
// (HandlerTable.h) picks one per path; a media handler makes a track, a
// playlist handler a playlist.
#pragma once

#include "sdk/Playback.h"

class CFileTypeHandler
{
public:
    static constexpr int kDescriptionSize = 64;
    static constexpr int kExtensionSize = 16;

    // extension with its dot.
    CFileTypeHandler(const char* description, const char* extension, bool playlist);
    virtual ~CFileTypeHandler() = default;
    CFileTypeHandler(const CFileTypeHandler&) = delete;
    CFileTypeHandler& operator=(const CFileTypeHandler&) = delete;

    // A track id, a playlist id or -1. The default adds the file as a track,
    // its information from the playback component alone.
    virtual int Import(const char* path);

    // Whether path's extension is the handler's, ignoring case.
    bool MatchesExtension(const char* path) const;
    bool IsPlaylist() const { return m_playlist; }
    const char* GetDescription() const { return m_description; }
    const char* GetExtension() const { return m_extension; }
    // The information of the last file the handler imported.
    const MediaInfo& GetMediaInfo() const { return m_info; }

protected:
    char m_description[kDescriptionSize] = {};
    char m_extension[kExtensionSize] = {};
    MediaInfo m_info = {};
    bool m_playlist = false;
};

// The handlers without a reader of their own.
class CVellMediaFileHandler final : public CFileTypeHandler
{
public:
    CVellMediaFileHandler() : CFileTypeHandler("VellMedia Files", ".vq", false) {}
};

class CVellAudioFileHandler final : public CFileTypeHandler
{
public:
    CVellAudioFileHandler() : CFileTypeHandler("Vell Audio Files", ".xu", false) {}
};

class CWaveFileHandler final : public CFileTypeHandler
{
public:
    CWaveFileHandler() : CFileTypeHandler("Wave Files", ".wav", false) {}
};
