#include "engine/EngineHost.h"
#include "engine/encode/EncodeJob.h"
#include "engine/wav/WaveAudio.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>

namespace {

// Hands back the caller's default for preferences other than the encoder, so results don't depend
// on stored settings. Messages are recorded and answered with IDOK at once, so no dialog can block
// a run.
class CHost final : public IEngineHost
{
public:
    DWORD GetPrefDWORD(const char*, DWORD value) override { return value; }
    void SetPrefDWORD(const char*, DWORD) override {}
    std::string GetPrefString(const char* name, const char* value) override
    {
        // The default becomes a std::string here, so it must not be null when another preference
        // is asked for.
        return std::strcmp(name, "DefEADll") == 0 ? encoder : value;
    }
    DWORD GetUserPrefDWORD(const char*, DWORD value) override { return value; }
    void ReportError(HRESULT code) override { errors.push_back(code); }
    int ShowMessage(const char* text, const char*, UINT) override
    {
        messages.push_back(text);
        return IDOK;
    }
    void ShowInLibrary(long) override {}

    std::string encoder = "zeawave.dll";
    std::vector<HRESULT> errors;
    std::vector<std::string> messages;
};

// Appends the low byte first, as RIFF stores numbers: 44100 (0xAC44) becomes 44 AC 00 00.
void Put32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>(v >> (8 * i));
}

void Put16(std::string& s, uint16_t v)
{
    s += static_cast<char>(v);
    s += static_cast<char>(v >> 8);
}

// A RIFF file: the form, a fmt chunk and a data chunk whose stated sizes may lie.
std::string Wave(uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data,
                 int64_t statedData = -1, const char* form = "WAVE", uint32_t fmtSize = 16)
{
    std::string fmt;
    Put16(fmt, 1);
    Put16(fmt, channels);
    Put32(fmt, rate);
    Put32(fmt, rate * channels * bits / 8);
    Put16(fmt, static_cast<uint16_t>(channels * bits / 8));
    Put16(fmt, bits);
    // Cuts or zero-fills the chunk to the stated size. With 8, only the tag, the channels and the
    // rate remain; the bit depth is gone.
    fmt.resize(fmtSize, '\0');
    std::string body = form;
    body += "fmt ";
    Put32(body, fmtSize);
    body += fmt;
    body += "data";
    // Only this size can lie about the data. The RIFF size below is taken from the real body, so a
    // test with a false data size has just that one thing wrong.
    Put32(body,
          statedData < 0 ? static_cast<uint32_t>(data.size()) : static_cast<uint32_t>(statedData));
    body += data;
    std::string file = "RIFF";
    Put32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

// The bytes run 3, 10, 17 and so on, repeating only after 256, so 400-byte blocks handed out in
// the wrong order would not compare equal.
std::string Samples(size_t bytes)
{
    std::string data(bytes, '\0');
    for (size_t i = 0; i < bytes; ++i)
        data[i] = static_cast<char>(i * 7 + 3);
    return data;
}

std::string Write(const std::string& name, const std::string& bytes)
{
    const std::string path = testsupport::MakeScratchSubdir("wav") + name;
    // Binary mode matters: the second byte of Samples is 10, a newline, which text mode would
    // expand on Windows. The temporary stream closes at the end of this statement, so the file is
    // complete before its path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

class WaveAudioTest : public ::testing::Test
{
protected:
    void SetUp() override { SetEngineHost(&m_host); }
    // The host is a member of the fixture, so the engine must let go of it before the fixture is
    // destroyed.
    void TearDown() override { SetEngineHost(nullptr); }
    CHost m_host;
};

TEST_F(WaveAudioTest, ALoadedFileKnowsItsFormatAndLength)
{
    CWaveAudio wave;
    // 44100 samples of 4 bytes make 176400 bytes a second, so 1764000 bytes last 10000 ms.
    ASSERT_EQ(wave.Load(Write("ten.wav", Wave(2, 44100, 16, Samples(1764000))).c_str()), S_OK);
    LONG channels = 0, rate = 0, bits = 0, ms = 0;
    ASSERT_EQ(wave.GetFormat(&channels, &rate, &bits), S_OK);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(bits, 16);
    ASSERT_EQ(wave.GetTotalTime(&ms), S_OK);
    EXPECT_EQ(ms, 10000);
    EXPECT_EQ(wave.GetFormat(nullptr, &rate, &bits), E_FAIL);
}

TEST_F(WaveAudioTest, BlocksAreHandedOutUntilAnEmptyLastOne)
{
    CWaveAudio wave;
    const std::string data = Samples(1000);
    ASSERT_EQ(wave.Load(Write("short.wav", Wave(2, 44100, 16, data)).c_str()), S_OK);
    std::vector<BYTE> buffer(400);
    LONG time = -1, bytes = 0, flags = -1;
    ASSERT_EQ(WWGetFirstAudioSample(buffer.data(), 400, &time, &bytes, &flags, &wave), S_OK);
    EXPECT_EQ(std::memcmp(buffer.data(), data.data(), 400), 0);
    std::vector<LONG> sizes{bytes};
    std::vector<LONG> allFlags{flags};
    EXPECT_EQ(time, 0);
    for (int i = 0; i < 3; ++i) {
        // The block size is given only on the first call; later blocks keep to it.
        ASSERT_EQ(WWGetNextAudioSample(buffer.data(), &time, &bytes, &flags, &wave), S_OK);
        sizes.push_back(bytes);
        allFlags.push_back(flags);
    }
    // 1000 bytes come as 400, 400 and 200. The short block still has flag 0; the end is marked by
    // 2 on the empty block after it.
    EXPECT_EQ(sizes, (std::vector<LONG>{400, 400, 200, 0}));
    EXPECT_EQ(allFlags, (std::vector<LONG>{0, 0, 0, 2}));
    EXPECT_EQ(WWGetFirstAudioSample(nullptr, 400, &time, &bytes, &flags, &wave), E_FAIL);
    EXPECT_EQ(WWGetFirstAudioSample(buffer.data(), 0, &time, &bytes, &flags, &wave), E_FAIL);
}

TEST_F(WaveAudioTest, FilesThatAreNotWhatTheyClaimAreRefused)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* message;
    };
    const std::string data = Samples(4000);
    // Each entry spoils one property of an otherwise valid file. Cutting at 30 bytes leaves the
    // 12-byte RIFF header, the 8-byte chunk header and 10 of the 16 format bytes; its message text
    // is left open by the null, but exactly one message is still required.
    const Case kCases[] = {
        {"other-form.wav", Wave(2, 44100, 16, data, -1, "AVI "),
         "This is not a waveform-audio file."},
        {"empty-data.wav", Wave(2, 44100, 16, ""), "The data chunk contains no data."},
        {"data-past-end.wav", Wave(2, 44100, 16, data, 400000000), "Failed to read data chunk."},
        {"tiny-format.wav", Wave(2, 44100, 16, data, -1, "WAVE", 8),
         "Failed to read format chunk."},
        {"no-channels.wav", Wave(0, 44100, 16, data), "Failed to read format chunk."},
        {"odd-bits.wav", Wave(2, 44100, 12, data), "Failed to read format chunk."},
        {"zero-rate.wav", Wave(2, 0, 16, data), "Failed to read format chunk."},
        {"truncated.wav", Wave(2, 44100, 16, data).substr(0, 30), nullptr},
    };
    for (const Case& c : kCases) {
        CWaveAudio wave;
        // The host outlives the loop's passes, so old messages must go for the count of one to
        // hold.
        m_host.messages.clear();
        EXPECT_EQ(wave.Load(Write(c.name, c.bytes).c_str()), E_FAIL) << c.name;
        ASSERT_EQ(m_host.messages.size(), 1u) << c.name;
        if (c.message) {
            EXPECT_EQ(m_host.messages[0], c.message) << c.name;
        }
    }
    CWaveAudio missing;
    EXPECT_EQ(missing.Load((testsupport::ScratchDir() + "nothing.wav").c_str()), E_FAIL);
    EXPECT_EQ(m_host.messages.back(), "Failed to open file.");
}

