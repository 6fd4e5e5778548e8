/*
 * Builds the text of a playlist package and saves it. ExportPlaylistPackage takes the time and has
 * BuildPlaylistPackage assemble everything in memory, line by line in a CPackageText, with one
 * block for each playlist entry whose track exists. The file is written only once the text is
 * complete, so a playlist that cannot be read leaves an existing package as it was.
 */
#include "library/export/PlaylistPackage.h"

#include "library/db/MusicDatabase.h"
#include "library/export/FileReplace.h"
#include "library/export/PackageProvider.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr char kExtension[] = ".vqp";
// Leaves room for the 240 characters a track's path may have, plus the terminator, so file names
// are not cut.
constexpr int kFieldSize = 255;
constexpr long long kMsPerSecond = 1000;
constexpr char kLineEnd[] = "\r\n";

std::string Field(CMusicDatabase& db, int field, int track)
{
    // The buffer starts zeroed, so a field that cannot be read comes out as an empty string.
    char text[kFieldSize] = {};
    db.GetTrackField(field, track, text, sizeof text);
    return text;
}

// A value stands on one line: its line breaks would end the element early.
std::string OneLine(std::string value)
{
    for (char& ch : value) {
        if (ch == '\r' || ch == '\n')
            ch = ' ';
    }
    return value;
}

class CPackageText
{
public:
    void Line(int depth, const std::string& text)
    {
        m_text.append(static_cast<std::size_t>(depth), '\t');
        m_text += text;
        m_text += kLineEnd;
    }
    void Element(int depth, const char* tag, const std::string& value)
    {
        Line(depth, std::string("<") + tag + ">" + OneLine(value) + "</" + tag + ">");
    }
    std::string& Text() { return m_text; }

private:
    std::string m_text;
};

// Returns the track ids in the order of the entries; a track entered twice appears twice. If the
// query cannot be set, the list is empty and the package has no tracks.
std::vector<int> TracksOf(CMusicDatabase& db, int playlist)
{
    std::vector<int> tracks;
    char filter[48];
    std::snprintf(filter, sizeof filter, "PLAYID = %d", playlist);
    if (!db.SetEntryQuery(filter))
        return tracks;
    std::vector<int> entries;
    for (int entry = -1, more = db.FirstPlaylistEntry(&entry); more;
         more = db.NextPlaylistEntry(&entry))
        entries.push_back(entry);
    // The fields are read after the pass has ended, so these lookups cannot disturb its place in
    // the table.
    for (int entry : entries) {
        char text[kFieldSize] = {};
        if (db.GetPlaylistEntryField(PLAYTRAX_TRACKID, entry, text, sizeof text))
            tracks.push_back(static_cast<int>(std::strtol(text, nullptr, 10)));
    }
    return tracks;
}

void WriteTrack(CPackageText& out, CMusicDatabase& db, int track)
{
    out.Line(2, "<TRACK>");
    out.Element(3, "TRACKID", std::to_string(static_cast<unsigned long>(track)));
    out.Element(3, "TITLE", Field(db, TRACKS_TITLE, track));
    out.Element(3, "ALBUM", Field(db, TRACKS_ALBUMTITLE, track));
    out.Element(3, "ARTIST", Field(db, TRACKS_ARTIST, track));
    out.Element(3, "GENRE", Field(db, TRACKS_GENRE, track));
    out.Element(3, "FILENAME", Field(db, TRACKS_FILE, track));
    out.Element(3, "SIZE", Field(db, TRACKS_FILESIZE, track));
    out.Element(3, "FORMAT", Field(db, TRACKS_EXTENSION, track));
    out.Element(3, "QUALITY", Field(db, TRACKS_BITRATE, track));
    out.Element(3, "CHANNELS", "2");
    // The library keeps milliseconds and the package whole seconds, with the rest dropped: 215999
    // is written as 215, which an import turns into 215000.
    const long long length = std::strtoll(Field(db, TRACKS_LENGTH, track).c_str(), nullptr, 10);
    out.Element(3, "DURATION", std::to_string(static_cast<unsigned long>(length / kMsPerSecond)));
    out.Line(2, "</TRACK>");
}

} // namespace

std::string PackagePathFor(const char* path)
{
    std::string result = path ? path : "";
    // Without the terminator, the extension's length is 4. Testing it first keeps the pointer
    // below from starting before the text.
    const std::size_t length = sizeof kExtension - 1;
    if (result.size() < length ||
        _stricmp(result.c_str() + result.size() - length, kExtension) != 0)
        result += kExtension;
    // "list" becomes "list.vqp", "list.VQP" stays as it is, and "list.med" becomes "list.med.vqp".
    return result;
}

bool BuildPlaylistPackage(CMusicDatabase& db, int playlistId, const SYSTEMTIME& now,
                          std::string& text)
{
    char name[kFieldSize] = {};
    if (!db.GetPlaylistField(PLAYLIST_NAME, playlistId, name, sizeof name))
        return false;
    char expires[48];
    // The package expires one year after now: the year goes up by one, and the other parts are
    // copied.
    std::snprintf(expires, sizeof expires, "%02u/%02u/%u %02u:%02u", now.wMonth, now.wDay,
                  now.wYear + 1u, now.wHour, now.wMinute);

    CPackageText out;
    out.Line(0, "<PACKAGE>");
    out.Line(1, "<SIG>Put the digital signature here</SIG>");
    out.Element(1, "TITLE", name);
    out.Line(1, "<ACTION>import</ACTION>");
    out.Element(1, "TARGET", name);
    out.Element(1, "EXP_DATE", expires);
    out.Line(1, "<PROVIDER>");
    out.Element(2, "AUTHOR", kPackageAuthor);
    out.Element(2, "NAME", kPackageProviderName);
    out.Element(2, "URL", kPackageProviderUrl);
    out.Element(2, "COPYRIGHT", kPackageCopyright);
    out.Element(2, "CONTACT", kPackageContact);
    out.Line(1, "</PROVIDER>");
    out.Line(1, "<SERVER>");
    out.Line(2, "<NAME>LocalOnly</NAME>");
    out.Line(2, "<DESC>Local File Server</DESC>");
    out.Line(2, "<NETNAME>local</NETNAME>");
    out.Line(2, "<LOCATION>%f</LOCATION> <!-- %f = filename, %fid=Track  id, %lid = TrackList "
                "ID, %pid= package id -->");
    out.Line(2, "<KEY>Not used in Beta1</KEY>");
    out.Line(1, "</SERVER>");
    out.Line(1, "<TRACKLIST>");
    // UsePlaylist compares this id with the playlist it finds by name, to recognise a package that
    // came from the same library.
    out.Element(2, "LISTID", std::to_string(static_cast<unsigned long>(playlistId)));
    for (int track : TracksOf(db, playlistId)) {
        // An entry can outlive its track. Without this test, WriteTrack would write a block with
        // nearly all its values empty.
        if (db.HasTrack(track))
            WriteTrack(out, db, track);
    }
    out.Line(1, "</TRACKLIST>");
    out.Line(0, "</PACKAGE>");
    // The caller's text is replaced only here, so a false return leaves it untouched.
    text.swap(out.Text());
    return true;
}

HRESULT ExportPlaylistPackage(CMusicDatabase& db, int playlistId, const char* path)
{
    // An empty path has to be refused here, because PackagePathFor would turn it into a file
    // called ".vqp".
    if (!path || !*path)
        return E_INVALIDARG;
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    std::string text;
    if (!BuildPlaylistPackage(db, playlistId, now, text))
        return E_FAIL;
    return ReplaceFileWithText(PackagePathFor(path), text);
}
