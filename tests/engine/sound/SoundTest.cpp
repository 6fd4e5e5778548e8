// What a played track sounds like at the sound server, recorded through real
// waveIn from the null sink's monitor (the server's only source), and the
// analog extraction that records the same way.
#include "common/MsgBouncer.h"
#include "engine/encode/EncodeJob.h"
#include "tests/engine/cd/CdTestEnvironment.h"

#include <mmsystem.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

namespace {

using testimage::kFrameBytes;

constexpr LONG kShortTrack = 2; // the noise disc's third track: 375 frames, 5 s
// The longest that the end of what was played may take to reach the recorder.
constexpr DWORD kHearMs = 5000;
constexpr LONG kShortStart = cdtest::kNoiseTrack1 + cdtest::kNoisePregap + cdtest::kNoiseTrack2;

// MSF of a frame number (minutes in the low byte), as the component counts.
CddaMsf FrameToMsf(LONG frame)
{
    return static_cast<CddaMsf>(frame / 4500 | (frame / 75 % 60) << 8 | (frame % 75) << 16);
}

bool HaveSound()
{
    return waveOutGetNumDevs() > 0 && waveInGetNumDevs() > 0;
}

// Records the default source for as long as it lives.
class CRecorder
{
public:
    CRecorder()
    {
        WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
        m_event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        if (waveInOpen(&m_in, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(m_event), 0,
                       CALLBACK_EVENT) != MMSYSERR_NOERROR)
            return;
        for (Slot& slot : m_slots) {
            slot.data.resize(8192);
            slot.header.lpData = reinterpret_cast<LPSTR>(slot.data.data());
            slot.header.dwBufferLength = static_cast<DWORD>(slot.data.size());
            waveInPrepareHeader(m_in, &slot.header, sizeof slot.header);
            waveInAddBuffer(m_in, &slot.header, sizeof slot.header);
        }
        waveInStart(m_in);
        m_thread = std::thread([this] { Collect(); });
    }
    ~CRecorder() { Finish(); }

    std::vector<BYTE> Finish()
    {
        if (m_in) {
            m_quit = true;
            SetEvent(m_event);
            m_thread.join();
            waveInReset(m_in);
            for (Slot& slot : m_slots)
                waveInUnprepareHeader(m_in, &slot.header, sizeof slot.header);
            waveInClose(m_in);
            m_in = nullptr;
        }
        if (m_event)
            CloseHandle(m_event);
        m_event = nullptr;
        return m_heard;
    }

    // Waits until the stereo sample has been heard: the sound server hands
    // over what it played some time after, longer on a busy machine.
    bool WaitToHear(uint32_t sample, DWORD timeoutMs)
    {
        const DWORD start = GetTickCount();
        do {
            {
                std::lock_guard<std::mutex> hold(m_lock);
                for (size_t i = 0; i + 4 <= m_heard.size(); i += 4) {
                    if (std::memcmp(m_heard.data() + i, &sample, 4) == 0)
                        return true;
                }
            }
            Sleep(50);
        } while (GetTickCount() - start < timeoutMs);
        return false;
    }

private:
    struct Slot
    {
        WAVEHDR header{};
        std::vector<BYTE> data;
    };

    void Collect()
    {
        while (!m_quit) {
            WaitForSingleObject(m_event, 50);
            for (Slot& slot : m_slots) {
                if (!(slot.header.dwFlags & WHDR_DONE) || m_quit)
                    continue;
                {
                    std::lock_guard<std::mutex> hold(m_lock);
                    m_heard.insert(m_heard.end(), slot.data.begin(),
                                   slot.data.begin() + slot.header.dwBytesRecorded);
                }
                slot.header.dwFlags &= ~WHDR_DONE;
                slot.header.dwBytesRecorded = 0;
                waveInAddBuffer(m_in, &slot.header, sizeof slot.header);
            }
        }
    }

