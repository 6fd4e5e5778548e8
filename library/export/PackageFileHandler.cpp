/*
 * Turns the callbacks of a package run into library tracks and a playlist. For each track, OnTrack
 * first settles the playlist, then adds or finds the track, and finally puts it in the playlist
 * or, without one, plays it. The members m_playlist, m_playlistName, m_created and m_replaced
 * carry the state from one track to the next, and Import clears them before the manager runs.
 */
#include "library/export/PackageFileHandler.h"

#include "common/Unknown.h"
#include "library/ILibraryHost.h"
#include "library/db/MusicDatabase.h"
#include "library/export/PlaylistPackage.h"
#include "library/import/HandlerTable.h"
#include "library/import/ImportContext.h"
#include "library/import/ImportErrors.h"
#include "library/import/ImportHost.h"
#include "library/import/ImportPaths.h"
#include "library/import/NewTrackRecord.h"
#include "library/import/PlayImported.h"

#include <limits>

namespace {

constexpr char kDescription[] = "Vell Media Package Files";
constexpr std::size_t kNameWidth = 80;
constexpr std::uint32_t kMillisecondsPerSecond = 1000;

// Listening counts as playing here, whereas AddDownloadedTrack tests the playing bit alone.
bool Playing(DWORD state)
{
    return (state & (kPlayerStatePlayingBit | kPlayerStateListeningBit)) != 0;
}

} // namespace

CPackageFileHandler::CPackageFileHandler(const char* extension)
    : CFileTypeHandler(kDescription, extension && *extension ? extension : ".vqp", true),
      m_sink(*this)
{
    m_sink.AddRef(); // the handler's own reference
}

IUnknown* CPackageFileHandler::GetSink()
{
    m_sink.AddRef();
    return &m_sink;
}

IUnknown* GetPackageSink()
{
    return GetVqpPackageHandler().GetSink();
}

int CPackageFileHandler::Import(const char* path)
{
    // The handler serves many imports. Without this reset, a second package with the same playlist
    // name would count as a continuation of the first.
    m_playlist = -1;
    m_playlistName.clear();
    m_created = false;
    m_replaced = false;
    IImportHost& host = GetImportHost();
    IDownloadManager* manager = host.GetDownloadManager();
    CMusicDatabase* db = host.GetDatabase();
    if (!manager || !db || !path)
        return -1;
    // Every package goes to the ".vqp" handler's sink, whoever loaded the
    // manager and whatever it was given before.
    ComPtr<IUnknown> sink(GetPackageSink());
    manager->Init(sink.get());
    const HRESULT result = manager->ProcessPackage(path);

    // The package then names the library's playlist and files.
    if (m_playlist != -1 && m_created)
        ExportPlaylistPackage(*db, m_playlist, path);

    CImportContext context;
    // Either error gives -1, even if tracks were already added to a playlist.
    if (result == kPackageBadSignature) {
        context.ReportError(kErrPackageSignature, path);
        return -1;
    }
    if (result == kPackageErrDamaged) {
        context.ReportError(kErrImportUnknownType, path);
        return -1;
    }
    return m_playlist;
}

void CPackageFileHandler::UsePlaylist(CMusicDatabase& db, std::uint32_t listId,
                                      const std::string& name)
{
    if (name.empty()) {
        m_playlist = -1;
        m_playlistName.clear();
        return;
    }
    // The name is cut before it is compared, because the stored one is cut too. Uncut, a name of
    // 100 characters would never equal its stored 80, and each track would look like the start of
    // another package.
    const std::string cut = CutText(name, kNameWidth);
    // Tracks of one package go on to its playlist; a package of another
    // name does not add to the last one.
    if (m_playlist != -1 && cut == m_playlistName && db.PlaylistExists(m_playlist))
        return;
    m_playlistName = cut;
    int found = -1;
    if (!db.FindPlaylistByName(cut.c_str(), &found)) {
        m_playlist = db.AddPlaylist(cut.c_str(), false);
        m_created = m_playlist != -1;
        return;
    }
    // BuildPlaylistPackage writes the playlist's id as the list id. A package with list id 12 thus
    // replaces playlist 12 of the same name, while one with list id 7 adds to it. m_replaced keeps
    // a later track from deleting the playlist again.
    if (static_cast<std::uint32_t>(found) == listId && !m_replaced) {
        // A package exported from this library replaces its old playlist once.
        db.DeleteEntriesOfPlaylist(found);
        db.DeletePlaylist(found);
        m_playlist = db.AddPlaylist(cut.c_str(), false);
        m_created = m_playlist != -1;
        m_replaced = true;
        return;
    }
    m_playlist = found;
}

