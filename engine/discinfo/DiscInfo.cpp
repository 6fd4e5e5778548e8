/*
 * Answers questions about discs by trying the library first, then "cdplayer.ini", and for titles
 * and track names a made-up text last. What the later sources yield is written back to the
 * library, so the next call finds it there. The disc's table of contents text is the key that
 * leads to the library's CD number, which the other calls take. GetDiscSummary is the entry that
 * also adds an unknown disc and may start the background look-up.
 */
#include "engine/discinfo/DiscInfo.h"

#include "common/BoundedCopy.h"
#include "engine/EngineHost.h"
#include "engine/audio/CdAudioFormat.h"
#include "engine/core/EngineServices.h"
#include "library/db/MusicDatabase.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kCdPlayerIni[] = "cdplayer.ini";
constexpr char kDataTrackName[] = "Data Track";
constexpr char kCDNameTemplate[] = "CDNameTemplate";
constexpr char kDefaultCDNameTemplate[] = "Untitled - [Date]";
constexpr int64_t kBytesPerSecond = kCdBytesPerSecond;
constexpr int64_t kSecondsPerMinute = 60;
// The frame's player-state bit for "no CD in the selected drive".
constexpr DWORD kStateNoCD = 0x01;
// CD audio runs at 176.4 bytes a millisecond; counting in tenths of a byte keeps the length
// calculation in whole numbers.
constexpr int64_t kTenthBytesPerMs = 1764;
constexpr int kIniTextLength = 260;
constexpr int kMaxTitleTries = 10000;

std::string TrackNumberName(LONG track)
{
    char name[32];
    std::snprintf(name, sizeof(name), "Track %d", static_cast<int>(track + 1));
    return name;
}

std::string Numbered(const std::string& text, int n)
{
    char number[16];
    std::snprintf(number, sizeof(number), " (%d)", n);
    return text + number;
}

std::string FieldText(CMusicDatabase* database, int field, int cd)
{
    char text[kIniTextLength] = {};
    // No library and a field that cannot be read both give an empty text, which the callers take
    // as "not known".
    if (!database || !database->GetCDField(field, cd, text, sizeof(text)))
        return std::string();
    return text;
}

std::string Cut(const std::string& text)
{
    // Leaves at most 79 characters, so that the text and its terminator fit the 80-byte fields of
    // the result structures.
    return text.size() < kDiscTextLength ? text : text.substr(0, kDiscTextLength - 1);
}

} // namespace

CDiscInfo::CDiscInfo()
{
    // The returned lock is not used here. The call makes sure that the static mutex inside
    // GetLookupLock exists once the first CDiscInfo has been built.
    GetLookupLock();
}

CMusicDatabase* CDiscInfo::Database() const
{
    return GetEngineServices().GetDatabase();
}

LONG CDiscInfo::GetDriveCount()
{
    return GetDeviceCount();
}

HRESULT CDiscInfo::GetDriveInfo(LONG index, char* name, int length, char* letter)
{
    return GetDeviceInfo(index, name, length, letter);
}

HRESULT CDiscInfo::SelectDrive(LONG index)
{
    Init();
    if (SelectDevice(index) != S_OK)
        return E_FAIL;
    return OpenDevice(false);
}

std::string CDiscInfo::CurrentToc()
{
    char toc[kTocTextLength] = {};
    GetTOCString(toc, sizeof(toc));
    return toc;
}

std::string CDiscInfo::DiscId()
{
    char id[32] = {};
    GetDiscID(id, sizeof(id));
    return id;
}

std::string CDiscInfo::CdPlayerText(const char* key)
{
    const std::string section = DiscId();
    if (section.empty() || section == "0")
        return std::string();
    char text[kIniTextLength] = {};
    // The file name has no folder, so Windows looks for it in the Windows directory.
    GetPrivateProfileStringA(section.c_str(), key, "", text, sizeof(text), kCdPlayerIni);
    return text;
}

