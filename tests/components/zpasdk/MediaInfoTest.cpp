// The media information of a file: what it holds, at once, with no sound device.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/components/zpasdk/Fixtures.h"
#include "tests/components/zpasdk/PlaybackDll.h"

using namespace zpasdk_test;

namespace {

// The information must be there this soon after PABegin: it is read from
// the file's headers, not by playing it.
constexpr DWORD kInfoPromptMs = 500;

struct InfoCase
{
    const char* name;
    std::vector<uint8_t> bytes;
    LONG channels;
    LONG lengthMs;
    LONG minBitRate, maxBitRate;
    std::string title, artist;
};

InfoCase Case(const char* name, std::vector<uint8_t> bytes, LONG channels, double seconds,
              LONG minBitRate, LONG maxBitRate, std::string title = "", std::string artist = "")
{
    return {name,       std::move(bytes), channels,         LONG(std::lround(seconds * 1000)),
            minBitRate, maxBitRate,       std::move(title), std::move(artist)};
}

MediaInfo ReadInfo(const std::string& path, DWORD* elapsed)
{
    CTestPlayer player;
    EXPECT_EQ(player.Open(path), S_OK);
    const DWORD start = GetTickCount();
    EXPECT_EQ(player.Begin(), S_OK);
    EXPECT_TRUE(player.events.WaitFor(kPlayEventMediaInfo, 5000));
    *elapsed = GetTickCount() - start;
    Dll().stop(player.handle());
    // The information is the first thing a player says.
    const auto events = player.events.Events();
    EXPECT_FALSE(events.empty());
    if (!events.empty()) {
        EXPECT_EQ(events.front().code, DWORD(kPlayEventMediaInfo));
    }
    return player.events.Info();
}

} // namespace

TEST(ZpasdkMediaInfo, DescribesEveryFormat)
{
    const auto stereo = MakeSignal(44100, 2, 3.0);
    const auto mono22 = MakeSignal(22050, 1, 2.0);
    const auto stereo48 = MakeSignal(48000, 2, 2.5);
    const auto mono8 = MakeSignal(8000, 1, 2.0);
    const auto mono11 = MakeSignal(11025, 1, 1.5);

    Mp3Options tagged;
    tagged.v2Title = "Caf\xE9 Song"; // Latin-1 in the tag
    tagged.v2ArtistWide = L"Zo\u00EB \u0394elta";
    tagged.v1Title = "Old title";
    tagged.v1Artist = "Old artist";
    Mp3Options v1Only;
    v1Only.cbrKbps = 0;
    v1Only.v1Title = "Only The Old Tag";
    v1Only.v1Artist = "Somebody           ";
    Mp3Options mono64;
    mono64.cbrKbps = 64;
    Mp3Options variable;
    variable.cbrKbps = 0;
    Mp3Options low;
    // The smallest rate whose frames still hold the gapless information.
    low.cbrKbps = 32;

    const std::vector<InfoCase> cases = {
        Case("tagged.mp3", EncodeMp3(stereo, 44100, 2, tagged), 2, 3.0, 128000, 128000,
             "Caf\xE9 Song", ToAnsi(L"Zo\u00EB \u0394elta")),
        Case("v1.mp3", EncodeMp3(stereo, 44100, 2, v1Only), 2, 3.0, 40000, 320000,
             "Only The Old Tag", "Somebody"),
        Case("mono22.mp3", EncodeMp3(mono22, 22050, 1, mono64), 1, 2.0, 64000, 64000),
        Case("vbr48.mp3", EncodeMp3(stereo48, 48000, 2, variable), 2, 2.5, 40000, 320000),
        Case("mono8.mp3", EncodeMp3(mono8, 8000, 1, low), 1, 2.0, 32000, 32000),
        Case("comments.vqj",
             EncodeVorbis(stereo, 44100, 2,
                          {{"TITLE", "\xC3\x9C"
                                     "ber Alles"},
                           {"artist", "The \xE2\x82\xAC Band"}}),
             2, 3.0, 40000, 250000, ToAnsi(L"\u00DCber Alles"), ToAnsi(L"The \u20AC Band")),
        Case("mono.xu", EncodeVorbis(mono22, 22050, 1), 1, 2.0, 16000, 160000),
        Case("stereo.wav", WaveBytes(stereo, 44100, 2), 2, 3.0, 1411200, 1411200),
        Case("eight.wav", WaveBytes(mono11, 11025, 1, 8), 1, 1.5, 88200, 88200),
        Case("deep.wav", WaveBytes(stereo48, 48000, 2, 24), 2, 2.5, 2304000, 2304000),
    };
    for (const InfoCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = ScratchFile(c.name);
        WriteBytes(path, c.bytes);
        DWORD elapsed = 0;
        const MediaInfo info = ReadInfo(path, &elapsed);
        EXPECT_LT(elapsed, kInfoPromptMs);
        EXPECT_STREQ(info.location, path.c_str());
        EXPECT_EQ(info.channels, c.channels);
        // Gapless MP3, Vorbis and WAV all know their length to the sample.
        EXPECT_NEAR(info.lengthMs, c.lengthMs, 1);
        EXPECT_GE(info.bitRate, c.minBitRate);
        EXPECT_LE(info.bitRate, c.maxBitRate);
        EXPECT_EQ(info.fileSize, LONG(c.bytes.size()));
        EXPECT_EQ(std::string(info.title), c.title);
        EXPECT_EQ(std::string(info.artist), c.artist);
    }
}

