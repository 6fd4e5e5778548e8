// Bad input fails at once with a code that has a text; nothing crashes or hangs.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <ogg/ogg.h>

#include "tests/components/zpasdk/Fixtures.h"
#include "tests/components/zpasdk/PlaybackDll.h"
#include "tests/support/TestEnv.h"

using namespace zpasdk_test;

namespace {

// The limit for opening a bad file and trying to begin it, both together.
constexpr DWORD kPromptMs = 1000;

std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// The seed is fixed, so the noise is the same on each run and a failure can be repeated.
std::vector<uint8_t> RandomBytes(size_t count)
{
    std::mt19937 random(7);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes)
        byte = uint8_t(random());
    return bytes;
}

// A sound Ogg page that carries another codec's first packet.
std::vector<uint8_t> ForeignOggStream()
{
    ogg_stream_state stream;
    ogg_stream_init(&stream, 5);
    // The first ten bytes are given and the other nine are zero.
    unsigned char head[19] = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2};
    ogg_packet packet{};
    packet.packet = head;
    packet.bytes = sizeof(head);
    // Marks the packet as the first of its stream; the page's header flag is taken from it.
    packet.b_o_s = 1;
    ogg_stream_packetin(&stream, &packet);
    std::vector<uint8_t> bytes;
    ogg_page page;
    // Flushing forces the page out although the packet is far too small to fill one. The result is
    // a single page of 47 bytes: a header of 27, one length byte and the body of 19.
    while (ogg_stream_flush(&stream, &page)) {
        bytes.insert(bytes.end(), page.header, page.header + page.header_len);
        bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    }
    // The page pointed into the stream's own memory, so its bytes had to be copied out before
    // this.
    ogg_stream_clear(&stream);
    return bytes;
}

std::string Text(HRESULT code)
{
    char text[512];
    DescribePlaybackError(Module(), code, text, sizeof(text));
    return text;
}

} // namespace

TEST(ZpasdkErrors, BadFilesFailAtOnceWithATextOfTheirOwn)
{
    const auto pcm = MakeSignal(44100, 2, 1.0);
    auto wave = WaveBytes(pcm, 44100, 2);
    auto badFormat = wave;
    // Offset 22 holds the low byte of the channel count. The high byte is already zero, and the
    // rest of the header stays as it was.
    badFormat[22] = 9; // nine channels
    auto truncatedWave = wave;
    // Cuts inside the format chunk, whose 16 bytes run from offset 20 to 36, so no data chunk is
    // left either.
    truncatedWave.resize(30);
    auto mp3 = EncodeMp3(pcm, 44100, 2);
    // An ID3v2 header of ten bytes that announces 20 more, so the tag ends at offset 30. The
    // resize fills those 20 and the 400 bytes after them with zeros, in which no MP3 frame can be
    // found.
    std::vector<uint8_t> tagOnly = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 20};
    tagOnly.resize(30 + 400);
    // Noise behind a genuine Ogg signature. The kind of file is recognised but nothing in it can
    // be read, so the expected code is "damaged", where noise without the signature is "unknown
    // format".
    std::vector<uint8_t> oggGarbage = Bytes("OggS");
    const auto noise = RandomBytes(8000);
    oggGarbage.insert(oggGarbage.end(), noise.begin(), noise.end());

    struct ErrorCase
    {
        const char* name;
        std::vector<uint8_t> bytes;
        HRESULT expected;
    };
    // The contents decide, not the extension: opus.ogg is a well-formed Ogg stream and is still an
    // unknown format. "Damaged" is expected where the start of the file is recognised but what
    // must follow is broken or absent.
    const ErrorCase cases[] = {
        {"empty.mp3", {}, kPlayErrEmptyFile},
        {"letter.mp3", Bytes("Dear user,\r\nthis is not music at all.\r\n"), kPlayErrUnknownFormat},
        {"noise.ogg", RandomBytes(50000), kPlayErrUnknownFormat},
        {"noise.vqj", oggGarbage, kPlayErrDamaged},
        {"opus.ogg", ForeignOggStream(), kPlayErrUnknownFormat},
        {"channels.wav", badFormat, kPlayErrUnknownFormat},
        {"cut.wav", truncatedWave, kPlayErrDamaged},
        {"tagonly.mp3", tagOnly, kPlayErrDamaged},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = ScratchFile(c.name);
        WriteBytes(path, c.bytes);
        CTestPlayer player;
        const DWORD start = GetTickCount();
        EXPECT_EQ(player.Open(path), c.expected);
        // A failed open leaves no file behind, so beginning has nothing to play.
        EXPECT_EQ(Dll().begin(player.handle()), kPlayErrNoFile);
        // Unsigned subtraction gives the right time even if the tick count wraps around to zero in
        // between.
        EXPECT_LT(GetTickCount() - start, kPromptMs);
        EXPECT_TRUE(Dll().isDone(player.handle()));
    }

    // Places rather than contents.
    CTestPlayer player;
    EXPECT_EQ(player.Open(ScratchFile("missing.mp3")), kPlayErrFileNotFound);
    // A missing drive or folder is reported just like a missing file.
    EXPECT_EQ(player.Open("Q:\\nowhere\\at all.mp3"), kPlayErrFileNotFound);
    std::string folder = testsupport::ScratchDir();
    // Drops the trailing separator, so that the path names the folder itself. Windows refuses to
    // open a folder as a file, hence the access error rather than "not found".
    folder.pop_back();
    EXPECT_EQ(player.Open(folder), kPlayErrFileAccess);
    EXPECT_EQ(Dll().openFile(player.handle(), "http://example.invalid/song.mp3"),
              kPlayErrUnsupportedUrl);
    EXPECT_EQ(Dll().openUrl(player.handle(), "ftp:song.mp3"), kPlayErrUnsupportedUrl);
    EXPECT_EQ(Dll().openFile(player.handle(), nullptr), E_POINTER);
    // After all that the player still plays what it can.
    const std::string good = ScratchFile("good.mp3");
    WriteBytes(good, mp3);
    EXPECT_EQ(player.Open(good), S_OK);
    // The path is appended as it is, without any escaping, and must be accepted in that form.
    EXPECT_EQ(Dll().openUrl(player.handle(), ("file:///" + good).c_str()), S_OK);
}