std::string CDiscInfo::GetTrackName(LONG track, const std::string& toc, LONG type)
{
    if (type == kCddaTrackData)
        return kDataTrackName;
    CMusicDatabase* database = Database();
    // Without a disc there is no record to look up or add.
    if (toc.empty() || !database)
        return TrackNumberName(track);
    int cd = -1;
    // A disc the library does not know gets its CD record here, so asking for a track name can
    // write to the library. The number can still be negative afterwards, hence the checks below.
    if (!database->FindCDByTOC(toc.c_str(), &cd))
        cd = database->AddCD(toc.c_str());
    int cdTrack = -1;
    if (cd >= 0 && database->FindCDTrack(cd, track, &cdTrack)) {
        char title[kIniTextLength] = {};
        database->GetCDTrackField(CDTRAX_TITLE, cdTrack, title, sizeof(title));
        // A track record that exists decides the name, even if its title is empty; the ini file is
        // then not asked.
        return Cut(title);
    }
    char key[16];
    // The ini keys count tracks from 0, while the made-up names count from 1: track 0 is looked up
    // as "0" but called "Track 1".
    std::snprintf(key, sizeof(key), "%d", static_cast<int>(track));
    std::string name = CdPlayerText(key);
    if (name.empty())
        name = TrackNumberName(track);
    name = Cut(name);
    if (cd >= 0)
        database->AddCDTrack(cd, track, name.c_str());
    return name;
}

// The library's text wins, and the ini file is read only when that text is empty. Without a
// library the answer is empty and the ini file is not read.
std::string CDiscInfo::DiscText(int cd, int field, const char* iniKey, bool settlesPending)
{
    CMusicDatabase* database = Database();
    std::string text = FieldText(database, field, cd);
    if (!text.empty() || !database)
        return Cut(text);
    text = Cut(CdPlayerText(iniKey));
    if (!text.empty()) {
        database->SetCDField(field, cd, text.c_str());
        // Only the title settles the pending flag; an artist or a genre found in the ini file
        // leaves it as it was.
        if (settlesPending)
            database->SetCDField(CD_CDDBPNDG, cd, "0");
    }
    return text;
}

std::string CDiscInfo::GetCDTitle(int cd)
{
    std::string title = DiscText(cd, CD_TITLE, "title", true);
    CMusicDatabase* database = Database();
    if (!title.empty() || !database || cd < 0)
        return title;
    const std::string nameTemplate =
        GetEngineHost().GetPrefString(kCDNameTemplate, kDefaultCDNameTemplate);
    const std::string base = Cut(ExpandTemplate(nameTemplate, nullptr, 0));
    title = base;
    // Each try numbers the base text anew, so the names run "X", "X (1)", "X (2)" and not "X (1)
    // (2)". The limit ends the search after 9999 numbered names.
    for (int n = 1; database->FindCDByTitle(title.c_str()) && n < kMaxTitleTries; ++n)
        title = Numbered(base, n);
    title = Cut(title);
    database->SetCDField(CD_TITLE, cd, title.c_str());
    return title;
}

std::string CDiscInfo::GetCDArtist(int cd)
{
    return DiscText(cd, CD_ARTIST, "artist", false);
}

std::string CDiscInfo::GetCDGenre(int cd)
{
    return DiscText(cd, CD_GENRE, "genre", false);
}

std::string CDiscInfo::GetCDArtistByTOC(const std::string& toc)
{
    CMusicDatabase* database = Database();
    int cd = -1;
    if (toc.empty() || !database || !database->FindCDByTOC(toc.c_str(), &cd))
        return std::string();
    return GetCDArtist(cd);
}

HRESULT CDiscInfo::GetDiscSummary(const char* toc, CDiscSummary* summary)
{
    std::memset(&m_summary, 0, sizeof(m_summary));
    m_summary.trackCount = GetTrackCount();
    const int64_t bytes = GetDiscSize();
    // LONG has 32 bits on Windows, so larger sizes are held at LONG_MAX. Minutes and seconds come
    // from the unclamped value: 3725 seconds give 62 and 5.
    m_summary.discBytes = bytes > LONG_MAX ? LONG_MAX : static_cast<LONG>(bytes);
    const int64_t seconds = bytes / kBytesPerSecond;
    m_summary.minutes = static_cast<LONG>(seconds / kSecondsPerMinute);
    m_summary.seconds = static_cast<LONG>(seconds % kSecondsPerMinute);

    const std::string text = toc && *toc ? std::string(toc) : CurrentToc();
    CMusicDatabase* database = Database();
    if (!text.empty() && database) {
        int cd = -1;
        // Only a disc with an audio track is added. For another unknown disc cd stays -1, and the
        // texts in the summary stay empty.
        if (!database->FindCDByTOC(text.c_str(), &cd) && HasAudioTrack()) {
            cd = database->AddCD(text.c_str());
            IEngineServices& services = GetEngineServices();
            // The automatic look-up is tried only for a disc that was unknown until now, and only
            // if the first-run preference is 0, the user has not turned it off and no modal dialog
            // disables the main window.
            if (GetEngineHost().GetPrefDWORD("FirstTime", 1) == 0 &&
                GetEngineHost().GetUserPrefDWORD("GetCDInfo", 1) != 0 &&
                services.IsMainWindowEnabled()) {
                const bool noCD = (services.GetPlayerState() & kStateNoCD) != 0;
                // With no CD in the selected drive the thread skips the current disc and works
                // through the pending CDs alone.
                StartLookupThread(!noCD, true);
            }
        }
        if (cd >= 0) {
            CopyTextCut(m_summary.title, sizeof(m_summary.title), GetCDTitle(cd).c_str());
            CopyTextCut(m_summary.artist, sizeof(m_summary.artist), GetCDArtist(cd).c_str());
            CopyTextCut(m_summary.genre, sizeof(m_summary.genre), GetCDGenre(cd).c_str());
            // This is read after GetCDTitle, which may just have settled the flag. The test is
            // whether the text begins with "1".
            m_summary.pending = FieldText(database, CD_CDDBPNDG, cd).rfind('1', 0) == 0 ? 1 : 0;
        }
    }
    if (summary)
        *summary = m_summary;
    return S_OK;
}

