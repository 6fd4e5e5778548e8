#include "library/db/DatabaseLock.h"
#include "library/db/MusicDatabase.h"

#include "kits/xbase/Status.h"
#include "kits/xbase/Text.h"

#include <cstddef>
#include <vector>

namespace {

constexpr const char* kRenamingPref = "EnableFileRenaming";
// Bounds the search for a free file name.
constexpr int kMaxNameCounter = 10000;
// A file is renamed only to a path no longer than this.
constexpr std::size_t kMaxRenamedPath = 240;

// Blank counts as pending; only "0" is resolved.
bool IsPending(const std::string& mark)
{
    return mark.empty() || mark[0] != '0';
}

bool PathExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ExtensionOf(const std::string& path)
{
    std::size_t dot = path.find_last_of('.');
    std::size_t slash = path.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    return path.substr(dot);
}

} // namespace

bool CMusicDatabase::FileRenamingEnabled()
{
    return m_host && m_host->GetPrefDWORD(kRenamingPref, 1) != 0;
}

void CMusicDatabase::SetCDInfo(int cd, ICDInfoSource& source)
{
    CDatabaseGuard guard;
    if (!Ready(kCd) || !Ready(kCdtrax) || !SeekCD(cd) || !IsPending(T(kCd).Text(CD_CDDBPNDG)))
        return;
    SetCDField(CD_TITLE, cd, source.GetDiscTitle().GetText());
    SetCDField(CD_ARTIST, cd, source.GetDiscArtist().GetText());
    SetCDField(CD_GENRE, cd, source.GetDiscGenre().GetText());
    SetCDField(CD_CDDBPNDG, cd, "0");
    int count = source.GetTrackCount();
    for (int index = 0; index < count && index < kCdTrackSlots; ++index) {
        int name = -1;
        if (!FindCDTrack(cd, index, &name))
            name = AddCDTrackRecord();
        if (name < 0)
            break;
        SetCDTrackField(CDTRAX_TITLE, name, source.GetTrackName(index + 1).GetText());
        SetCDTrackNumber(CDTRAX_CDID, name, cd);
        SetCDTrackNumber(CDTRAX_NUM, name, index);
    }
}

bool CMusicDatabase::SetCDPending(int cd, bool pending)
{
    CDatabaseGuard guard;
    if (!Ready(kCd) || !Ready(kTracks) || !SeekCD(cd))
        return false;
    const char* mark = pending ? "1" : "0";
    SetCDField(CD_CDDBPNDG, cd, mark);
    // Every track of every CD with the same text, through the CD order of
    // TRACKS rather than a pass over all tracks.
    CBoundTable& tracks = T(kTracks);
    CTableAccess access(tracks);
    for (int same : CdIdsWithToc(CdToc(cd))) {
        for (int track : TracksOfCd(same)) {
            if (tracks.SeekId(track, true))
                tracks.SetText(TRACKS_CDDBPNDG, mark);
        }
    }
    tracks->GoToKey(*tracks.Tag(TRACKS_ID_TAG), -1.0);
    if (!access.Finish())
        WriteFailed();
    return true;
}

bool CMusicDatabase::FindPendingCD(int* id)
{
    CDatabaseGuard guard;
    if (!Ready(kCd))
        return false;
    CBoundTable& cds = T(kCd);
    CTableAccess access(cds);
    for (int at = cds->Top(); at == xbase::kOk; at = cds->Skip(1)) {
        if (IsPending(cds.Text(CD_CDDBPNDG))) {
            if (id)
                *id = cds.CurrentId();
            return true;
        }
    }
    return false;
}

int CMusicDatabase::ListPendingCDs(int* ids, int maximum)
{
    CDatabaseGuard guard;
    if (!ids || maximum <= 0 || !Ready(kCd))
        return 0;
    CBoundTable& cds = T(kCd);
    CTableAccess access(cds);
    int count = 0;
    for (int at = cds->Top(); at == xbase::kOk && count < maximum; at = cds->Skip(1)) {
        if (IsPending(cds.Text(CD_CDDBPNDG)))
            ids[count++] = cds.CurrentId();
    }
    return count;
}