    HWAVEIN m_in = nullptr;
    HANDLE m_event = nullptr;
    Slot m_slots[16];
    std::thread m_thread;
    std::atomic<bool> m_quit{false};
    std::mutex m_lock; // guards m_heard while the collecting thread runs
    std::vector<BYTE> m_heard;
};

// Stereo samples, without the silent ones: the server inserts silence under load.
std::vector<uint32_t> Sounding(const BYTE* bytes, size_t count)
{
    std::vector<uint32_t> samples;
    for (size_t i = 0; i + 4 <= count; i += 4) {
        uint32_t sample = 0;
        std::memcpy(&sample, bytes + i, 4);
        if (sample != 0)
            samples.push_back(sample);
    }
    return samples;
}

// How many of the track's samples were heard in order, from the first one heard.
size_t HeardInOrder(const std::vector<uint32_t>& heard, const std::vector<uint32_t>& track)
{
    if (track.empty())
        return 0;
    const auto first = std::find(heard.begin(), heard.end(), track[0]);
    size_t matched = 0;
    for (auto at = first; at != heard.end() && matched < track.size() && *at == track[matched];
         ++at)
        ++matched;
    return matched;
}

struct PlayEvents
{
    int positions = 0;
    int trackStarts = 0;
    std::vector<LPARAM> indexes;
    bool ended = false;
};

LRESULT CALLBACK OnCdEvent(UINT code, WPARAM, LPARAM, void* user)
{
    PlayEvents& events = *static_cast<PlayEvents*>(user);
    if (code == EV_POSITION)
        ++events.positions;
    if (code == EV_TRACK_STARTED)
        ++events.trackStarts;
    if (code == EV_END_OF_MEDIA)
        events.ended = true;
    return 0;
}

LRESULT CALLBACK OnIndexEvent(UINT code, WPARAM wParam, LPARAM lParam, void* user)
{
    if (code == EV_TRACK_INDEX)
        static_cast<PlayEvents*>(user)->indexes.push_back(lParam);
    return OnCdEvent(code, wParam, lParam, user);
}

// Serves the bouncer's calls until the play has ended.
void PumpUntilEnded(const PlayEvents& events)
{
    const DWORD start = GetTickCount();
    while (!events.ended && GetTickCount() - start < 15000) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        Sleep(10);
    }
}

TEST(Sound, APlayedTrackIsHeardAtTheSoundServer)
{
    if (!HaveSound())
        GTEST_SKIP() << "no sound devices";
    cdtest::UseDrive(cdtest::kNoiseDrive);
    CMsgBouncer::SetUiThread();
    CMsgBouncer bouncer;
    ASSERT_TRUE(bouncer.Acquire());
    PlayEvents events;
    CCDAudio cd;
    cd.SetEventCallback(&OnCdEvent, &events);
    CRecorder recorder;
    ASSERT_EQ(cd.PlayTrack(kShortTrack), S_OK);
    // The position checks reach this (UI) thread through the bouncer.
    PumpUntilEnded(events);
    const auto track =
        Sounding(cdtest::NoiseImage().data() + static_cast<size_t>(kShortStart) * kFrameBytes,
                 static_cast<size_t>(cdtest::kNoiseTrack3) * kFrameBytes);
    ASSERT_FALSE(track.empty());
    recorder.WaitToHear(track.back(), kHearMs);
    const std::vector<BYTE> heard = recorder.Finish();
    cd.Stop();
    cd.SetEventCallback(nullptr, nullptr);
    bouncer.Release();
    EXPECT_TRUE(events.ended);
    EXPECT_GE(events.positions, 30);
    EXPECT_EQ(events.trackStarts, 1);
    const size_t matched = HeardInOrder(Sounding(heard.data(), heard.size()), track);
    EXPECT_GE(matched, track.size() * 98 / 100) << matched << " of " << track.size();
}