HRESULT CDiscInfo::GetTrackInfo(const char* toc, LONG track, CDTrackInfo* info)
{
    if (!info)
        return E_POINTER;
    std::memset(info, 0, sizeof(CDTrackInfo));
    const std::string text = toc ? std::string(toc) : std::string();
    // Without a table of contents text the drive is not asked for the type and the track counts as
    // audio.
    info->type = text.empty() ? kCddaTrackAudio : GetTrackType(track);
    CopyTextCut(info->name, sizeof(info->name), GetTrackName(track, text, info->type).c_str());
    CopyTextCut(info->artist, sizeof(info->artist), GetCDArtistByTOC(text).c_str());
    info->bytes = GetTrackSize(track);
    // For example, 1764000 bytes give 17640000 / 1764 = 10000 ms.
    info->lengthMs = static_cast<LONG>(info->bytes * 10 / kTenthBytesPerMs);
    info->flagged = IsTrackFlagged(track);
    return S_OK;
}

HRESULT CDiscInfo::GetFileTrackInfo(const char* path, CDTrackInfo* info)
{
    if (!info || !path)
        return E_POINTER;
    std::memset(info, 0, sizeof(CDTrackInfo));
    CMusicDatabase* database = Database();
    int id = -1;
    if (!database || !database->FindTrackByFile(path, &id))
        return E_FAIL;
    char text[kIniTextLength] = {};
    database->GetTrackField(TRACKS_TITLE, id, text, sizeof(text));
    CopyTextCut(info->name, sizeof(info->name), text);
    database->GetTrackField(TRACKS_ARTIST, id, text, sizeof(text));
    CopyTextCut(info->artist, sizeof(info->artist), text);
    info->type = kCddaTrackAudio;
    database->GetTrackField(TRACKS_FILESIZE, id, text, sizeof(text));
    // The library hands its numbers out as text; a text that does not start with a number becomes
    // 0.
    info->bytes = _strtoi64(text, nullptr, 10);
    database->GetTrackField(TRACKS_LENGTH, id, text, sizeof(text));
    info->lengthMs = std::strtol(text, nullptr, 10);
    return S_OK;
}

bool CDiscInfo::GetTrackRecordIds(int cd, int ids[kMaxDiscTracks], int counts[kMaxDiscTracks])
{
    CMusicDatabase* database = Database();
    if (!database) {
        // Every entry is filled even without a library, so a caller that ignores the result still
        // reads "no track". The counts array may be null.
        for (int i = 0; i < kMaxDiscTracks; ++i) {
            ids[i] = -1;
            if (counts)
                counts[i] = 0;
        }
        return false;
    }
    return database->GetTracksOfCD(cd, ids, counts);
}

int CDiscInfo::FindTrackFile(LONG track, char* path, int length, int* trackId)
{
    // The outputs are reset before anything can fail, so a result of 0 comes with an empty path
    // and the id -1.
    if (path && length > 0)
        path[0] = '\0';
    if (trackId)
        *trackId = -1;
    CMusicDatabase* database = Database();
    const std::string toc = CurrentToc();
    if (!database || toc.empty())
        return 0;
    int first = -1;
    const int count = database->CountTracksForCDTrack(toc.c_str(), track, &first);
    if (count > 0) {
        if (path && length > 0)
            database->GetTrackFile(first, path, length);
        if (trackId)
            *trackId = first;
    }
    return count;
}
