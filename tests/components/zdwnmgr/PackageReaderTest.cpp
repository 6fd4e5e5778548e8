/*
 * Feeds package texts to the manager in zdwnmgr.dll and checks which tracks it hands to a sink and
 * which code it returns. Package and TrackBlock build the text, Process writes it to a file and
 * passes the path to ProcessPackage, and RecordingSink keeps the tracks that the manager reports
 * during that call. The rule behind most tests is all or nothing: a package that is refused must
 * not have reported a single track. The sink has to be handed over with Init first, and its
 * reference count must be back at one when the manager is gone.
 */
#include "common/ComResult.h"
#include "common/PluginDll.h"
#include "common/Unknown.h"
#include "sdk/DownloadManager.h"
#include "tests/support/Mutator.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Holds copies of the texts, so they can be checked after the call that brought them.
// RecordingSink fills it by position: exchanging two text fields here would still compile and mix
// up the values.
struct Track
{
    DWORD listId, trackId;
    std::string playlist, title, album, artist, genre, extension, file, bitRate;
    DWORD duration;
    ULONGLONG size;
    DWORD channels;
};

// The program's side: keeps what the reader hands over.
class RecordingSink final : public IPackageSink
{
public:
    // Knows the two interfaces it implements, and clears out for others as COM requires.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (GuidEquals(iid, IID_IUnknown) || GuidEquals(iid, IID_IPackageSink)) {
            *out = static_cast<IPackageSink*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++count; }
    // Deletes nothing at zero, because the sink is a member of the fixture and not allocated by
    // itself.
    ULONG STDMETHODCALLTYPE Release() override { return --count; }
    HRESULT STDMETHODCALLTYPE OnTrack(DWORD listId, DWORD trackId, const char* playlist,
                                      const char* title, const char* album, const char* artist,
                                      const char* genre, const char* extension, const char* file,
                                      const char* bitRate, DWORD duration, ULONGLONG size,
                                      DWORD channels) override
    {
        // The order must match the fields of Track. Building a std::string from a null pointer is
        // not allowed, so this relies on the manager passing real texts, empty ones included.
        tracks.push_back({listId, trackId, playlist, title, album, artist, genre, extension, file,
                          bitRate, duration, size, channels});
        return S_OK;
    }
    // Package processing may ask for these as well; agreeing without recording is enough for the
    // tests here.
    HRESULT STDMETHODCALLTYPE ImportFile(const char*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RepairComponent(const char*) override { return S_OK; }

    // Starts at one for the fixture's own reference, so a value above one means that the manager
    // still holds the sink.
    ULONG count = 1;
    std::vector<Track> tracks;
};