// Carries the names of the track's own CD over to it and moves its file to
// the name they give. The file keeps its own extension and never replaces
// another file.
bool CMusicDatabase::RenamePendingTrack(int trackId, int cd, int trackNum)
{
    int name = -1;
    if (!FindCDTrack(cd, trackNum, &name) || !SeekCD(cd))
        return false;
    TrackNaming naming;
    naming.cdId = cd;
    naming.trackIndex = trackNum;
    naming.toc = CdToc(cd).c_str();
    naming.artist = T(kCd).Text(CD_ARTIST).c_str();
    naming.album = T(kCd).Text(CD_TITLE).c_str();
    naming.genre = T(kCd).Text(CD_GENRE).c_str();
    if (!SeekCDTrack(name))
        return false;
    naming.title = T(kCdtrax).Text(CDTRAX_TITLE).c_str();
    if (!SeekTrack(trackId))
        return false;
    std::string oldPath = T(kTracks).Text(TRACKS_FILE);
    naming.extension = ExtensionOf(oldPath).c_str();

    std::string newPath = m_host ? m_host->BuildTrackPath(naming, 0).GetText() : oldPath;
    bool differs = !xbase::EqualsIgnoreCase(newPath, oldPath);
    for (int counter = 1; differs && counter < kMaxNameCounter; ++counter) {
        int holder = -1;
        bool taken =
            (FindTrackByFile(newPath.c_str(), &holder) && holder != trackId) || PathExists(newPath);
        if (!taken)
            break;
        newPath = m_host->BuildTrackPath(naming, counter).GetText();
        differs = !xbase::EqualsIgnoreCase(newPath, oldPath);
    }

    SeekTrack(trackId);
    SaveTrackPosition();
    SetTrackField(TRACKS_TITLE, trackId, naming.title.GetText());
    SetTrackField(TRACKS_ARTIST, trackId, naming.artist.GetText());
    SetTrackField(TRACKS_ALBUMTITLE, trackId, naming.album.GetText());
    SetTrackField(TRACKS_GENRE, trackId, naming.genre.GetText());
    if (RestoreTrackPosition() && FileRenamingEnabled() && differs &&
        newPath.size() <= kMaxRenamedPath && MoveFileA(oldPath.c_str(), newPath.c_str()))
        SetTrackField(TRACKS_FILE, trackId, newPath.c_str());
    return true;
}

// The pending tracks are taken first, in the current order, and then
// resolved one by one: the changes move tracks within the order, and each
// must be visited once.
void CMusicDatabase::ResolvePendingCDInfo()
{
    CDatabaseGuard guard;
    if (!Ready(kTracks) || !Ready(kCd))
        return;
    std::vector<int> pending;
    {
        CBoundTable& tracks = T(kTracks);
        CTableAccess access(tracks);
        for (int at = tracks->Top(); at == xbase::kOk; at = tracks->Skip(1)) {
            if (IsPending(tracks.Text(TRACKS_CDDBPNDG)))
                pending.push_back(tracks.CurrentId());
        }
    }
    for (int track : pending) {
        if (!SeekTrack(track))
            continue;
        int trackNum = static_cast<int>(T(kTracks).Field(TRACKS_TRACKNUM)->Long());
        int cd = static_cast<int>(T(kTracks).Field(TRACKS_CDID)->Long());
        if (cd <= 0 || !SeekCD(cd) || IsPending(T(kCd).Text(CD_CDDBPNDG)))
            continue; // the CD is still pending (or gone): the mark stays
        RenamePendingTrack(track, cd, trackNum);
        SetTrackField(TRACKS_CDDBPNDG, track, "0");
    }
}
