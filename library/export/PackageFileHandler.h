// CPackageFileHandler: the import of ".vqp" and ".med" packages. The
// download manager reads the package and calls the handler's sink once per
// track; the sink adds the tracks and rebuilds the playlist.
//
// UI thread only, like every import.
#pragma once

#include "library/import/FileTypeHandler.h"
#include "sdk/DownloadManager.h"

#include <cstdint>
#include <string>

class CMusicDatabase;

// A track as a package describes it.
struct PackageTrack
{
    std::string title;
    std::string album;
    std::string artist;
    std::string genre;
    std::string extension;
    std::string file;
    std::string bitRate;
    std::uint32_t durationSeconds = 0;
    std::uint64_t size = 0;
    std::uint32_t channels = 0;
};

class CPackageFileHandler final : public CFileTypeHandler
{
public:
    explicit CPackageFileHandler(const char* extension = ".vqp");

    // The playlist id or -1.
    int Import(const char* path) override;
    // The track id of a package's track, added or found; -1 when it names a folder.
    int AddDownloadedTrack(const PackageTrack& track);
    // The sink, one reference added, for the download manager.
    IUnknown* GetSink();

    HRESULT OnTrack(std::uint32_t listId, const char* playlistName, const PackageTrack& track);

private:
    class CSink final : public IPackageSink
    {
    public:
        explicit CSink(CPackageFileHandler& owner) : m_owner(owner) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;
        HRESULT STDMETHODCALLTYPE OnTrack(DWORD listId, DWORD trackId, const char* playlistName,
                                          const char* title, const char* album, const char* artist,
                                          const char* genre, const char* extension,
                                          const char* filePath, const char* bitRate,
                                          DWORD durationSeconds, ULONGLONG size,
                                          DWORD channels) override;
        HRESULT STDMETHODCALLTYPE ImportFile(const char* path) override;
        HRESULT STDMETHODCALLTYPE RepairComponent(const char* request) override;

    private:
        CPackageFileHandler& m_owner;
        // The sink lives as long as its handler, that is for the whole run;
        // the count only tells how many hold it.
        LONG m_count = 1;
    };

    void UsePlaylist(CMusicDatabase& db, std::uint32_t listId, const std::string& name);
    void AddToPlaylist(CMusicDatabase& db, int track);

    CSink m_sink;
    int m_playlist = -1;
    std::string m_playlistName;
    bool m_replaced = false;
    bool m_created = false;
};

// The sink of the ".vqp" handler, which the download manager is to call for
// every package (one reference added).
IUnknown* GetPackageSink();
