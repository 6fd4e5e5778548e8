// Where CDiscInfo records a track to, and the library record of a finished
// recording.
#include "engine/discinfo/DiscInfo.h"

#include "common/BoundedCopy.h"
#include "engine/EngineHost.h"
#include "engine/core/EngineServices.h"
#include "engine/discinfo/SafeFileName.h"
#include "engine/encode/Encoder.h"
#include "library/db/MusicDatabase.h"

#include <cstdio>
#include <ctime>

namespace {

constexpr char kTrackNameTemplate[] = "TrackNameTemplate";
constexpr char kDefaultTrackNameTemplate[] = "[Artist] - [TrackName]";
constexpr char kDestAudioPath[] = "DestAudioPath";
constexpr char kDefaultDestAudioPath[] = "C:\\My Music\\";
constexpr char kDefEADll[] = "DefEADll";
constexpr char kDefaultEncoderDll[] = "zeasdk.dll";
// CD audio plays 176.4 bytes per millisecond (44,100 samples of 4 bytes a second), held here in
// tenths so that the division stays in whole numbers. AddRecordingToLibrary multiplies the byte
// count by 10 first: 1,764,000 bytes give 17,640,000 / 1764 = 10,000 ms.
constexpr int64_t kTenthBytesPerMs = 1764;
// Room kept in every path for a counter, so that the name is cut the same
// way whatever the counter.
constexpr size_t kCounterRoom = 8;
// The widest counter text, "(99999)", takes 7 bytes and so fits kCounterRoom; a larger limit needs
// that room checked again.
constexpr int kMaxCounter = 99999;

// A folder of that name counts as well, since it has attributes too and blocks the name just as a
// file does.
bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Gives fourteen digits of local time from the year down to the second, the widest unit first, so
// that sorting the stamps as text sorts them by time.
std::string LocalTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    char text[32] = {};
    std::strftime(text, sizeof(text), "%Y%m%d%H%M%S", &local);
    return text;
}

std::string ExtensionOf(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    const size_t dot = path.find_last_of('.');
    // The dot has to follow the last slash: "C:\my.dir\song" has no extension, while
    // "C:\dir\song.mp3" gives ".mp3", dot included.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    return path.substr(dot);
}

// Asks a loaded encoder first, as it can answer for its present settings, and falls back to the
// DLL named in the preferences. When neither answers, the result is empty and BuildTargetPath
// makes a name without an extension.
std::string EncoderExtension()
{
    char extension[16] = {};
    CEncoder encoder;
    if (encoder.IsLoaded() && encoder.GetOutputExtension(extension, sizeof(extension)))
        return extension;
    const std::string name = GetEngineHost().GetPrefString(kDefEADll, kDefaultEncoderDll);
    if (CEncoder::GetOutputExtension(name.c_str(), extension, sizeof(extension)))
        return extension;
    return std::string();
}

} // namespace

// The artist and track name come from the track itself, but the album comes from m_summary,
// whatever toc is passed. GetDiscSummary therefore has to run for the same disc beforehand, as
// BuildTargetPath and ExpandNameTemplate both see to.
NameTokens CDiscInfo::TokensFor(const char* toc, LONG track)
{
    CDTrackInfo info{};
    GetTrackInfo(toc, track, &info);
    NameTokens tokens;
    tokens.artist = info.artist;
    tokens.album = m_summary.title;
    tokens.trackName = info.name;
    tokens.trackIndex = track;
    tokens.discId = DiscId();
    tokens.date = TemplateDate();
    return tokens;
}

std::string CDiscInfo::ExpandTemplate(const std::string& nameTemplate, const char* toc, LONG track)
{
    const std::string text = toc && *toc ? std::string(toc) : CurrentToc();
    // The leading "::" picks the free function; without it the member of the same name would hide
    // it.
    return ::ExpandNameTemplate(nameTemplate, TokensFor(text.c_str(), track));
}

HRESULT CDiscInfo::ExpandNameTemplate(const char* nameTemplate, LONG track, char* text, int length)
{
    if (!nameTemplate || !text || length <= 0)
        return E_POINTER;
    // Called without an output structure, for its effect on the object alone: TokensFor reads
    // m_summary during the expansion below.
    GetDiscSummary(nullptr, nullptr);
    CopyTextCut(text, static_cast<size_t>(length),
                ExpandTemplate(nameTemplate, nullptr, track).c_str());
    return S_OK;
}

// Joins folder, safe name, counter and extension. A counter below 1 adds nothing, so the first try
// is "name.ext" and the next "name(1).ext". A null extension means the encoder's own, while an
// empty string means none.
std::string CDiscInfo::BuildTargetPath(const char* toc, LONG track, int counter,
                                       const char* extension)
{
    std::string folder = GetEngineHost().GetPrefString(kDestAudioPath, kDefaultDestAudioPath);
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    const std::string ext = extension ? std::string(extension) : EncoderExtension();
    GetDiscSummary(toc, nullptr);
    const std::string nameTemplate =
        GetEngineHost().GetPrefString(kTrackNameTemplate, kDefaultTrackNameTemplate);
    // The whole path, counter and terminator included, fits a FILE field.
    const size_t used = folder.size() + ext.size() + kCounterRoom + 1;
    // With the default folder (12 bytes) and ".mp3" (4 bytes), used is 12 + 4 + 8 + 1 = 25, which
    // leaves 260 - 25 = 235 bytes for the name. The comparison comes first because the subtraction
    // is unsigned and would wrap for a very long folder; the name then gets a single byte.
    const size_t room = used < MAX_PATH ? MAX_PATH - used : 1;
    const std::string name = MakeSafeFileName(ExpandTemplate(nameTemplate, toc, track), room);
    if (counter < 1)
        return folder + name + ext;
    char number[16];
    std::snprintf(number, sizeof(number), "(%d)", counter);
    return folder + name + number + ext;
}