class PackageReader : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string dll = testsupport::DistDir() + "zdwnmgr.dll";
        ASSERT_EQ(LoadPluginDll(&m_module, dll.c_str()), S_OK) << dll;
        ComPtr<IUnknown> object(PluginCreateObject(m_module));
        ASSERT_TRUE(object);
        IDownloadManager* manager = nullptr;
        ASSERT_EQ(object->QueryInterface(IID_IDownloadManager, reinterpret_cast<void**>(&manager)),
                  S_OK);
        m_manager.reset(manager);
        // From here on the manager holds a reference to m_sink, until it is released or Init is
        // called with null.
        ASSERT_EQ(m_manager->Init(&m_sink), S_OK);
        m_folder = testsupport::MakeScratchSubdir("packages");
    }
    void TearDown() override
    {
        // The manager must be gone before the count is checked, and its DLL may be unloaded only
        // after that.
        m_manager.reset();
        EXPECT_EQ(m_sink.count, 1u) << "the manager gives its references back";
        if (m_module)
            FreePluginDll(m_module);
    }

    // Writes the bytes exactly as given, zero bytes included, since the length comes from the
    // string and not from a terminator.
    HRESULT Process(const std::string& text)
    {
        const std::string path = m_folder + "test.vqp";
        HANDLE file =
            CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        // The file was opened without sharing, so the manager could not open it before this handle
        // is closed.
        CloseHandle(file);
        // Makes the list hold the tracks of this call alone, which the checks for an empty list
        // rely on.
        m_sink.tracks.clear();
        return m_manager->ProcessPackage(path.c_str());
    }

    // An empty signature leaves out the whole SIG line. tracks is inserted right after the LISTID
    // and has to consist of complete lines.
    static std::string Package(const std::string& tracks,
                               const std::string& signature = "\t<SIG>Put the digital signature "
                                                              "here</SIG>\r\n")
    {
        return "<PACKAGE>\r\n" + signature +
               "\t<TITLE>Road Trip</TITLE>\r\n\t<ACTION>import</ACTION>\r\n"
               "\t<TARGET>Road Trip</TARGET>\r\n\t<EXP_DATE>12/24/2000 13:05</EXP_DATE>\r\n"
               "\t<PROVIDER>\r\n\t\t<AUTHOR>Cantaro</AUTHOR>\r\n\t\t<URL></URL>\r\n\t</"
               "PROVIDER>\r\n"
               "\t<SERVER>\r\n\t\t<NAME>LocalOnly</NAME>\r\n\t\t<LOCATION>%f</LOCATION> <!-- %f = "
               "filename -->\r\n\t</SERVER>\r\n\t<TRACKLIST>\r\n\t\t<LISTID>42</LISTID>\r\n" +
               tracks + "\t</TRACKLIST>\r\n</PACKAGE>\r\n";
    }
    // The default size has leading blanks on purpose: "      1234" must be read as 1234. FORMAT
    // arrives at the sink as the extension and QUALITY as the bit rate.
    static std::string TrackBlock(const std::string& title, const std::string& file,
                                  const std::string& size = "      1234")
    {
        return "\t\t<TRACK>\r\n\t\t\t<TRACKID>7</TRACKID>\r\n\t\t\t<TITLE>" + title +
               "</TITLE>\r\n\t\t\t<ALBUM>Album</ALBUM>\r\n\t\t\t<ARTIST>Artist</ARTIST>\r\n"
               "\t\t\t<GENRE>Rock</GENRE>\r\n\t\t\t<FILENAME>" +
               file + "</FILENAME>\r\n\t\t\t<SIZE>" + size +
               "</SIZE>\r\n\t\t\t<FORMAT>.mp3</FORMAT>\r\n\t\t\t<QUALITY>128000</QUALITY>\r\n"
               "\t\t\t<CHANNELS>2</CHANNELS>\r\n\t\t\t<DURATION>215</DURATION>\r\n\t\t</TRACK>\r\n";
    }

    HMODULE m_module = nullptr;
    ComPtr<IDownloadManager> m_manager;
    RecordingSink m_sink;
    std::string m_folder;
};

TEST_F(PackageReader, CallsTheSinkOncePerTrackInOrder)
{
    // 99999999999 is larger than 4294967295, so the second track fails if the size passes through
    // 32 bits anywhere.
    ASSERT_EQ(Process(Package(TrackBlock("One", "C:\\m\\one.mp3") +
                              TrackBlock("Two", "C:\\m\\two.mp3", "99999999999"))),
              S_OK);
    ASSERT_EQ(m_sink.tracks.size(), 2u);
    const Track& one = m_sink.tracks[0];
    EXPECT_EQ(one.listId, 42u);
    EXPECT_EQ(one.trackId, 7u);
    EXPECT_EQ(one.playlist, "Road Trip");
    EXPECT_EQ(one.title, "One");
    EXPECT_EQ(one.album, "Album");
    EXPECT_EQ(one.artist, "Artist");
    EXPECT_EQ(one.genre, "Rock");
    EXPECT_EQ(one.extension, ".mp3");
    EXPECT_EQ(one.file, "C:\\m\\one.mp3");
    EXPECT_EQ(one.bitRate, "128000");
    EXPECT_EQ(one.duration, 215u);
    EXPECT_EQ(one.size, 1234u);
    EXPECT_EQ(one.channels, 2u);
    EXPECT_EQ(m_sink.tracks[1].title, "Two");
    EXPECT_EQ(m_sink.tracks[1].size, 99999999999ull);
}