TEST(ZpasdkMediaInfo, LongTextsAreCutToTheirFields)
{
    const std::string longTitle(400, 'x');
    const std::string path = ScratchFile("long.ogg");
    WriteBytes(path, EncodeVorbis(MakeSignal(44100, 1, 0.5), 44100, 1, {{"TITLE", longTitle}}));
    DWORD elapsed = 0;
    const MediaInfo info = ReadInfo(path, &elapsed);
    EXPECT_EQ(std::string(info.title), longTitle.substr(0, sizeof(info.title) - 1));
}

TEST(ZpasdkMediaInfo, ComesAtOnceForALongVariableRateFile)
{
    // Two minutes of variable-rate MP3: its length comes from its frame
    // headers, which are walked, not decoded.
    Mp3Options variable;
    variable.cbrKbps = 0;
    const std::string path = ScratchFile("long.mp3");
    WriteBytes(path, EncodeMp3(MakeSignal(22050, 1, 120.0), 22050, 1, variable));
    DWORD elapsed = 0;
    const MediaInfo info = ReadInfo(path, &elapsed);
    EXPECT_LT(elapsed, kInfoPromptMs);
    EXPECT_NEAR(info.lengthMs, 120000, 1);
}

TEST(ZpasdkMediaInfo, ReadsFileAfterFileThroughASilentDeviceAsTheEngineDoes)
{
    // The engine's way: one player for reading, a silent device installed
    // around each read, a seek, and a stop without waiting once the
    // information is in. A device whose reset takes a second must not make
    // every read take one.
    std::vector<std::string> paths;
    for (int i = 0; i < 5; ++i) {
        paths.push_back(ScratchFile("clip" + std::to_string(i) + ".vq"));
        WriteBytes(paths.back(), EncodeVorbis(MakeSignal(44100, 2, 1.0 + i, i), 44100, 2));
    }
    CTestPlayer reader;
    const DWORD start = GetTickCount();
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        FakeDevicePtr silent = MakeFakeDevice(false);
        silent->silent = true;
        COverride override(silent.get());
        reader.events.Clear();
        ASSERT_EQ(reader.Open(paths[i]), S_OK);
        ASSERT_EQ(Dll().seek(reader.handle(), 500), S_OK);
        ASSERT_EQ(Dll().setPresentationProperties(reader.handle(), 0, 0), S_OK);
        ASSERT_EQ(reader.Begin(), S_OK);
        ASSERT_TRUE(reader.events.WaitFor(kPlayEventMediaInfo, kInfoPromptMs));
        ASSERT_EQ(Dll().stop(reader.handle()), S_OK);
        EXPECT_EQ(reader.events.Info().lengthMs, LONG(1000 + 1000 * i));
    }
    EXPECT_LT(GetTickCount() - start, paths.size() * kInfoPromptMs);
}
