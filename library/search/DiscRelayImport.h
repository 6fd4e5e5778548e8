// CDiscRelayImport: brings the library of DiscRelay, a sibling CD-ripping
// product, into this one. drconv.dll lists that library's titles and
// playlists; each title's file is copied into the user's folder and
// imported, and the playlists are rebuilt from the imported tracks.
//
// UI thread only (the import runs there).
#pragma once

#include "sdk/DiscRelay.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>

class CDiscRelayImport
{
public:
    CDiscRelayImport() = default;
    ~CDiscRelayImport();
    CDiscRelayImport(const CDiscRelayImport&) = delete;
    CDiscRelayImport& operator=(const CDiscRelayImport&) = delete;

    // Loads drconv.dll the first time and opens the library in sourceFolder.
    // Always 0; without the DLL nothing is called and nothing is found.
    HRESULT Load(const char* sourceFolder);
    void Unload();
    bool IsLoaded() const { return m_module != nullptr; }

    // The bytes of every title's file that can be opened.
    std::int64_t GetTotalSourceSize();
    int GetPlaylistCount();

    // Copies every title into targetFolder (a folder with its trailing
    // backslash) as "<file name>.xu", imports it, and rebuilds the playlists.
    // With deleteSources a title's source file is deleted once its own copy
    // is complete. progressBar, when given, steps once per title. 0.
    HRESULT ConvertTitles(bool deleteSources, const char* targetFolder, HWND progressBar);

    // The folder a DiscRelay import names as its target: folder followed by
    // "VellAudio files\".
    static std::string TargetFolderFor(const std::string& folder);

private:
    struct Title
    {
        std::string artist;
        std::string name;
        std::string file;
    };
    bool Bind();
    bool GetTitle(int index, Title& title);
    void ConvertTitle(int index, const Title& title, bool deleteSources,
                      const std::string& targetFolder);
    void RebuildPlaylists();

    HMODULE m_module = nullptr;
    init_dllFn m_init = nullptr;
    shutdown_dllFn m_shutdown = nullptr;
    No_TitlesFn m_titleCount = nullptr;
    Title_infoFn m_titleInfo = nullptr;
    No_PlayListsFn m_playlistCount = nullptr;
    PlayList_infoFn m_playlistInfo = nullptr;
    Title_indexFn m_titleIndex = nullptr;
    bool m_opened = false;
    // Where this run put each title, by its index.
    std::map<int, std::string> m_copies;
};
