// The package sink: the download manager's callbacks into the handler.
#include "library/export/PackageFileHandler.h"

#include "common/Unknown.h"
#include "library/import/ImportContext.h"
#include "library/import/ImportHost.h"

namespace {

// Lets null texts pass as empty ones, since building a std::string from a null pointer is
// undefined.
const char* Text(const char* text)
{
    return text ? text : "";
}

} // namespace

HRESULT CPackageFileHandler::CSink::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (GuidEquals(iid, IID_IUnknown) || GuidEquals(iid, IID_IPackageSink)) {
        // COM requires the reference to be counted before the pointer is handed out; the caller
        // releases it.
        AddRef();
        *out = static_cast<IPackageSink*>(this);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG CPackageFileHandler::CSink::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_count));
}

// Reaching 0 deletes nothing, because the sink is a member of its handler. The result is held at
// 0, as -1 would come out as 4294967295.
ULONG CPackageFileHandler::CSink::Release()
{
    const LONG count = InterlockedDecrement(&m_count);
    return static_cast<ULONG>(count > 0 ? count : 0);
}

HRESULT CPackageFileHandler::CSink::OnTrack(DWORD listId, DWORD /*trackId*/,
                                            const char* playlistName, const char* title,
                                            const char* album, const char* artist,
                                            const char* genre, const char* extension,
                                            const char* filePath, const char* bitRate,
                                            DWORD durationSeconds, ULONGLONG size, DWORD channels)
{
    // The texts are copied into the track's own strings, so it does not depend on the manager's
    // buffers.
    PackageTrack track;
    track.title = Text(title);
    track.album = Text(album);
    track.artist = Text(artist);
    track.genre = Text(genre);
    track.extension = Text(extension);
    track.file = Text(filePath);
    track.bitRate = Text(bitRate);
    track.durationSeconds = durationSeconds;
    track.size = size;
    track.channels = channels;
    return m_owner.OnTrack(listId, Text(playlistName), track);
}

HRESULT CPackageFileHandler::CSink::ImportFile(const char* path)
{
    if (!path || !*path)
        return E_FAIL;
    CImportContext context;
    // The outcome of the import is not passed back; S_OK only says that a path was given and the
    // import was run.
    context.ImportFile(path, nullptr, nullptr, true);
    return S_OK;
}

HRESULT CPackageFileHandler::CSink::RepairComponent(const char* /*request*/)
{
    // The request text is not read, so each request leads to the same download.
    return GetImportHost().DownloadMissingComponent() ? S_OK : E_FAIL;
}
