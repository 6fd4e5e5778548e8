// Damaged, truncated and hostile playlists and tags, and seeded mutations of
// good ones: each gives an error or a smaller result, and the library keeps
// only whole records.
#include "tests/library/import/ImportTestHost.h"

#include "library/import/ImportContext.h"

#include "tests/support/Mutator.h"

#include <random>

namespace importtest {
namespace {

// a.mp3 and b.wav exist before each test, so a damaged playlist that still names them leaves
// tracks and entries for CheckLibrary to look at.
class HostileFiles : public ImportTest
{
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        Music("a.mp3", std::string(400, '\x55'));
        Music("b.wav");
    }

    // The id ImportFile returns is dropped, because an error and a partial import are both
    // allowed; the library afterwards decides. Nothing here empties it between calls, so each
    // check also covers the records of earlier cases.
    void ImportAndCheck(const std::string& name, const std::string& bytes)
    {
        const std::string path = Music(name, bytes);
        CImportContext context;
        context.SetReportErrors(false);
        context.ImportFile(path.c_str(), nullptr, nullptr, false);
        CheckLibrary();
    }

    // Every track names a full path of the music folder, and every entry a track.
    void CheckLibrary()
    {
        m_db->SetTrackOrder(TRACKS_ID_TAG);
        for (int id = -1, more = m_db->FirstTrack(&id); more; more = m_db->NextTrack(&id)) {
            const std::string file = Field(TRACKS_FILE, id);
            // substr(1, 2) below would throw on an empty string, so the length is asserted first.
            // The assert leaves only this function, not the test that called it.
            ASSERT_GT(file.size(), 3u);
            EXPECT_EQ(file.substr(1, 2), ":\\") << file;
            EXPECT_EQ(Field(TRACKS_CREATED, id).size(), 14u) << file;
        }
        m_db->SetEntryQuery("");
        std::vector<int> entries;
        for (int entry = -1, more = m_db->FirstPlaylistEntry(&entry); more;
             more = m_db->NextPlaylistEntry(&entry))
            entries.push_back(entry);
        for (int entry : entries) {
            // Zero-filled, so a read that writes nothing leaves empty text, which atoi turns into
            // 0.
            char text[32] = {};
            m_db->GetPlaylistEntryField(PLAYTRAX_TRACKID, entry, text, sizeof text);
            EXPECT_TRUE(m_db->HasTrack(std::atoi(text))) << "entry " << entry;
        }
    }