TEST_F(PackageReader, ValueRunsToTheLastClosingTagOfItsLine)
{
    // The title's line holds </TITLE> twice. Stopping at the first would give "a"; the value has
    // to run to the last one, and the tags, the ampersand and the quotes inside it stay plain
    // text. The artist from its own line shows that the inner <ARTIST> was not taken for an
    // element.
    ASSERT_EQ(
        Process(Package(TrackBlock("a</TITLE>b <ARTIST>x</ARTIST> & \"c\"", "C:\\m\\<odd>.mp3"))),
        S_OK);
    ASSERT_EQ(m_sink.tracks.size(), 1u);
    EXPECT_EQ(m_sink.tracks[0].title, "a</TITLE>b <ARTIST>x</ARTIST> & \"c\"");
    EXPECT_EQ(m_sink.tracks[0].file, "C:\\m\\<odd>.mp3");
    EXPECT_EQ(m_sink.tracks[0].artist, "Artist");
}

TEST_F(PackageReader, LineEndsAndBlanksAsOtherWritersLeaveThem)
{
    std::string text = Package(TrackBlock("One", "C:\\m\\one.mp3"));
    // Becomes the same package with bare line feeds and with two blanks in place of each tab.
    std::string unix;
    for (char ch : text) {
        if (ch == '\t')
            unix += "  ";
        else if (ch != '\r')
            unix += ch;
    }
    EXPECT_EQ(Process(unix), S_OK);
    EXPECT_EQ(m_sink.tracks.size(), 1u);
    EXPECT_EQ(Process(Package("")), S_OK) << "an empty playlist";
    EXPECT_TRUE(m_sink.tracks.empty());
}

TEST_F(PackageReader, DamagedPackagesReportNoTrack)
{
    const std::string good = Package(TrackBlock("One", "C:\\m\\one.mp3"));
    const std::string tooLong(300, 'x');
    // Several cases contain a complete track beside the damage, and "two packages" even starts
    // with a sound package. That none is reported means the reader must check the whole text
    // before it calls the sink. "size too large" exceeds 64 bits, and "track not closed" opens a
    // second TRACK inside the first. The zero byte needs the explicit length 4, as the literal
    // would otherwise end after the O.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not a package", "just some text\r\n"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"no end", good.substr(0, good.find("</PACKAGE>"))},
        {"track not closed",
         Package("\t\t<TRACK>\r\n\t\t\t<TITLE>x</TITLE>\r\n" + TrackBlock("One", "C:\\m\\a.mp3"))},
        {"track outside its list",
         "<PACKAGE>\r\n<SIG>s</SIG>\r\n<TRACK>\r\n</TRACK>\r\n</PACKAGE>\r\n"},
        {"closing the wrong element", Package("\t\t<TRACK>\r\n\t\t</TRACKLIST>\r\n")},
        {"value without its end", Package("\t\t<TRACK>\r\n\t\t\t<TITLE>x\r\n\t\t</TRACK>\r\n")},
        {"value of another end",
         Package("\t\t<TRACK>\r\n\t\t\t<TITLE>x</ALBUM>\r\n\t\t</TRACK>\r\n")},
        {"size not a number", Package(TrackBlock("One", "C:\\m\\a.mp3", "12 34"))},
        {"size too large", Package(TrackBlock("One", "C:\\m\\a.mp3", "99999999999999999999999"))},
        {"value too long", Package(TrackBlock(tooLong, "C:\\m\\a.mp3"))},
        {"text between elements",
         Package("\t\tstray words\r\n" + TrackBlock("One", "C:\\m\\a.mp3"))},
        {"zero byte", Package(TrackBlock(std::string("O\0ne", 4), "C:\\m\\a.mp3"))},
        {"two packages", good + good},
        {"broken tag", Package("\t\t<TRACK\r\n")},
    };
    for (const auto& [name, text] : cases) {
        EXPECT_EQ(Process(text), kPackageErrDamaged) << name;
        EXPECT_TRUE(m_sink.tracks.empty()) << name;
    }
}

TEST_F(PackageReader, RefusesAPackageWithoutSignature)
{
    // Everything but the SIG line is sound, so the code must differ from the one for damage.
    EXPECT_EQ(Process(Package(TrackBlock("One", "C:\\m\\a.mp3"), "")), kPackageBadSignature);
    EXPECT_TRUE(m_sink.tracks.empty());
}

