// Adding one media file to the library as a track.
#include "library/import/ImportContext.h"

#include "common/ComResult.h"
#include "library/ILibraryHost.h"
#include "library/db/MusicDatabase.h"
#include "library/import/ImportErrors.h"
#include "library/import/ImportHost.h"
#include "library/import/ImportPaths.h"
#include "library/import/ImportProgressState.h"
#include "library/import/MediaInfoPrefetch.h"
#include "library/import/NewTrackRecord.h"
#include "library/import/Shortcuts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Characters that the program's own file names never hold; a file named
// with one of them is not taken into the library.
constexpr char kRefusedNameCharacters[] = "?<>*\\/:|\"+#";
constexpr char kImportErrorCaption[] = "Import Error";
constexpr char kStopForRepairText[] =
    "In order to proceed with this import, Playback will be stopped.";
constexpr char kStopForRepairCaption[] = "Import";
constexpr int kFieldBuffer = 64;

ILibraryHost* Library()
{
    return GetImportHost().GetLibraryHost();
}

bool HasRefusedName(const std::string& path)
{
    // Looks at the name without folder or extension, so a "+" in a folder's name does not refuse
    // the files inside it.
    return ContainsAnyOf(FileTitleOf(path), kRefusedNameCharacters);
}

void ShowRefusedName(const std::string& path)
{
    const std::string text = "Cantaro could not import the file \"" + FileNameOf(path) +
                             "\" because it contains a \"+\" or \"#\":\n\n";
    if (ILibraryHost* host = Library())
        host->ShowMessage(text.c_str(), kImportErrorCaption, MB_OK | MB_ICONWARNING);
}

// The title text may hold "album/title/genre".
void SplitTitle(const std::string& text, NewTrackValues& values)
{
    // Without a slash only the title is set, and the album and genre keep what ValuesFor took from
    // the tag.
    if (text.find('/') == std::string::npos) {
        values.title = text;
        return;
    }
    // "A/B/C" gives album A, title B and genre C. "A/B" stops after the title and leaves the genre
    // as it was; in "A/B/C/D" the D is dropped.
    std::string* parts[] = {&values.album, &values.title, &values.genre};
    std::size_t start = 0;
    for (std::string* part : parts) {
        const std::size_t slash = text.find('/', start);
        *part = text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
}

NewTrackValues ValuesFor(const std::string& path, const MediaInfo& info, const MediaInfo* tag,
                         std::int64_t size)
{
    NewTrackValues values;
    values.file = path;
    if (tag) {
        values.album = tag->album;
        values.title = tag->title;
        values.genre = tag->genre;
        values.hasNotes = true;
        values.notes = tag->comment;
    }
    // Runs after the tag's values are in place, so the parts found here replace them. When the
    // player reports no title, the file's name without its extension stands in.
    SplitTitle(info.title[0] ? std::string(info.title) : FileTitleOf(path), values);
    values.artist = info.artist;
    values.extension = ExtensionOf(path);
    // FileSizeOf answers -1 for a file it cannot measure, which is stored as 0.
    values.fileSize = size < 0 ? 0 : size;
    char number[kFieldBuffer];
    std::snprintf(number, sizeof number, "%ld", static_cast<long>(info.channels));
    values.channels = number;
    std::snprintf(number, sizeof number, "%ld", static_cast<long>(info.bitRate));
    values.bitRate = number;
    values.lengthMs = info.lengthMs < 0 ? 0 : info.lengthMs;
    return values;
}

} // namespace

// Stops playback before the repair, telling the user first when there is a library host to show
// the message. The box has only an OK button, so it announces the stop and does not ask for
// consent.
bool CImportContext::RepairPlayer(const std::string& path)
{
    IImportHost& host = GetImportHost();
    if (host.IsPlaying()) {
        if (ILibraryHost* library = Library())
            library->ShowMessage(kStopForRepairText, kStopForRepairCaption, MB_OK);
        host.StopPlayback();
    }
    return host.RepairPlaybackComponent(path.c_str());
}