TEST_F(WaveAudioTest, ConvertingToWavNeverWritesOverTheSource)
{
    CEncoder::SetDllFolder(testsupport::DistDir());
    const std::string data = Samples(176400);
    const std::string source = Write("song.wav", Wave(2, 44100, 16, data));
    CEncodeJob job;
    std::string output;
    EncodeSourceInfo info;
    ASSERT_EQ(job.EncodeWaveFile(source.c_str(), nullptr, &output, &info), S_OK);
    EXPECT_EQ(info.channels, 2);
    EXPECT_NE(_stricmp(output.c_str(), source.c_str()), 0);
    // The source already has the name a WAV conversion would take, so a number is added before the
    // extension.
    EXPECT_EQ(output.substr(output.size() - 11), "song(1).wav");
    std::ifstream in(output, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    // The output is a plain 44-byte header followed by the unchanged samples.
    ASSERT_EQ(written.size(), 44 + data.size());
    EXPECT_EQ(written.substr(44), data);
    std::ifstream original(source, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(original)),
                           std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, Wave(2, 44100, 16, data));

    // The same job picks up the new encoder on its next call. The extension now differs from the
    // source's, so no number is needed.
    m_host.encoder = "zeamp3.dll";
    ASSERT_EQ(job.EncodeWaveFile(source.c_str(), nullptr, &output, nullptr), S_OK);
    EXPECT_EQ(output.substr(output.size() - 8), "song.mp3");
}

TEST_F(WaveAudioTest, ConversionStopsAtASourceThatCannotBeReadOrIsNotStereo)
{
    CEncoder::SetDllFolder(testsupport::DistDir());
    CEncodeJob job;
    std::string output;
    EXPECT_EQ(job.EncodeWaveFile((testsupport::ScratchDir() + "absent.wav").c_str(), nullptr,
                                 &output, nullptr),
              E_FAIL);
    EXPECT_TRUE(output.empty());
    const std::string mono = Write("mono.wav", Wave(1, 44100, 16, Samples(8820)));
    EXPECT_EQ(job.EncodeWaveFile(mono.c_str(), nullptr, &output, nullptr), E_FAIL);
    // One error after two failed conversions: the absent file returns E_FAIL without reporting a
    // code, and only the mono file adds one.
    ASSERT_EQ(m_host.errors.size(), 1u);
    EXPECT_EQ(m_host.errors[0], kErrWaveNotStereo);
    EXPECT_TRUE(output.empty());
}

} // namespace
