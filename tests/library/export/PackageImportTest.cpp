/*
 * Imports playlist packages through the download manager loaded from its built DLL. SetUp loads
 * the DLL, gets the manager and hands it to the test host; ImportPackage then runs a package
 * through CImportContext like other files. Several tests export a playlist, import the file again
 * and compare playlists, entries and track fields, while others use a package written by hand or a
 * damaged one. The last test asks the package sink directly and needs neither the library nor the
 * DLL.
 */
#include "tests/library/import/ImportTestHost.h"

#include "common/PluginDll.h"
#include "common/Unknown.h"
#include "library/export/PackageFileHandler.h"
#include "library/export/PlaylistPackage.h"
#include "library/import/HandlerTable.h"
#include "library/import/ImportContext.h"
#include "library/import/ImportErrors.h"

namespace importtest {
namespace {

// Packages read by the built download manager, as the program reads them.
class PackageImport : public ImportTest
{
protected:
    // A failed ASSERT leaves this function early, but the test framework still calls TearDown,
    // which therefore has to cope with a DLL that was not loaded.
    void SetUp() override
    {
        ImportTest::SetUp();
        const std::string dll = testsupport::DistDir() + "zdwnmgr.dll";
        ASSERT_EQ(LoadPluginDll(&m_module, dll.c_str()), S_OK) << dll;
        ComPtr<IUnknown> object(PluginCreateObject(m_module));
        ASSERT_TRUE(object);
        IDownloadManager* manager = nullptr;
        ASSERT_EQ(object->QueryInterface(IID_IDownloadManager, reinterpret_cast<void**>(&manager)),
                  S_OK);
        m_manager.reset(manager);
        m_host.downloadManager = m_manager.get();
        m_host.startsPlaying = false;
    }
    // The order matters. The host's plain pointer is cleared first, then the manager is released
    // while its code is still loaded, and only then is the DLL freed; releasing afterwards would
    // call into unloaded code.
    void TearDown() override
    {
        m_host.downloadManager = nullptr;
        m_manager.reset();
        if (m_module)
            FreePluginDll(m_module);
        ImportTest::TearDown();
    }

    int MakeTrack(const std::string& file, const std::string& title)
    {
        // The host must know the file's media data before the import asks for it. The escape \xC4
        // ends at the r only because r is no hex digit; a letter from a to f would be taken into
        // it.
        m_host.SetInfo(file, title.c_str(), "\xC4rtist & <Co>", 123000);
        CImportContext context;
        return context.ImportFile(file.c_str(), nullptr, nullptr, false);
    }
    int ImportPackage(const std::string& path)
    {
        CImportContext context;
        int playlist = -1;
        const int id = context.ImportFile(path.c_str(), nullptr, &playlist, false);
        // For a package the returned id and the playlist id are the same. This holds on failure
        // too, when both are -1.
        EXPECT_EQ(id, playlist);
        return id;
    }

