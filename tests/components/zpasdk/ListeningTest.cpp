// Plays files aloud for listen.sh, which records the sound server's output and
// compares it with what should have been heard. Skipped unless it runs them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/components/zpasdk/Fixtures.h"
#include "tests/components/zpasdk/PlaybackDll.h"

using namespace zpasdk_test;

namespace {

void WriteRaw(const std::string& path, const std::vector<int16_t>& pcm, const char* mode)
{
    FILE* file = std::fopen(path.c_str(), mode);
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(pcm.data(), sizeof(int16_t), pcm.size(), file);
    std::fclose(file);
}

void PlayAloud(const std::string& path, DWORD startMs, DWORD seekAfterMs = 0, DWORD seekToMs = 0)
{
    CTestPlayer player;
    ASSERT_EQ(player.Open(path), S_OK);
    if (startMs) {
        ASSERT_EQ(Dll().seek(player.handle(), startMs), S_OK);
    }
    ASSERT_EQ(player.Begin(), S_OK);
    if (seekAfterMs) {
        ASSERT_TRUE(player.events.WaitFor(kPlayEventClipStarted, 2000));
        Sleep(seekAfterMs);
        ASSERT_EQ(Dll().seek(player.handle(), seekToMs), S_OK);
    }
    ASSERT_TRUE(player.events.WaitFor(kPlayEventEnd, 15000)) << path;
    EXPECT_EQ(player.events.Count(kPlayEventError), 0u);
    // A pause between files, as between tracks.
    Sleep(400);
}

} // namespace

TEST(ZpasdkListening, PlaysWhatIsInTheFilesFromWhereItWasAsked)
{
    const char* folderValue = std::getenv("ZPASDK_LISTEN_DIR");
    if (!folderValue)
        GTEST_SKIP() << "run by listen.sh, which records what is heard";
    std::string folder = folderValue;
    if (folder.back() != '\\')
        folder += '\\';
    // Only CD-quality files: the sound server passes them on bit for bit.
    const std::string wave = folder + "song.wav", mp3 = folder + "song.mp3",
                      ogg = folder + "song.vqj";
    WriteBytes(wave, WaveBytes(MakeSignal(44100, 2, 2.0, 11), 44100, 2));
    WriteBytes(mp3, EncodeMp3(MakeSignal(44100, 2, 2.0, 12), 44100, 2));
    WriteBytes(ogg, EncodeVorbis(MakeSignal(44100, 2, 3.0, 13), 44100, 2));
    constexpr DWORD kOggStartMs = 1000;
    constexpr DWORD kSeekAfterMs = 700, kSeekToMs = 500;

    // What should be heard, from the player's own decoding.
    const std::string expected = folder + "expected.raw";
    WriteRaw(expected, DecodeThroughPlayer(wave), "wb");
    WriteRaw(expected, DecodeThroughPlayer(mp3), "ab");
    WriteRaw(expected, DecodeThroughPlayer(ogg, kOggStartMs), "ab");
    WriteRaw(folder + "seeked.raw", DecodeThroughPlayer(mp3), "wb");
    FILE* manifest = std::fopen((folder + "manifest.txt").c_str(), "w");
    ASSERT_NE(manifest, nullptr);
    std::fprintf(manifest, "ogg_start_ms=%lu\nseek_to_ms=%lu\n", kOggStartMs, kSeekToMs);
    std::fclose(manifest);

    PlayAloud(wave, 0);
    PlayAloud(mp3, 0);
    PlayAloud(ogg, kOggStartMs);
    PlayAloud(mp3, 0, kSeekAfterMs, kSeekToMs);
}
