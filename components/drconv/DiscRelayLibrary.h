// A DiscRelay library as this component reads it: the titles of
// "drxufdb.ini" and the playlists of "xuplists.ini" (README.md), found in
// the library's folder or any folder below it.
#pragma once

#include "components/drconv/ProfileFile.h"

#include <string>

class CDiscRelayLibrary
{
public:
    // False when no "drxufdb.ini" is found or read; a missing "xuplists.ini"
    // only means no playlists.
    bool Open(const std::string& folder);
    void Close();

    int TitleCount() const { return m_titleCount; }
    // False when there is no such title or it names no file; file is a full path.
    bool GetTitle(int index, std::string& artist, std::string& name, std::string& file) const;
    int PlaylistCount() const { return m_playlistCount; }
    std::string PlaylistName(int index) const;
    int PlaylistSize(int index) const;
    // -1 for none.
    int TitleAt(int playlist, int position) const;

private:
    CProfileFile m_titles;
    CProfileFile m_playlists;
    std::string m_titlesFolder;
    int m_titleCount = 0;
    int m_playlistCount = 0;
};

// The path of the first file of that name in folder or below it.
bool FindFileInFolder(const std::string& folder, const char* name, std::string& path);