    HMODULE m_module = nullptr;
    ComPtr<IDownloadManager> m_manager;
};

TEST_F(PackageImport, ExportedPlaylistComesBackTheSame)
{
    const int a =
        MakeTrack(Music("\xE4 song.mp3", std::string(600, 'a')), "Na\xEFve \"quoted\" 100%");
    // This title looks like an element of the package itself, so the reader must not mistake it
    // for one.
    const int b = MakeTrack(Music("b.wav", std::string(700, 'b')), "<TITLE>tag</TITLE> & more");
    const int playlist = m_db->AddPlaylist("Rock & <Roll> \xFC", true);
    m_db->AddTrackToPlaylist(playlist, b, -1, true);
    m_db->AddTrackToPlaylist(playlist, a, -1, true);
    // Adding b twice checks that a repeated entry survives the round trip as well as the order.
    m_db->AddTrackToPlaylist(playlist, b, -1, true);
    const std::string path = m_folder + "export.vqp";
    ASSERT_EQ(ExportPlaylistPackage(*m_db, playlist, path.c_str()), S_OK);
    const std::string titleA = Field(TRACKS_TITLE, a);
    const std::string titleB = Field(TRACKS_TITLE, b);

    const int again = ImportPackage(path);
    ASSERT_NE(again, -1);
    // The import makes a new playlist under the same name and deletes the one named by the list
    // id, so ids kept from before are no longer valid.
    EXPECT_NE(again, playlist) << "the old playlist is replaced";
    EXPECT_FALSE(m_db->PlaylistExists(playlist));
    EXPECT_EQ(Playlist("Rock & <Roll> \xFC"), again);
    EXPECT_EQ(Entries(again), (std::vector<int>{b, a, b}));
    EXPECT_EQ(TrackCount(), 2);
    EXPECT_EQ(Field(TRACKS_TITLE, a), titleA);
    EXPECT_EQ(Field(TRACKS_TITLE, b), titleB);
    EXPECT_EQ(Field(TRACKS_ARTIST, a), "\xC4rtist & <Co>");
    // The package was rewritten for the new playlist.
    EXPECT_NE(ReadFileText(path).find("<LISTID>" + std::to_string(again) + "</LISTID>"),
              std::string::npos);
    EXPECT_EQ(m_host.calls.front(), "front");
    EXPECT_EQ(m_library->shown.front(), again);

    // The rewritten package names the new playlist, which it replaces in
    // turn, once: the tracks are not doubled.
    m_db->AddTrackToPlaylist(again, a, -1, true);
    const int third = ImportPackage(path);
    EXPECT_NE(third, again);
    EXPECT_EQ(Entries(third), (std::vector<int>{b, a, b}));
    EXPECT_EQ(TrackCount(), 2);
}

TEST_F(PackageImport, TracksOfAnotherLibraryAreAdded)
{
    const std::string known = Music("known.mp3", std::string(300, 'k'));
    const int existing = MakeTrack(known, "Known");
    const std::string fresh = Music("fresh.mp3", std::string(400, 'f'));
    // The list id belongs to no playlist here. The three tracks are a file the library knows, a
    // folder, and a new file whose stated size of 1 is wrong.
    const std::string text =
        "<PACKAGE>\r\n\t<SIG>s</SIG>\r\n\t<TITLE>Shared</TITLE>\r\n\t<TARGET>Shared</TARGET>\r\n"
        "\t<TRACKLIST>\r\n\t\t<LISTID>9999</LISTID>\r\n"
        "\t\t<TRACK>\r\n\t\t\t<TITLE>Renamed</TITLE>\r\n\t\t\t<FILENAME>" +
        known +
        "</FILENAME>\r\n\t\t\t<SIZE>300</SIZE>\r\n\t\t</TRACK>\r\n"
        "\t\t<TRACK>\r\n\t\t\t<TITLE>Folder</TITLE>\r\n\t\t\t<FILENAME>" +
        m_music +
        "</FILENAME>\r\n\t\t</TRACK>\r\n"
        "\t\t<TRACK>\r\n\t\t\t<TITLE>Fresh</TITLE>\r\n\t\t\t<ARTIST>New</ARTIST>\r\n"
        "\t\t\t<FILENAME>" +
        fresh +
        "</FILENAME>\r\n\t\t\t<SIZE>1</SIZE>\r\n\t\t\t<FORMAT>.mp3</FORMAT>\r\n"
        "\t\t\t<QUALITY>96000</QUALITY>\r\n\t\t\t<CHANNELS>2</CHANNELS>\r\n"
        "\t\t\t<DURATION>61</DURATION>\r\n\t\t</TRACK>\r\n\t</TRACKLIST>\r\n</PACKAGE>\r\n";
    const std::string path = Music("shared.vqp", text);
    const int playlist = ImportPackage(path);
    ASSERT_NE(playlist, -1);
    EXPECT_EQ(TrackCount(), 2) << "a known file of the same size adds no track, a folder none";
    int added = -1;
    ASSERT_TRUE(m_db->FindTrackByFile(fresh.c_str(), &added));
    EXPECT_EQ(Entries(playlist), (std::vector<int>{existing, added}));
    // A track that is matched to a known file still takes over the title from the package.
    EXPECT_EQ(Field(TRACKS_TITLE, existing), "Renamed");
    EXPECT_EQ(Field(TRACKS_TITLE, added), "Fresh");
    EXPECT_EQ(Field(TRACKS_ARTIST, added), "New");
    EXPECT_EQ(Field(TRACKS_FILESIZE, added), "400") << "the file's own size counts";
    // The package gives 61 seconds, and the library stores milliseconds.
    EXPECT_EQ(Field(TRACKS_LENGTH, added), "61000");
    EXPECT_EQ(Field(TRACKS_BITRATE, added), "96000");
    EXPECT_EQ(Field(TRACKS_CDDBPNDG, added), "0");
}

TEST_F(PackageImport, DamagedPackageDeletesNoPlaylist)
{
    const int a = MakeTrack(Music("a.mp3"), "A");
    const int playlist = m_db->AddPlaylist("Keep", true);
    m_db->AddTrackToPlaylist(playlist, a, -1, true);
    const std::string path = m_folder + "keep.vqp";
    ASSERT_EQ(ExportPlaylistPackage(*m_db, playlist, path.c_str()), S_OK);
    const std::string text = ReadFileText(path);
    // Twenty bytes take away the closing PACKAGE line (12 bytes) and the last 8 of the TRACKLIST
    // line. The list id and the tracks are still whole, so the old playlist would be lost if it
    // were deleted before the end had been read.
    WriteBytes(path, text.substr(0, text.size() - 20));

    EXPECT_EQ(ImportPackage(path), -1);
    EXPECT_TRUE(m_db->PlaylistExists(playlist));
    EXPECT_EQ(Entries(playlist), std::vector<int>{a});
    ASSERT_EQ(m_library->errors.size(), 1u);
    EXPECT_EQ(m_library->errors[0].code, kErrImportUnknownType);

    std::string unsigned_ = text;
    // Removes the SIG line from its tab up to the tab of the TITLE line. The first TITLE in the
    // text is the package's own, so no track is touched.
    unsigned_.erase(unsigned_.find("\t<SIG>"),
                    unsigned_.find("\t<TITLE>") - unsigned_.find("\t<SIG>"));
    WriteBytes(path, unsigned_);
    EXPECT_EQ(ImportPackage(path), -1);
    EXPECT_TRUE(m_db->PlaylistExists(playlist));
    // Errors add up over both imports, so the second one is at index 1.
    ASSERT_EQ(m_library->errors.size(), 2u);
    EXPECT_EQ(m_library->errors[1].code, kErrPackageSignature);
}

TEST_F(PackageImport, WhilePlayingTracksAreOnlyAppended)
{
    const int a = MakeTrack(Music("a.mp3"), "A");
    const int playlist = m_db->AddPlaylist("Now", true);
    m_db->AddTrackToPlaylist(playlist, a, -1, true);
    const std::string path = m_folder + "now.vqp";
    ASSERT_EQ(ExportPlaylistPackage(*m_db, playlist, path.c_str()), S_OK);
    // In this player state the playlist is still replaced, but the host gets no calls and the
    // library shows no playlist, unlike in the first test.
    m_host.playerState = 0x02;
    const int again = ImportPackage(path);
    EXPECT_EQ(Entries(again), std::vector<int>{a});
    EXPECT_TRUE(m_host.calls.empty());
    EXPECT_TRUE(m_library->shown.empty());
}

TEST(PackageSink, AnswersItsOwnInterfaceOnly)
{
    ComPtr<IUnknown> sink(GetPackageSink());
    ASSERT_TRUE(sink);
    void* out = nullptr;
    ASSERT_EQ(sink->QueryInterface(IID_IPackageSink, &out), S_OK);
    EXPECT_EQ(out, sink.get());
    // A successful QueryInterface adds a reference, which has to be given back here.
    static_cast<IUnknown*>(out)->Release();
    // A value other than null shows that the failing call clears the pointer itself, as COM
    // requires.
    out = reinterpret_cast<void*>(1);
    EXPECT_EQ(sink->QueryInterface(IID_IDownloadManager, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    IPackageSink* packageSink = nullptr;
    sink->QueryInterface(IID_IPackageSink, reinterpret_cast<void**>(&packageSink));
    EXPECT_EQ(packageSink->ImportFile(""), E_FAIL);
    packageSink->Release();
}

} // namespace
} // namespace importtest
