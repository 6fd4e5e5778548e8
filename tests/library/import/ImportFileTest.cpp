/*
 * Checks how CImportContext turns a file into a library track, and what it does when it can't. The
 * extension picks a handler, the test host supplies media data or a failure for the path, and the
 * result is a track id or -1. The host records reads, repairs, calls and opened addresses, while
 * m_library collects error reports and message boxes, so a test can also tell a quiet refusal from
 * a reported one.
 */
#include "tests/library/import/ImportTestHost.h"

#include "common/ComResult.h"
#include "library/import/FileTypeHandler.h"
#include "library/import/HandlerTable.h"
#include "library/import/ImportContext.h"
#include "library/import/ImportErrors.h"

#include <shlobj.h>

namespace importtest {
namespace {

using ImportFile = ImportTest;

TEST(HandlerTable, PicksByExtensionIgnoringCase)
{
    struct Case
    {
        const char* path;
        const char* extension;
        bool playlist;
    };
    // An unknown or missing extension falls to the .vq handler. Only the last part of the path
    // counts: the dot in C:\m.mp3\song belongs to the folder, so that file has no extension.
    const Case cases[] = {
        {"C:\\m\\Song.MP3", ".mp3", false},   {"C:\\m\\Song.ogg", ".vq", false},
        {"C:\\m\\a.WAV", ".wav", false},      {"C:\\m\\a.xu", ".xu", false},
        {"C:\\m\\noextension", ".vq", false}, {"C:\\m\\list.M3U", ".m3u", true},
        {"C:\\m\\list.pls", ".pls", true},    {"C:\\m\\mix.vqp", ".vqp", true},
        {"C:\\m\\x.med", ".med", true},       {"C:\\m.mp3\\song", ".vq", false},
    };
    for (const Case& c : cases) {
        CFileTypeHandler* handler = FindFileTypeHandler(c.path);
        ASSERT_NE(handler, nullptr);
        EXPECT_STREQ(handler->GetExtension(), c.extension) << c.path;
        EXPECT_EQ(handler->IsPlaylist(), c.playlist) << c.path;
    }
}

TEST_F(ImportFile, NewTrackGetsTheFieldsOfItsFile)
{
    const std::string path = Music("Some Song.wav", std::string(5000, 'x'));
    // With an empty media title the track takes the file's name without its extension, here "Some
    // Song".
    m_host.SetInfo(path, "", "An Artist", 61234);
    CImportContext context;
    // Both start at 0, so the test sees that they are written: the track gets its id, and the
    // playlist becomes -1 because a sound file makes none.
    int track = 0;
    int playlist = 0;
    const int id = context.ImportFile(path.c_str(), &track, &playlist, false);
    ASSERT_NE(id, -1);
    EXPECT_EQ(track, id);
    EXPECT_EQ(playlist, -1);
    EXPECT_EQ(Field(TRACKS_FILE, id), path);
    EXPECT_EQ(Field(TRACKS_TITLE, id), "Some Song");
    EXPECT_EQ(Field(TRACKS_ARTIST, id), "An Artist");
    EXPECT_EQ(Field(TRACKS_EXTENSION, id), ".wav");
    EXPECT_EQ(Field(TRACKS_FILESIZE, id), "5000");
    EXPECT_EQ(Field(TRACKS_LENGTH, id), "61234");
    EXPECT_EQ(Field(TRACKS_BITRATE, id), "128000");
    EXPECT_EQ(Field(TRACKS_CHANNELS, id), "2");
    EXPECT_EQ(Field(TRACKS_CDDBPNDG, id), "0");
    EXPECT_EQ(Field(TRACKS_CREATED, id).size(), 14u);
    // A new track counts as last played at the moment it was created.
    EXPECT_EQ(Field(TRACKS_LASTPLAYED, id), Field(TRACKS_CREATED, id));
    EXPECT_TRUE(m_library->errors.empty());
}

TEST_F(ImportFile, RelativePathIsStoredFull)
{
    const std::string path = Music("rel.wav");
    char before[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, before);
    // The current directory belongs to the whole process, so it is put back right after the
    // import, before an ASSERT can leave the test.
    SetCurrentDirectoryA(m_music.c_str());
    CImportContext context;
    const int id = context.ImportFile("rel.wav", nullptr, nullptr, false);
    SetCurrentDirectoryA(before);
    ASSERT_NE(id, -1);
    // The stored path is built from the current directory, so only its letters are compared, not
    // their case.
    EXPECT_EQ(Upper(Field(TRACKS_FILE, id)), Upper(path));
}

TEST_F(ImportFile, TitleWithSlashesFillsAlbumTitleAndGenre)
{
    struct Case
    {
        const char* mediaTitle;
        const char* album;
        const char* title;
        const char* genre;
    };
    // The parts are album, title and genre in that order. Two parts leave the genre empty, a
    // fourth is dropped, and a text without a slash is the title alone.
    const Case cases[] = {
        {"Album/Song/Rock", "Album", "Song", "Rock"},
        {"Album/Song", "Album", "Song", ""},
        {"A/B/C/D", "A", "B", "C"},
        {"Plain Title", "", "Plain Title", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case needs a file of its own, since importing a known path again gives back the
        // existing track without rewriting its fields.
        const std::string path = Music("t" + std::to_string(n++) + ".wav");
        m_host.SetInfo(path, c.mediaTitle, "");
        CImportContext context;
        const int id = context.ImportFile(path.c_str(), nullptr, nullptr, false);
        ASSERT_NE(id, -1);
        EXPECT_EQ(Field(TRACKS_ALBUMTITLE, id), c.album) << c.mediaTitle;
        EXPECT_EQ(Field(TRACKS_TITLE, id), c.title) << c.mediaTitle;
        EXPECT_EQ(Field(TRACKS_GENRE, id), c.genre) << c.mediaTitle;
    }
}

TEST_F(ImportFile, SameFileTwiceGivesTheSameTrack)
{
    const std::string path = Music("twice.wav", "abc");
    CImportContext context;
    const int first = context.ImportFile(path.c_str(), nullptr, nullptr, false);
    // The count of reads after the first import is the base for both checks below.
    const std::size_t reads = m_host.reads.size();
    EXPECT_EQ(context.ImportFile(path.c_str(), nullptr, nullptr, false), first);
    EXPECT_EQ(m_host.reads.size(), reads) << "an unchanged file is not read again";
    EXPECT_EQ(TrackCount(), 1);

    // Grown since: found by its path, read again, but nothing is rewritten.
    m_db->SetTrackField(TRACKS_TITLE, first, "Edited");
    // The size goes from 3 to 6 bytes, which makes the import read the file once more. The stored
    // size stays 3 and the edited title is kept, so an import never overwrites what the user
    // changed here.
    WriteBytes(path, "abcdef");
    EXPECT_EQ(context.ImportFile(path.c_str(), nullptr, nullptr, false), first);
    EXPECT_EQ(m_host.reads.size(), reads + 1);
    EXPECT_EQ(Field(TRACKS_TITLE, first), "Edited");
    EXPECT_EQ(Field(TRACKS_FILESIZE, first), "3");
    EXPECT_EQ(TrackCount(), 1);
}

TEST_F(ImportFile, RefusedCharactersInTheNameShowTheBox)
{
    // A plus or a hash in the name refuses the file with a message box, while a semicolon is
    // accepted. That one file is the single track counted at the end.
    for (const char* name : {"A+B.mp3", "Hash#1.wav", "semi;ok.wav"}) {
        const std::string path = Music(name);
        m_library->messages.clear();
        CImportContext context;
        const int id = context.ImportFile(path.c_str(), nullptr, nullptr, false);
        if (std::string(name) == "semi;ok.wav") {
            EXPECT_NE(id, -1);
            EXPECT_TRUE(m_library->messages.empty());
            continue;
        }
        EXPECT_EQ(id, -1) << name;
        ASSERT_EQ(m_library->messages.size(), 1u) << name;
        // The recorded message is the box's title and its text, joined by a bar.
        EXPECT_EQ(m_library->messages[0], std::string("Import Error|Cantaro could not import the "
                                                      "file \"") +
                                              name +
                                              "\" because it contains a \"+\" or \"#\":\n\n");
    }
    EXPECT_EQ(TrackCount(), 1);
}

TEST_F(ImportFile, TextFilesAreLeftOutQuietly)
{
    const std::string path = Music("notes.txt");
    CImportContext context;
    // The file is turned away before the host is asked to read it, and neither an error nor a
    // message box appears.
    EXPECT_EQ(context.ImportFile(path.c_str(), nullptr, nullptr, false), -1);
    EXPECT_TRUE(m_host.reads.empty());
    EXPECT_TRUE(m_library->errors.empty());
    EXPECT_TRUE(m_library->messages.empty());
}

TEST_F(ImportFile, MediaFailuresReportTheirErrors)
{
    struct Case
    {
        HRESULT detail;
        HRESULT reported; // 0: nothing
    };
    // Two different format failures share one reported error. A file that was not found, and a
    // failure whose detail is S_OK, still return -1 but report nothing.
    const Case cases[] = {
        {kPlayErrAudioDevice, kErrImportAudioBusy},
        {kPlayErrUnknownFormat, kErrImportUnknownType},
        {kPlayErrDamaged, kErrImportUnknownType},
        {kPlayErrFileNotFound, 0},
        {S_OK, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = Music("f" + std::to_string(n++) + ".mp3");
        m_host.Fail(path, c.detail);
        // The same path can be tried twice, because a failed import leaves no track behind that
        // the second try could find.
        for (bool report : {true, false}) {
            m_library->errors.clear();
            CImportContext context;
            context.SetReportErrors(report);
            EXPECT_EQ(context.ImportFile(path.c_str(), nullptr, nullptr, false), -1);
            if (report && c.reported) {
                ASSERT_EQ(m_library->errors.size(), 1u) << std::hex << c.detail;
                EXPECT_EQ(m_library->errors[0].code, c.reported);
                EXPECT_EQ(m_library->errors[0].text, path);
            } else {
                EXPECT_TRUE(m_library->errors.empty()) << std::hex << c.detail << report;
            }
        }
    }
    EXPECT_EQ(TrackCount(), 0);
}

TEST_F(ImportFile, MissingPlayerPartIsRepairedOnceThenReadAgain)
{
    const std::string path = Music("needs.xu");
    m_host.Fail(path, kPlayErrComponentMissing);
    // In this state the import announces that playback will be stopped and stops it for the
    // repair. After the repair the file is read again within the same ImportFile call, which then
    // returns a track.
    m_host.playerState = 0x02;
    m_host.repairWorks = true;
    CImportContext context;
    const int id = context.ImportFile(path.c_str(), nullptr, nullptr, false);
    EXPECT_NE(id, -1);
    ASSERT_EQ(m_host.repairs.size(), 1u);
    ASSERT_EQ(m_library->messages.size(), 1u);
    EXPECT_EQ(m_library->messages[0],
              "Import|In order to proceed with this import, Playback will be stopped.");
    EXPECT_EQ(m_host.calls, std::vector<std::string>{"stop"});

    // A repair that does not finish is an unknown type.
    const std::string other = Music("other.xu");
    m_host.Fail(other, kErrNotReady);
    m_host.repairWorks = false;
    // The successful import above reported no error, so the single one counted next comes from
    // this file.
    EXPECT_EQ(context.ImportFile(other.c_str(), nullptr, nullptr, false), -1);
    ASSERT_EQ(m_library->errors.size(), 1u);
    EXPECT_EQ(m_library->errors[0].code, kErrImportUnknownType);
}

TEST_F(ImportFile, SwitchedOffReportsReachTheHandlersOwnImports)
{
    const std::string path = Music("broken.mp3");
    m_host.Fail(path, kPlayErrUnknownFormat);
    {
        CImportContext outer;
        // Switching reports off reaches beyond this object: a context made while it lives starts
        // with them off too, as inner shows. The block ends outer's life, and the context made
        // after it reports again.
        outer.SetReportErrors(false);
        EXPECT_EQ(outer.ImportFile(path.c_str(), nullptr, nullptr, false), -1);
        CImportContext inner;
        EXPECT_FALSE(inner.GetReportErrors());
    }
    EXPECT_TRUE(m_library->errors.empty());
    CImportContext after;
    EXPECT_TRUE(after.GetReportErrors());
}

TEST_F(ImportFile, PathTooLongForTheLibraryIsReportedNotCut)
{
    std::string folder = m_music;
    while (folder.size() < 200)
        folder += "deeper_folder\\";
    // Creates the missing parent folders as well, which CreateDirectory would not do.
    SHCreateDirectoryExA(nullptr, folder.c_str(), nullptr);
    ASSERT_NE(GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES);
    // The loop adds 14 characters at a time, so from a shorter start the folder ends between 200
    // and 213. Filling up to 250 and adding ".wav" gives 254: too long for the library, yet under
    // MAX_PATH, so the file itself can be created. A folder longer than 250 would make the
    // unsigned subtraction wrap.
    const std::string path = folder + std::string(250 - folder.size(), 'n') + ".wav";
    WriteBytes(path, "x");
    ASSERT_GT(path.size(), 240u);
    CImportContext context;
    EXPECT_EQ(context.ImportFile(path.c_str(), nullptr, nullptr, false), -1);
    ASSERT_EQ(m_library->errors.size(), 1u);
    EXPECT_EQ(m_library->errors[0].code, kErrImportPathTooLong);
    EXPECT_EQ(TrackCount(), 0);
}

TEST_F(ImportFile, UrlShortcutOpensOnlyWebPages)
{
    struct Case
    {
        const char* url;
        bool opened;
    };
    // Only http and https addresses are opened, whatever their case. Local files, scripts, plain
    // paths and an empty address are ignored.
    const Case cases[] = {
        {"http://music.example/page", true},
        {"HTTPS://music.example/", true},
        {"file:///C:/Windows/system32/calc.exe", false},
        {"javascript:alert(1)", false},
        {"C:\\Windows\\notepad.exe", false},
        {"", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        m_host.urls.clear();
        const std::string path = Music("link" + std::to_string(n++) + ".url",
                                       std::string("[InternetShortcut]\r\nURL=") + c.url + "\r\n");
        CImportContext context;
        // The import returns -1 even when the page is opened, since a shortcut never becomes a
        // track.
        EXPECT_EQ(context.ImportFile(path.c_str(), nullptr, nullptr, false), -1);
        EXPECT_EQ(m_host.urls.size(), c.opened ? 1u : 0u) << c.url;
        if (c.opened && !m_host.urls.empty()) {
            // The address is passed on as written, with its capitals.
            EXPECT_EQ(m_host.urls[0], c.url);
        }
    }
    EXPECT_EQ(TrackCount(), 0);
}

} // namespace
} // namespace importtest
