// Seeded mutations of good MP3, Ogg Vorbis and WAV files, opened and played
// to a device that keeps nothing: each is refused at once, or plays to its
// end or to an error, exactly once, in bounded time; the media information
// it gives is sane. CANTARO_FUZZ_COUNT raises the number of files
// (see tests/support/Mutator.h).
#include <gtest/gtest.h>

#include "tests/components/zpasdk/Fixtures.h"
#include "tests/components/zpasdk/PlaybackDll.h"
#include "tests/support/Mutator.h"
#include "tests/support/TestEnv.h"

#include <cstring>

using namespace zpasdk_test;

namespace {

// Matched by index to the files list in the test below: the number of the mutated seed picks the
// name, so the two must keep the same order and length. fuzz8.wav is the 8-bit mono WAV, and
// tagged.mp3 the mono MP3 that carries both kinds of tag.
const char* const kNames[] = {"fuzz.mp3", "fuzz.vqj", "fuzz.wav", "fuzz8.wav", "tagged.mp3"};

TEST(ZpasdkFuzz, DamagedFilesAreRefusedOrEndOnce)
{
    const auto pcm = MakeSignal(22050, 2, 0.4);
    const auto mono = MakeSignal(8000, 1, 0.3);
    Mp3Options tags;
    tags.v2Title = "Title";
    tags.v2Artist = "Artist";
    tags.v1Title = "Old title";
    tags.v1Artist = "Old artist";
    const std::vector<std::vector<uint8_t>> files = {
        EncodeMp3(pcm, 22050, 2), EncodeVorbis(pcm, 22050, 2, {{"TITLE", "T"}, {"ARTIST", "A"}}),
        WaveBytes(pcm, 22050, 2), WaveBytes(mono, 8000, 1, 8), EncodeMp3(mono, 8000, 1, tags)};
    std::vector<std::string> good;
    for (const auto& bytes : files)
        good.emplace_back(bytes.begin(), bytes.end());

    // Neither paced nor keeping: written sound counts as played at once, so a play need not last
    // as long as its sound, and nothing piles up over many files.
    FakeDevicePtr device = MakeFakeDevice(false, false);
    COverride override(device.get());
    testsupport::RunMutations(good, 100, [&](const std::string& bytes, std::size_t which) {
        const std::string path = ScratchFile(kNames[which]);
        WriteBytes(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
        // A new player and recorder for each mutation, so the counts below belong to this file
        // alone. The player is deleted on the early return too.
        CTestPlayer player;
        if (player.Open(path) != S_OK)
            return; // refused at once
        ASSERT_EQ(player.Begin(), S_OK);
        // Begin clears the stop event first, so this signal cannot be left over from the mutation
        // before. The counts are read only after it, when the play is over.
        ASSERT_EQ(WaitForSingleObject(StopEvent(), 5000), WAIT_OBJECT_0);
        // The sum catches both mistakes: an error followed by an end gives 2, and a play that
        // stops without a word gives 0.
        EXPECT_EQ(player.events.Count(kPlayEventEnd) + player.events.Count(kPlayEventError), 1u);
        // A damaged file may fail before its information is known, so the event is optional, but
        // what it carries must hold.
        if (player.events.Count(kPlayEventMediaInfo)) {
            const MediaInfo info = player.events.Info();
            // The terminator must lie inside the field itself, or reading the title as a string
            // would run into the fields after it.
            EXPECT_NE(std::memchr(info.title, 0, sizeof info.title), nullptr);
            EXPECT_NE(std::memchr(info.artist, 0, sizeof info.artist), nullptr);
            EXPECT_GE(info.lengthMs, 0);
            EXPECT_GE(info.bitRate, 0);
            EXPECT_GE(info.fileSize, 0);
        }
    });
}

// An 8 by 8 picture of one colour, 24 bits a pixel, bottom-up.
std::string SmallBmp()
{
    // A row is 24 bytes, already a multiple of 4 as BMP rows must be, so no padding is written.
    // Another width may need it.
    const int width = 8, height = 8, row = width * 3;
    const int bits = row * height;
    // Writes the value low byte first, as BMP stores numbers: the file size 54 + 192 = 246 becomes
    // F6 00 00 00.
    auto put = [](std::string& bytes, std::size_t at, unsigned value, int size) {
        for (int i = 0; i < size; ++i)
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // The fill is left only in the pixels, which makes them one grey: the lines below overwrite
    // all 54 header bytes.
    std::string bytes(54 + bits, '\x40');
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(bytes, 2, 54 + bits, 4);
    put(bytes, 6, 0, 4);
    put(bytes, 10, 54, 4);
    put(bytes, 14, 40, 4);
    put(bytes, 18, width, 4);
    put(bytes, 22, height, 4);
    put(bytes, 26, 1, 2);
    put(bytes, 28, 24, 2);
    put(bytes, 30, 0, 4);
    put(bytes, 34, bits, 4);
    put(bytes, 38, 2835, 4);
    put(bytes, 42, 2835, 4);
    put(bytes, 46, 0, 4);
    put(bytes, 50, 0, 4);
    return bytes;
}

// A bare player for pages. Its sink accepts each event and drops it, since only the results of the
// calls are checked.
struct Presentation
{
    PlayerHandle player = nullptr;
    static HRESULT CALLBACK Sink(DWORD, ULONG_PTR, ULONG_PTR, void*) { return S_OK; }
    HRESULT Open(const std::string& path)
    {
        EXPECT_EQ(Dll().create(&player), S_OK);
        Dll().init(player, 0);
        Dll().setEventSink(player, &Sink, this);
        return Dll().openFile(player, ("zfile://" + path).c_str());
    }
    ~Presentation()
    {
        if (player) {
            // The sink goes first, so that deleting the player has no pointer to this object to
            // call back with.
            Dll().setEventSink(player, nullptr, nullptr);
            Dll().destroy(player);
        }
    }
};

// Runs the window's messages for a while: the page is laid out and drawn.
void PumpFor(DWORD ms)
{
    const DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps to zero.
    while (GetTickCount() - start < ms) {
        MSG message;
        // Takes messages for any window of this thread and returns at once when there are none, so
        // the time limit is still checked.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(5);
    }
}

// Seeded mutations of a good page and of its picture: a damaged page is
// refused at opening, and a page that opens is shown and stopped.
TEST(ZpasdkFuzz, DamagedPagesAndPicturesAreRefusedOrShown)
{
    const std::string folder = testsupport::MakeScratchSubdir("page-fuzz");
    const std::string page =
        "<?xml version=\"1.0\"?>\n<!-- a page -->\n<smil><head><meta name=\"title\" "
        "content=\"Start\"/><layout>"
        "<root-layout width=\"200\" height=\"100\" background-color=\"#102030\"/>"
        "<region id=\"a\" left=\"10\" top=\"10\" width=\"40\" height=\"40\"/>"
        "<region id=\"b\" left=\"100\" top=\"10\" width=\"40\" height=\"40\" fit=\"fill\"/>"
        "</layout></head><body><seq><par dur=\"1s\"><img src=\"p.bmp\" region=\"a\"/>"
        "<img src=\"p.bmp\" region=\"b\"/><brush color=\"#00FF00\" region=\"a\"/>"
        "<smilText region=\"b\" textColor=\"white\">Hi &amp; welcome</smilText></par>"
        "<img src=\"p.bmp\" region=\"a\" dur=\"2s\"/></seq></body></smil>";
    const std::string picture = SmallBmp();
    testsupport::RunMutations(
        {page, picture}, 60, [&](const std::string& bytes, std::size_t which) {
            // Just one of the two files is damaged in each run. The other is written whole, so a
            // bad picture is still reached through a good page.
            const std::string& text = which == 0 ? bytes : page;
            WriteBytes(folder + "start.smi", std::vector<uint8_t>(text.begin(), text.end()));
            const std::string& bmp = which == 1 ? bytes : picture;
            WriteBytes(folder + "p.bmp", std::vector<uint8_t>(bmp.begin(), bmp.end()));
            Presentation shown;
            const HRESULT opened = shown.Open(folder + "start.smi");
            if (opened != S_OK) {
                // A success code other than S_OK, such as S_FALSE, fails here: opening must give
                // S_OK or a real failure.
                EXPECT_TRUE(FAILED(opened)) << std::hex << opened;
                return;
            }
            ASSERT_EQ(Dll().begin(shown.player), S_OK);
            // Far shorter than the one-second first part of the undamaged page, so stop normally
            // comes in the middle of showing it.
            PumpFor(30);
            EXPECT_EQ(Dll().stop(shown.player), S_OK);
        });
}

} // namespace