// Tries counter 0, 1, 2 and so on until the path is free in three places: the library (only if
// checkLibrary is set), the disk, and the targets already given to lower-numbered tracks. The last
// one matters because those files may not have been written yet, so two tracks of the same name
// would otherwise share a path. Tracks should be asked for in ascending order, since later ones
// are not compared.
HRESULT CDiscInfo::MakeUniqueTargetPath(const char* toc, LONG track, char* path, int length,
                                        bool checkLibrary)
{
    if (!path || length <= 0 || track < 0 || track >= kMaxDiscTracks)
        return E_INVALIDARG;
    CMusicDatabase* database = Database();
    std::string candidate;
    for (int counter = 0; counter <= kMaxCounter; ++counter) {
        candidate = BuildTargetPath(toc, track, counter, nullptr);
        int id = -1;
        bool taken =
            (checkLibrary && database && database->FindTrackByFile(candidate.c_str(), &id)) ||
            FileExists(candidate);
        // A file on disk that the library does not know is the user's too.
        for (LONG earlier = 0; earlier < track && !taken; ++earlier)
            taken = _stricmp(m_targets[earlier], candidate.c_str()) == 0;
        if (!taken)
            break;
    }
    // Kept so that the calls for later tracks see this path as taken, even before a file exists
    // there.
    CopyTextCut(m_targets[track], sizeof(m_targets[track]), candidate.c_str());
    CopyTextCut(path, static_cast<size_t>(length), candidate.c_str());
    return S_OK;
}

// Looks for the same disc, track and title in the library and numbers the title until no record
// matches: "Song", "Song (1)", "Song (2)". Each try starts from the plain title, so the numbers do
// not pile up. Without a database the title is returned unchanged.
std::string CDiscInfo::MakeUniqueTrackTitle(const std::string& toc, LONG track,
                                            const std::string& title)
{
    CMusicDatabase* database = Database();
    if (!database)
        return title;
    std::string candidate = title;
    int id = -1;
    for (int n = 1; n <= kMaxCounter &&
                    database->FindTrackByCDAndTitle(toc.c_str(), track, candidate.c_str(), &id);
         ++n) {
        char number[16];
        std::snprintf(number, sizeof(number), " (%d)", n);
        candidate = title + number;
    }
    return candidate;
}

// Returns the record's id, or 0 when there is no database, the path is empty, or the file is
// missing or has no bytes. These checks come before any record is touched, so a failed recording
// leaves no empty entry behind.
int CDiscInfo::AddRecordingToLibrary(LONG track, const char* path)
{
    CMusicDatabase* database = Database();
    if (!database || !path || !*path)
        return 0;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return 0;
    // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined. A
    // high part of 1 and a low part of 0 give 4,294,967,296 bytes.
    const int64_t fileSize = (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if (fileSize == 0)
        return 0;

    const std::string toc = CurrentToc();
    CDTrackInfo info{};
    GetTrackInfo(toc.c_str(), track, &info);
    const std::string title = MakeUniqueTrackTitle(toc, track, info.name);
    CDiscSummary summary{};
    GetDiscSummary(toc.c_str(), &summary);
    const std::string stamp = LocalTimeStamp();

    int id = -1;
    // Recording over a file the library already lists updates that record instead of adding a
    // second one for the same path.
    if (!database->FindTrackByFileFull(path, &id))
        id = database->AddTrack();
    if (id < 0)
        return 0;

    EACodecInfo codec{};
    CEncoder encoder;
    encoder.Load(GetEngineHost().GetPrefString(kDefEADll, kDefaultEncoderDll).c_str());
    const bool haveCodec =
        encoder.GetCodecInfo(encoder.GetCodecID(), encoder.GetFlavor(), &codec) == S_OK;

    char number[32];
    database->BeginTrackUpdate();
    database->SetTrackField(TRACKS_ARTIST, id, summary.artist);
    database->SetTrackField(TRACKS_TITLE, id, title.c_str());
    database->SetTrackField(TRACKS_GENRE, id, summary.genre);
    database->SetTrackField(TRACKS_ALBUMTITLE, id, summary.title);
    database->SetTrackField(TRACKS_LASTPLAYED, id, stamp.c_str());
    database->SetTrackField(TRACKS_CREATED, id, stamp.c_str());
    database->SetTrackNumber(TRACKS_TRACKNUM, id, track);
    database->SetTrackField(TRACKS_FILE, id, path);
    database->SetTrackNumber(TRACKS_LENGTH, id, info.bytes * 10 / kTenthBytesPerMs);
    database->SetTrackNumber(TRACKS_FILESIZE, id, fileSize);
    database->SetTrackField(TRACKS_CDID, id, toc.c_str());
    // Bit rate and channels are written only if the encoder described its codec; otherwise those
    // two fields are left alone.
    if (haveCodec) {
        std::snprintf(number, sizeof(number), "%ld", static_cast<long>(codec.bitsPerSecond));
        database->SetTrackField(TRACKS_BITRATE, id, number);
        std::snprintf(number, sizeof(number), "%ld", static_cast<long>(codec.channels));
        database->SetTrackField(TRACKS_CHANNELS, id, number);
    }
    database->SetTrackField(TRACKS_EXTENSION, id, ExtensionOf(path).c_str());
    database->EndTrackUpdate();
    // Pending until a look-up names it; the library renames it then.
    database->SetTrackField(TRACKS_CDDBPNDG, id, "1");
    database->HasTrack(id);
    return id;
}