TEST(ZpasdkErrors, EveryResultHasAText)
{
    const HRESULT codes[] = {kPlayErrComponentMissing, kPlayErrFileNotFound, kPlayErrAudioDevice,
                             kPlayErrUnknownFormat,    kPlayErrDamaged,      kPlayErrEmptyFile,
                             kPlayErrUnsupportedUrl,   kPlayErrFileAccess,   kPlayErrNoFile,
                             kPlayErrNotSeekable,      kPlayErrBadPlayer,    kAudioErrNoFreeBuffer};
    std::vector<std::string> texts;
    for (HRESULT code : codes) {
        const std::string text = Text(code);
        EXPECT_GT(text.size(), 10u) << std::hex << code;
        // System message texts usually end in a line break; this checks that none is left at the
        // end.
        EXPECT_NE(text.back(), '\n');
        // Compares with the texts collected so far, so two codes that share one text fail here.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), text), 0) << text;
        texts.push_back(text);
    }
    // Pins the exact wording; a change to this message has to be made here too.
    EXPECT_EQ(Text(kPlayErrDamaged), "The file is damaged and cannot be played.");
}

TEST(ZpasdkErrors, DeadAndForgedHandlesAreRefused)
{
    PlayerHandle dead = nullptr;
    ASSERT_EQ(Dll().create(&dead), S_OK);
    ASSERT_EQ(Dll().destroy(dead), S_OK);
    // Never came from create. Following it as a pointer would crash, so the DLL has to recognise
    // its handles before using them.
    const PlayerHandle forged = reinterpret_cast<PlayerHandle>(0x12345678);
    for (PlayerHandle handle : {dead, forged, PlayerHandle(nullptr)}) {
        EXPECT_EQ(Dll().destroy(handle), kPlayErrBadPlayer);
        EXPECT_EQ(Dll().openFile(handle, "zfile://C:\\x.mp3"), kPlayErrBadPlayer);
        EXPECT_EQ(Dll().begin(handle), kPlayErrBadPlayer);
        EXPECT_EQ(Dll().stop(handle), kPlayErrBadPlayer);
        EXPECT_EQ(Dll().seek(handle, 10), kPlayErrBadPlayer);
        EXPECT_EQ(Dll().pause(handle), kPlayErrBadPlayer);
        // These three calls have no result code to return, so a bad handle gets the answer of a
        // player at rest. A caller that polls isDone therefore comes to an end.
        EXPECT_EQ(Dll().getCurVolPeak(handle), 0);
        EXPECT_TRUE(Dll().isDone(handle));
        EXPECT_FALSE(Dll().isPlaying(handle));
        IUnknown* object = nullptr;
        EXPECT_EQ(Dll().getPlayer(handle, &object), kPlayErrBadPlayer);
        EXPECT_EQ(object, nullptr);
    }
    // Not a bad player but a missing place to put the new handle, hence a different code.
    EXPECT_EQ(Dll().create(nullptr), E_POINTER);
}

