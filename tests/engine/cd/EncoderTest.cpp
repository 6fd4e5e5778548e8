/*
 * Loads the encoder DLLs by name through CEncoder and checks name handling, default codecs and the
 * clean-up of temporary files. Each test calls Prepare first, because that sets the folder the
 * DLLs are loaded from. Each then works on a CEncoder of its own.
 */
#include "tests/engine/cd/CdTestEnvironment.h"

#include <fstream>

namespace {

TEST(Encoder, LoadsByNameWithoutRegardToCaseAndKeepsWhatIsLoaded)
{
    cdtest::Prepare();
    CEncoder encoder;
    ASSERT_EQ(encoder.Load("zeamp3.dll"), S_OK);
    EXPECT_EQ(encoder.GetDllName(), "zeamp3.dll");
    ASSERT_EQ(encoder.Load("ZEAMP3.DLL"), S_OK);
    EXPECT_EQ(encoder.GetDllName(), "zeamp3.dll"); // nothing was reloaded
    char extension[8] = "none";
    EXPECT_TRUE(encoder.GetOutputExtension(extension, sizeof extension));
    EXPECT_STREQ(extension, ".mp3");
    // The static form answers by DLL name alone, and a failure leaves the caller's buffer as it
    // was.
    EXPECT_FALSE(CEncoder::GetOutputExtension("other.dll", extension, sizeof extension));
    EXPECT_STREQ(extension, ".mp3");
    EXPECT_EQ(encoder.Load("..\\zeamp3.dll"), E_INVALIDARG);
    EXPECT_EQ(encoder.Load("zeamissing.dll"), E_FAIL);
    // A failed load does not fall back to the encoder loaded before, so Start has nothing to run
    // and fails too.
    EXPECT_FALSE(encoder.IsLoaded());
    EXPECT_EQ(encoder.Start("x.mp3", 0), E_FAIL);
}

TEST(Encoder, AFirstLoadWithoutPreferencesUsesEachEncodersDefaultCodec)
{
    cdtest::Prepare();
    CEncoder encoder;
    ASSERT_EQ(encoder.Load("zeasdk.dll"), S_OK);
    EXPECT_EQ(encoder.GetCodecID(), kEACodecVellAudio);
    EXPECT_EQ(encoder.GetFlavor(), 13);
    ASSERT_EQ(encoder.Load("zeawave.dll"), S_OK);
    EXPECT_EQ(encoder.GetCodecID(), 0u);
    EXPECT_EQ(encoder.GetFlavor(), 0);
    EACodecInfo info{};
    ASSERT_EQ(encoder.GetCodecInfo(0, 0, &info), S_OK);
    // 44100 samples × 2 channels × 16 bits.
    EXPECT_EQ(info.bitsPerSecond, 1411200);
    EXPECT_EQ(encoder.GetCodecNumFlavors(0), 1);
}

TEST(Encoder, DeleteTempFilesTakesOnlyTheEncodersOwnFiles)
{
    cdtest::Prepare();
    const std::string dir = testsupport::MakeScratchSubdir("encoder-temp");
    // The two names to be deleted have "enc", eight characters and a tilde; the others merely
    // begin with the same letters. The .mp3 one goes too, although the wave encoder is loaded.
    const char* const kFiles[] = {"encA1B2C3D4~.mp3", "Encore.mp3", "encyclopedia.txt",
                                  "enc12345678~.wav"};
    for (const char* file : kFiles)
        std::ofstream(dir + file) << "x";
    CEncoder encoder;
    ASSERT_EQ(encoder.Load("zeawave.dll"), S_OK);
    ASSERT_EQ(encoder.SetTempPath(dir.c_str()), S_OK);
    EXPECT_EQ(encoder.DeleteTempFiles(), S_OK);
    auto exists = [&](const char* file) {
        return GetFileAttributesA((dir + file).c_str()) != INVALID_FILE_ATTRIBUTES;
    };
    EXPECT_FALSE(exists("encA1B2C3D4~.mp3"));
    EXPECT_FALSE(exists("enc12345678~.wav"));
    EXPECT_TRUE(exists("Encore.mp3"));
    EXPECT_TRUE(exists("encyclopedia.txt"));
}

} // namespace