    // Edits its own copy of the bytes but draws on the caller's generator, so the good file stays
    // whole and each call continues the sequence.
    static std::string Mutate(std::string bytes, std::mt19937& random)
    {
        const int edits = 1 + static_cast<int>(random() % 4);
        // A cut at position 0 empties the text; the loop must end then, as the next position would
        // be taken modulo 0.
        for (int edit = 0; edit < edits && !bytes.empty(); ++edit) {
            const std::size_t at = random() % bytes.size();
            switch (random() % 5) {
            case 0:
                bytes[at] = static_cast<char>(random());
                break;
            case 1:
                bytes.resize(at);
                break;
            case 2:
                bytes.insert(at, std::string(1 + random() % 400, static_cast<char>(random())));
                break;
            // Doubles up to 63 bytes in place, clipped at the end: "abcdef" with position 2 and
            // length 3 becomes "abcdecdef".
            case 3:
                bytes.insert(at, bytes.substr(at, random() % 64));
                break;
            default:
                bytes.erase(at, random() % 16);
                break;
            }
        }
        return bytes;
    }
};

TEST_F(HostileFiles, DamagedPlaylistsAndTags)
{
    const std::string big(70000, 'A');
    // The explicit lengths 13 and 5 keep the zero bytes, at which a plain literal would end.
    // deep.m3u and self.pls name themselves; tagonly.mp3 begins like a tag but lacks its 128
    // bytes.
    const std::pair<const char*, std::string> cases[] = {
        {"nul.m3u", std::string("a.mp3\0b.wav\r\n", 13)},
        {"binary.m3u", std::string("\xFF\xFE\x00\x01\x02", 5)},
        {"long.m3u", big},
        {"longlines.m3u", big + "\n" + big + "\na.mp3\n"},
        {"device.m3u", "CON\r\nNUL\r\n\\\\.\\PhysicalDrive0\r\n"},
        {"dots.m3u", "..\\..\\..\\..\\..\\..\\..\\..\\\r\n.\r\n\\\r\n"},
        {"url.m3u", "http://host.example/a.mp3\r\nfile://C:/a.mp3\r\n"},
        {"cr.m3u", "a.mp3\rb.wav\r"},
        {"deep.m3u", "deep.m3u\r\n"},
        {"open.pls", "[playlist\r\nNumberOfEntries=1\r\nFile1=a.mp3\r\n"},
        {"noeq.pls", "[playlist]\r\nNumberOfEntries 1\r\nFile1 a.mp3\r\n"},
        {"negative.pls", "[playlist]\r\nNumberOfEntries=1\r\nFile-1=a.mp3\r\n"},
        {"longvalue.pls", "[playlist]\r\nNumberOfEntries=1\r\nFile1=" + big + "\r\n"},
        {"self.pls", "[playlist]\r\nNumberOfEntries=2\r\nFile1=self.pls\r\nFile2=b.wav\r\n"},
        {"tagonly.mp3", "TAG"},
        {"tagjunk.mp3", std::string(128, '\xFF')},
        {"tagzero.mp3", std::string("TAG") + std::string(125, '\0')},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        ImportAndCheck(name, bytes);
    }
}

TEST_F(HostileFiles, SeededMutationsOfGoodFiles)
{
    // 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes, the size of an ID3v1 tag.
    const std::string tag = "TAG" + std::string(30, 'T') + std::string(30, 'A') +
                            std::string(30, 'L') + "1999" + std::string(30, 'C') + "\x11";
    // m.pls names m.m3u, which the same round has just rewritten, so a damaged playlist is also
    // reached through another.
    const std::pair<const char*, std::string> good[] = {
        {"m.m3u", "#EXTM3U\r\n#EXTINF:1,x\r\na.mp3\r\nb.wav\r\n" + m_music + "a.mp3\r\n"},
        {"m.pls", "[playlist]\r\nNumberOfEntries=3\r\nFile1=a.mp3\r\nFile2=b.wav\r\n"
                  "File3=m.m3u\r\nTitle1=x\r\nVersion=2\r\n"},
        {"m.mp3", std::string(300, '\x55') + tag},
    };
    std::mt19937 random(20240611);
    for (int round = 0; round < 150; ++round) {
        for (const auto& [name, bytes] : good) {
            SCOPED_TRACE(std::string(name) + " round " + std::to_string(round));
            ImportAndCheck(name, Mutate(bytes, random));
            // An ASSERT in CheckLibrary returns only from there; without this the remaining rounds
            // would still run.
            if (HasFatalFailure())
                return;
        }
    }
}

// The shared mutator's edits, as many as CANTARO_FUZZ_COUNT asks for
// (see tests/support/Mutator.h); the playlists name each other and the tags.
TEST_F(HostileFiles, SharedMutationsOfGoodFiles)
{
    // The comment is 28 characters, a zero and the track number 5, as in ID3v1.1. The length 3
    // keeps that zero, and the sum is 128 again.
    const std::string tag = "TAG" + std::string(30, 'T') + std::string(30, 'A') +
                            std::string(30, 'L') + "1999" + std::string(28, 'C') +
                            std::string("\0\x05\x11", 3);
    // Parallel to good: the mutated good[which] is written to names[which], so both lists need the
    // same order and length.
    const char* const names[] = {"f.m3u", "f.pls", "f.mp3", "g.m3u"};
    const std::vector<std::string> good = {
        "#EXTM3U\r\n#EXTINF:215,Artist - Title\r\na.mp3\r\nb.wav\r\n" + m_music +
            "a.mp3\r\nf.pls\r\n",
        "[playlist]\r\nNumberOfEntries=3\r\nFile1=a.mp3\r\nFile2=b.wav\r\nFile3=g.m3u\r\n"
        "Title1=x\r\nLength1=215\r\nVersion=2\r\n",
        std::string(300, '\x55') + tag,
        "a.mp3\nf.mp3\n..\\music\\b.wav\n",
    };
    testsupport::RunMutations(good, 300, [&](const std::string& bytes, std::size_t which) {
        ImportAndCheck(names[which], bytes);
    });
}

} // namespace
} // namespace importtest
