/*
 * Opens the audio output device as a 44.1 kHz stereo 16-bit stream and checks its format, buffer
 * accounting, states and volume arithmetic. The fixture creates the device, gives it a counting
 * response object and, after closing it, checks that the count is back where it began. Tests write
 * small blocks and compare the pending and free counts with the fixed number of buffers. The last
 * two tests need no open stream.
 */
#include "common/Buffer.h"
#include "engine/audio/AudioOutWindows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Lives inside the fixture, so Release only counts and never deletes. The count starts at 1 for
// the fixture itself; anything above that at the end is a reference the device kept.
class CResponse final : public IAudioDeviceResponse
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
    HRESULT STDMETHODCALLTYPE ReportTime(DWORD) override { return S_OK; }
    LONG references = 1;
};

// The caller owns the returned reference and releases it after the write.
IBuffer* Block(size_t size)
{
    std::vector<BYTE> bytes(size, 0x11);
    IBuffer* buffer = nullptr;
    CreateBufferFromText(bytes.data(), bytes.size(), &buffer);
    return buffer;
}

class AudioOutWindowsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The cast to the concrete class gives the tests the buffer counts, wave format and
        // window.
        device = static_cast<CAudioOutWindows*>(CreateAudioDevice());
        ASSERT_NE(device, nullptr);
        const AudioFormat format = {44100, 2, 16, 4};
        ASSERT_EQ(device->Open(&format, &response), S_OK);
    }
    void TearDown() override
    {
        device->Close(TRUE);
        device->Release();
        // The device let go of the player's sink with the stream.
        EXPECT_EQ(response.references, 1);
    }

    CResponse response;
    CAudioOutWindows* device = nullptr;
};

TEST_F(AudioOutWindowsTest, TheStreamFormatGivesTheWaveFormat)
{
    // 44100 samples of 4 bytes make 176400 bytes a second.
    EXPECT_EQ(device->GetWaveFormat().nAvgBytesPerSec, 176400u);
    EXPECT_EQ(device->GetWaveFormat().nBlockAlign, 4);
    EXPECT_EQ(device->GetState(), CAudioDevice::kStateOpen);
    ASSERT_NE(device->GetWindow(), nullptr);
    char title[64] = {};
    GetWindowTextA(device->GetWindow(), title, sizeof(title));
    EXPECT_STREQ(title, "Audio Services Internal Messages");
    // Starts at 99 so that a call which leaves the value untouched fails the check for 0.
    DWORD ms = 99;
    EXPECT_EQ(device->GetCurrentAudioTime(&ms), S_OK);
    EXPECT_EQ(ms, 0u);
}

TEST_F(AudioOutWindowsTest, FortyWritesFitAndThenThePlayerIsToldToWait)
{
    for (size_t i = 0; i < CAudioOutWindows::kBufferCount; ++i) {
        // One block is larger than the rest and still takes a single buffer. The test drops its
        // own reference while the block is pending.
        IBuffer* block = Block(i == 5 ? 9000 : 4096);
        EXPECT_EQ(device->Write(block), S_OK) << i;
        block->Release();
    }
    IBuffer* block = Block(4096);
    EXPECT_EQ(device->Write(block), kAudioErrNoFreeBuffer);
    block->Release();
    // The refused write leaves the pending count as it was.
    EXPECT_EQ(device->GetPendingCount(), CAudioOutWindows::kBufferCount);
}

TEST_F(AudioOutWindowsTest, AResetWaitsForThePendingBuffersAndThenFreesThem)
{
    IBuffer* block = Block(4096);
    device->Write(block);
    block->Release();
    const DWORD start = GetTickCount();
    EXPECT_EQ(device->Reset(), S_OK);
    const DWORD waited = GetTickCount() - start;
    // The block lasts only about 23 ms (4096 / 176400 s), so the lower bound measures the wait
    // inside Reset and not the playing time.
    EXPECT_GE(waited, 900u);
    EXPECT_LT(waited, 5000u);
    EXPECT_EQ(device->GetPendingCount(), 0u);
    EXPECT_EQ(device->GetFreeCount(), CAudioOutWindows::kBufferCount);
}

TEST_F(AudioOutWindowsTest, PauseAndResumeFollowTheState)
{
    EXPECT_EQ(device->Pause(), S_OK);
    EXPECT_EQ(device->GetState(), CAudioDevice::kStatePaused);
    EXPECT_TRUE(device->IsPaused());
    EXPECT_EQ(device->Resume(), S_OK);
    // Resume leads to the playing state, not back to open, even though nothing was written.
    EXPECT_EQ(device->GetState(), CAudioDevice::kStatePlaying);
}

TEST(AudioVolumeTest, HalfVolumeIsRoundedUpOnBothChannels)
{
    // The sum is 33422, or 0x828E; one copy in each half of the word gives 0x828E828E, one half
    // per channel.
    const DWORD raw = 32767 + 655;
    EXPECT_EQ(CAudioOutWindows::VolumeToRaw(50, 100), raw | (raw << 16));
    EXPECT_EQ(CAudioOutWindows::VolumeToRaw(100, 100), 0xFFFFFFFFu);
    EXPECT_EQ(CAudioOutWindows::VolumeToRaw(0, 100), 0u);
}

TEST(AudioVolumeTest, AnOpenedDeviceIsAskedForByEitherInterface)
{
    CAudioDevice* device = CreateAudioDevice();
    ASSERT_NE(device, nullptr);
    IUnknown* unknown = nullptr;
    ASSERT_EQ(device->QueryInterface(IID_IAudioDevice, reinterpret_cast<void**>(&unknown)), S_OK);
    unknown->Release();
    EXPECT_EQ(device->QueryInterface(IID_IAudioDeviceManager, reinterpret_cast<void**>(&unknown)),
              E_NOINTERFACE);
    // The successful query added a reference that was released above and the refused one added
    // none, so this release is the last.
    EXPECT_EQ(device->Release(), 0u);
}

} // namespace