// Makes at most two passes. When the first ends in a missing component and the repair succeeds,
// the second reads the file again; if the component is still missing then, the file is reported as
// an unknown type.
bool CImportContext::ReadMediaInfo(const std::string& path, MediaInfo& info)
{
    // One repair per file: a second missing component is an error.
    for (bool repaired = false;; repaired = true) {
        // Cleared on each pass, so nothing from a failed first read is left in the result of the
        // second.
        std::memset(&info, 0, sizeof info);
        HRESULT detail = S_OK;
        HRESULT result = E_FAIL;
        // The result read ahead is used only on the first pass. After a repair the file has to be
        // read anew, since the earlier answer came from before it.
        if (repaired || !GetMediaInfoPrefetch().Take(path, info, result, detail))
            result = GetImportHost().ReadMediaInfo(path.c_str(), &info, &detail);
        if (result == S_OK)
            return true;
        // These two outcomes fail without a report, whatever the reporting flag says.
        if (detail == S_OK || detail == kPlayErrFileNotFound)
            return false;
        if (detail == kPlayErrAudioDevice) {
            ReportError(kErrImportAudioBusy, path);
            return false;
        }
        const bool missingPart = detail == kPlayErrComponentMissing || detail == kErrNotReady;
        if (!missingPart || repaired) {
            ReportError(kErrImportUnknownType, path);
            return false;
        }
        // Repairing asks the user, so only an import that may speak does so.
        if (!m_reportErrors)
            return false;
        if (!RepairPlayer(path)) {
            ReportError(kErrImportUnknownType, path);
            return false;
        }
    }
}

bool CImportContext::ReadFileInfo(const std::string& path, MediaInfo& info)
{
    // Tested before counting, so files that arrive after a stop do not move the progress. Files
    // refused below for their name or a ".txt" extension are counted.
    if (importstate::ShouldStop())
        return false;
    importstate::CountFile();
    if (HasRefusedName(path)) {
        ShowRefusedName(path);
        return false;
    }
    if (HasExtension(path, ".txt"))
        return false;
    return ReadMediaInfo(path, info);
}

// Turns a path into a track id: full path, shortcut, look-up of a known file, media information,
// new track. Each step works on the path the one before it settled, and a failure gives -1.
int CImportContext::AddMediaFile(const char* path, MediaInfo* record, bool tagData)
{
    std::string file;
    if (!m_db || !MakeFullPath(path, file)) {
        // A null or empty path and a context without a database fail quietly; other paths that
        // MakeFullPath refuses are reported.
        if (m_db && path && *path)
            ReportError(kErrImportPathTooLong, path);
        return -1;
    }
    if (HasExtension(file, ".lnk")) {
        std::string target;
        if (!ResolveShortcutTarget(file.c_str(), target)) {
            ReportError(kErrShortcutTargetMissing, file);
            return -1;
        }
        // The target replaces the shortcut from here on, so the look-up, the size and the new
        // track all refer to the file it points to.
        if (!MakeFullPath(target.c_str(), file)) {
            ReportError(kErrImportPathTooLong, target);
            return -1;
        }
    } else if (HasExtension(file, ".url")) {
        const std::string url = ReadUrlShortcut(file.c_str());
        // An internet shortcut is handed to the host to open and yields no track, hence the -1
        // even when it worked.
        if (IsWebAddress(url))
            GetImportHost().OpenURL(url.c_str());
        return -1;
    }

    const std::int64_t size = FileSizeOf(file);
    int existing = -1;
    const bool known = m_db->FindTrackByFile(file.c_str(), &existing);
    // A known file of unchanged size is answered at once: it is not read or counted, and record
    // keeps what the caller put in it. The test for size >= 0 keeps a file that cannot be measured
    // from passing as unchanged.
    if (known && size >= 0 && GetTrackFileSize(*m_db, existing) == size)
        return existing;

    MediaInfo info = {};
    if (!ReadFileInfo(file, info))
        return -1;
    int id = existing;
    if (!known) {
        // Here record still holds the caller's tag. It is overwritten with the player's
        // information only after the track has been added, so the copy at the end must stay behind
        // this use.
        const MediaInfo* tag = tagData && record ? record : nullptr;
        id = AddWholeTrack(*m_db, ValuesFor(file, info, tag, size));
        if (id < 0)
            return -1;
    }
    if (record)
        std::memcpy(record, &info, sizeof info);
    return id;
}