void CPackageFileHandler::AddToPlaylist(CMusicDatabase& db, int track)
{
    IImportHost& host = GetImportHost();
    // During playback the track is added without bringing the window forward or switching the
    // library's view.
    if (Playing(host.GetPlayerState())) {
        db.AddTrackToPlaylist(m_playlist, track, -1, true);
        return;
    }
    host.BringMainWindowToFront();
    db.AddTrackToPlaylist(m_playlist, track, -1, false);
    if (ILibraryHost* library = host.GetLibraryHost())
        library->ShowInLibrary(m_playlist, true);
    host.RefreshLibraryPage();
}

HRESULT CPackageFileHandler::OnTrack(std::uint32_t listId, const char* playlistName,
                                     const PackageTrack& track)
{
    IImportHost& host = GetImportHost();
    CMusicDatabase* db = host.GetDatabase();
    if (!db)
        return S_OK;
    UsePlaylist(*db, listId, playlistName ? playlistName : "");
    const int id = AddDownloadedTrack(track);
    // A track that cannot be added still yields S_OK, so the manager is not told of a failure
    // because of one track.
    if (id == -1)
        return S_OK;
    if (m_playlist != -1)
        AddToPlaylist(*db, id);
    else if (!Playing(host.GetPlayerState()))
        PlayTrackNow(id);
    return S_OK;
}

int CPackageFileHandler::AddDownloadedTrack(const PackageTrack& track)
{
    IImportHost& host = GetImportHost();
    CMusicDatabase* db = host.GetDatabase();
    std::string file;
    if (!db || !MakeFullPath(track.file.c_str(), file) || IsFolderPath(file))
        return -1;
    // The size is capped before the conversion, as a larger unsigned value would not fit the
    // signed type.
    std::int64_t size =
        track.size > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
            ? std::numeric_limits<std::int64_t>::max()
            : static_cast<std::int64_t>(track.size);
    // The size on disk, when it can be read, takes precedence over the one the package states.
    const std::int64_t actual = FileSizeOf(file);
    if (actual >= 0)
        size = actual;

    int existing = -1;
    if (db->FindTrackByFile(file.c_str(), &existing)) {
        // Only a file with the same path and size gets the package's texts, and only while the
        // player is not playing. The existing id is returned either way.
        const bool sameSize = GetTrackFileSize(*db, existing) == size;
        if (sameSize && !(host.GetPlayerState() & kPlayerStatePlayingBit)) {
            db->SetTrackField(TRACKS_TITLE, existing, track.title.c_str());
            db->SetTrackField(TRACKS_ARTIST, existing, track.artist.c_str());
            db->SetTrackField(TRACKS_ALBUMTITLE, existing, track.album.c_str());
            db->SetTrackField(TRACKS_GENRE, existing, track.genre.c_str());
        }
        return existing;
    }

    NewTrackValues values;
    values.file = file;
    values.title = track.title;
    values.artist = track.artist;
    values.album = track.album;
    values.genre = track.genre;
    values.extension = track.extension;
    values.fileSize = size;
    values.channels = std::to_string(track.channels);
    values.bitRate = track.bitRate;
    // Widened before multiplying: in 32 bits the product would overflow beyond 4294967 seconds.
    // 240 seconds become 240000.
    values.lengthMs = static_cast<std::int64_t>(track.durationSeconds) * kMillisecondsPerSecond;
    values.matchToCd = false;
    return AddWholeTrack(*db, values);
}