TEST_F(PackageReader, WithoutFileOrSinkNothingHappens)
{
    m_sink.tracks.clear();
    EXPECT_EQ(m_manager->ProcessPackage((m_folder + "absent.vqp").c_str()), kErrFileCannotOpen);
    // Init with null takes the sink away again. The manager must give back its reference right
    // then, as the count below is checked before TearDown.
    EXPECT_EQ(m_manager->Init(nullptr), S_OK);
    EXPECT_EQ(Process(Package(TrackBlock("One", "C:\\m\\a.mp3"))), kPackageErrNoSink);
    EXPECT_EQ(m_sink.count, 1u);
}

TEST_F(PackageReader, SeededMutationsGiveAnAnswerAndNeverHalfAPackage)
{
    const std::string good =
        Package(TrackBlock("One", "C:\\m\\one.mp3") + TrackBlock("Two", "C:\\m\\two.mp3"));
    // The fixed seed makes a failing round come up again in the next run.
    std::mt19937 random(4711);
    int sound = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string text = good;
        // One to three edits are made on a fresh copy: a remainder of 2, for instance, gives
        // three.
        for (int edit = 0, edits = 1 + static_cast<int>(random() % 3); edit < edits; ++edit) {
            const std::size_t at = random() % text.size();
            switch (random() % 4) {
            case 0:
                // Keeps the low eight bits, so the new byte can have any value, zero included.
                text[at] = static_cast<char>(random());
                break;
            case 1:
                // Takes out up to 39 bytes; erase stops at the end of the text by itself.
                text.erase(at, random() % 40);
                break;
            case 2:
                // Repeats up to 59 bytes of the package elsewhere, which doubles tags or nests
                // them wrongly.
                text.insert(at, text.substr(random() % text.size(), random() % 60));
                break;
            default:
                text.resize(at);
                break;
            }
        }
        const HRESULT result = Process(text);
        // An edit that hits the SIG line can lead to the signature's code, so that is a proper
        // answer too.
        ASSERT_TRUE(result == S_OK || result == kPackageErrDamaged ||
                    result == kPackageBadSignature)
            << std::hex << result;
        if (result == S_OK)
            ++sound;
        else {
            ASSERT_TRUE(m_sink.tracks.empty());
        }
    }
    // Some edits just change a value and leave the package sound. Without one of these the loop
    // would have tried refusals only.
    EXPECT_GT(sound, 0);
}

// The shared mutator's edits (numbers at their edges, long runs, bytes at
// 0, 0x7F, 0x80 and 0xFF); CANTARO_FUZZ_COUNT raises the count
// (see tests/support/Mutator.h).
TEST_F(PackageReader, SharedMutationsGiveAnAnswerAndNeverHalfAPackage)
{
    // The second package brings a size of zero and a network path as further starting points.
    const std::vector<std::string> good = {
        Package(TrackBlock("One", "C:\\m\\one.mp3") +
                TrackBlock("Two", "C:\\m\\two.mp3", "99999999999")),
        Package(TrackBlock("Only", "\\\\server\\share\\only.wav", "0")),
    };
    // A failed ASSERT leaves just this lambda, not the test, so the remaining mutations still run.
    testsupport::RunMutations(good, 2000, [&](const std::string& text, std::size_t) {
        const HRESULT result = Process(text);
        ASSERT_TRUE(result == S_OK || result == kPackageErrDamaged ||
                    result == kPackageBadSignature)
            << std::hex << result;
        if (result != S_OK) {
            ASSERT_TRUE(m_sink.tracks.empty());
        }
    });
}

TEST_F(PackageReader, KeepsSettingsAndHasNoInstallerYet)
{
    EXPECT_EQ(m_manager->SetDownloadFolder("C:\\dl\\"), S_OK);
    // Null is accepted as a client id.
    EXPECT_EQ(m_manager->SetClientId(nullptr), S_OK);
    EXPECT_EQ(m_manager->SetProxyPort(8080), S_OK);
    // Starts as a non-null value, so that the check below proves that the refused query cleared
    // it.
    void* installer = reinterpret_cast<void*>(1);
    EXPECT_EQ(m_manager->QueryInterface(IID_IDownloadInstaller, &installer), E_NOINTERFACE);
    EXPECT_EQ(installer, nullptr);
}

} // namespace