TEST(ZpasdkErrors, PositioningARecordingIsRefused)
{
    const std::string path = ScratchFile("recording.wav");
    // The file is complete and its header sizes are right. Only the write handle opened next makes
    // it count as a recording.
    WriteBytes(path, WaveBytes(MakeSignal(44100, 2, 1.0), 44100, 2));
    // Held open for writing, as an encoder holds the file it writes.
    HANDLE writer = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    CTestPlayer player;
    EXPECT_EQ(player.Open(path), S_OK);
    // Opening succeeded; it is the positioning alone that is refused while the writer holds the
    // file.
    EXPECT_EQ(Dll().seek(player.handle(), 500), kPlayErrNotSeekable);
    CloseHandle(writer);
}

TEST(ZpasdkErrors, DamagedFilesEndOrFailButNeverCrashOrHang)
{
    const auto pcm = MakeSignal(44100, 2, 2.0);
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> originals = {
        {"damaged.mp3", EncodeMp3(pcm, 44100, 2)},
        {"damaged.vqj", EncodeVorbis(pcm, 44100, 2)},
        {"damaged.wav", WaveBytes(pcm, 44100, 2)},
    };
    // One generator serves all files and rounds, so the damage in a round depends on the draws
    // before it. Adding or reordering rounds changes the later ones.
    std::mt19937 random(3);
    for (const auto& [name, original] : originals) {
        for (int round = 0; round < 12; ++round) {
            SCOPED_TRACE(std::string(name) + " round " + std::to_string(round));
            auto bytes = original;
            if (round % 3 == 0) {
                // Rounds 0, 3, 6 and 9 keep 1/13, 4/13, 7/13 and 10/13 of the file.
                bytes.resize(bytes.size() * (round + 1) / 13); // cut short
            } else {
                // Bytes overwritten at random places, the headers included every third time.
                const size_t from = round % 3 == 1 ? 0 : bytes.size() / 4;
                // Rounds 1, 4, 7 and 10 may hit any byte. Rounds 2, 5, 8 and 11 spare the first
                // quarter, so that the damage tends to show up during playing rather than on
                // opening.
                std::uniform_int_distribution<size_t> place(from, bytes.size() - 1);
                for (int i = 0; i < 60; ++i)
                    bytes[place(random)] = uint8_t(random());
            }
            const std::string path = ScratchFile(name);
            WriteBytes(path, bytes);
            FakeDevicePtr device = MakeFakeDevice(false, false);
            COverride override(device.get());
            CTestPlayer player;
            const DWORD start = GetTickCount();
            if (player.Open(path) != S_OK)
                continue; // refused at once: fine too
            ASSERT_EQ(player.Begin(), S_OK);
            // The time limit turns a hang into a failed test.
            ASSERT_EQ(WaitForSingleObject(StopEvent(), 5000), WAIT_OBJECT_0);
            // The sum must be exactly one: playing ends or fails, but never both and never without
            // a word.
            EXPECT_EQ(player.events.Count(kPlayEventEnd) + player.events.Count(kPlayEventError),
                      1u);
            EXPECT_LT(GetTickCount() - start, 5000u);
        }
    }
}