TEST(Sound, ConsecutiveTracksPlayWithoutAGap)
{
    if (!HaveSound())
        GTEST_SKIP() << "no sound devices";
    cdtest::UseDrive(cdtest::kNoiseDrive);
    CMsgBouncer::SetUiThread();
    CMsgBouncer bouncer;
    ASSERT_TRUE(bouncer.Acquire());
    PlayEvents events;
    CCDAudio cd;
    cd.SetEventCallback(&OnIndexEvent, &events);
    CRecorder recorder;
    // From the last second of the first track across the second one's pregap
    // into the second track, in one stretch.
    ASSERT_EQ(cd.PlayTrack(0), S_OK);
    constexpr LONG kFrom = cdtest::kNoiseTrack1 - 75;
    constexpr LONG kFrames = 75 + cdtest::kNoisePregap + 150;
    ASSERT_EQ(cd.PlayRange(FrameToMsf(kFrom + kCddaLeadInFrames), FrameToMsf(kFrames)), S_OK);
    PumpUntilEnded(events);
    const auto played =
        Sounding(cdtest::NoiseImage().data() + static_cast<size_t>(kFrom) * kFrameBytes,
                 static_cast<size_t>(kFrames) * kFrameBytes);
    ASSERT_FALSE(played.empty());
    recorder.WaitToHear(played.back(), kHearMs);
    const std::vector<BYTE> heard = recorder.Finish();
    cd.Stop();
    cd.SetEventCallback(nullptr, nullptr);
    bouncer.Release();
    EXPECT_TRUE(events.ended);
    EXPECT_EQ(events.indexes, (std::vector<LPARAM>{1}));
    const size_t matched = HeardInOrder(Sounding(heard.data(), heard.size()), played);
    EXPECT_GE(matched, played.size() * 98 / 100) << matched << " of " << played.size();
}

struct JobEnd
{
    LONG result = 1;
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ~JobEnd() { CloseHandle(event); }
};

LONG WINAPI OnJobEvent(LONG code, UINT_PTR wParam, INT_PTR, void* user)
{
    if (code == kEAEventEnded) {
        JobEnd& end = *static_cast<JobEnd*>(user);
        end.result = static_cast<LONG>(wParam);
        SetEvent(end.event);
    }
    return 0;
}

TEST(Sound, AnalogModeRecordsWhatTheSoundCardHears)
{
    if (!HaveSound())
        GTEST_SKIP() << "no sound devices";
    cdtest::UseDrive(cdtest::kNoiseDrive);
    cdtest::Host().SetPrefString("DefEADll", "zeawave.dll");
    const std::string target = testsupport::MakeScratchSubdir("analog") + "analog.wav";
    JobEnd end;
    {
        CEncodeJob job;
        job.SetEventSink(&OnJobEvent, &end);
        ASSERT_EQ(job.PrepareCDTrack(kShortTrack, kExtractAnalog, 10), S_OK);
        // As the record job does: the encoder runs on its own thread, and the
        // drive starts playing once it does.
        ASSERT_EQ(job.EncodeCDTrack(target.c_str(), 1, nullptr), S_OK);
        ASSERT_EQ(WaitForSingleObject(end.event, 30000), WAIT_OBJECT_0);
    }
    EXPECT_EQ(end.result, 0);
    EXPECT_EQ(CCDAudio().GetReadState(), kReadStateOk);
    std::ifstream in(target, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(file.size(), 44u + static_cast<size_t>(cdtest::kNoiseTrack3) * kFrameBytes);
    const auto track =
        Sounding(cdtest::NoiseImage().data() + static_cast<size_t>(kShortStart) * kFrameBytes,
                 static_cast<size_t>(cdtest::kNoiseTrack3) * kFrameBytes);
    const auto recorded =
        Sounding(reinterpret_cast<const BYTE*>(file.data()) + 44, file.size() - 44);
    const size_t matched = HeardInOrder(recorded, track);
    // The start comes late by the sound server's latency, so the end is cut off.
    EXPECT_GE(matched, track.size() * 80 / 100) << matched << " of " << track.size();
    EXPECT_EQ(matched, recorded.size() - (std::find(recorded.begin(), recorded.end(), track[0]) -
                                          recorded.begin()));
}

} // namespace
