/*
 * Checks CMixer against an in-memory device, and CLevelMeter against small sample arrays and, if
 * the machine has one, a real recording input. Each mixer test fills a device with lines and
 * controls, gives it away to a mixer and then reads back what the mixer found, scaled or
 * remembered. The device has to be filled before it is handed over, since the test keeps no
 * pointer to it. Where the controls do nothing, a follower records the volume and mute the mixer
 * passes on instead.
 */
#include "engine/mixer/Mixer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// A mixer of made-up lines and controls. A control that "does nothing"
// answers every call with success and leaves the caller's value alone, as
// Wine's wave-out volume does.
class CFakeMixerDevice final : public IMixerDevice
{
public:
    struct Control
    {
        // Must be unique over all lines, not just within one: Find searches by id alone and
        // returns the first match.
        DWORD id;
        LONG minimum;
        LONG maximum;
        LONG value;
        bool works;
    };

    // A line exists as soon as it has one control. Adding the same line and type again replaces
    // the earlier control.
    void AddControl(DWORD line, DWORD type, Control control) { m_lines[line][type] = control; }

    UINT GetDeviceCount() override { return 1; }
    // The handle is just a non-null number; the other methods ignore the one they are given.
    MMRESULT Open(UINT, HWND, HMIXER* mixer) override
    {
        *mixer = reinterpret_cast<HMIXER>(static_cast<UINT_PTR>(0x51));
        return MMSYSERR_NOERROR;
    }
    MMRESULT Close(HMIXER) override { return MMSYSERR_NOERROR; }
    MMRESULT GetCaps(HMIXER, MIXERCAPSA* caps) override
    {
        *caps = MIXERCAPSA{};
        return MMSYSERR_NOERROR;
    }
    MMRESULT GetLineInfo(HMIXER, MIXERLINEA* line, DWORD) override
    {
        if (!m_lines.count(line->dwComponentType))
            return MIXERR_INVALLINE;
        // The component type doubles as the line id, so GetLineControls can use the id directly as
        // the key into m_lines.
        line->dwLineID = line->dwComponentType;
        return MMSYSERR_NOERROR;
    }
    MMRESULT GetLineControls(HMIXER, MIXERLINECONTROLSA* controls, DWORD) override
    {
        auto line = m_lines.find(controls->dwLineID);
        if (line == m_lines.end() || !line->second.count(controls->dwControlType))
            return MIXERR_INVALCONTROL;
        const Control& control = line->second[controls->dwControlType];
        // Only the id and the bounds are written, and only for a single control; everything else
        // in the caller's structure stays as it was.
        controls->pamxctrl->dwControlID = control.id;
        controls->pamxctrl->Bounds.lMinimum = control.minimum;
        controls->pamxctrl->Bounds.lMaximum = control.maximum;
        return MMSYSERR_NOERROR;
    }
    MMRESULT GetControlDetails(HMIXER, MIXERCONTROLDETAILS* details, DWORD) override
    {
        Control* control = Find(details->dwControlID);
        if (!control)
            return MIXERR_INVALCONTROL;
        // A control that does not work leaves the caller's buffer untouched and still reports
        // success, so the return code alone cannot tell the two kinds apart. The value is signed
        // here because a peak meter goes below zero.
        if (control->works)
            static_cast<MIXERCONTROLDETAILS_SIGNED*>(details->paDetails)->lValue = control->value;
        return MMSYSERR_NOERROR;
    }
    MMRESULT SetControlDetails(HMIXER, MIXERCONTROLDETAILS* details, DWORD) override
    {
        Control* control = Find(details->dwControlID);
        if (!control)
            return MIXERR_INVALCONTROL;
        // The new value is stored without a check against the bounds, so a test reads back exactly
        // what the mixer wrote.
        if (control->works)
            control->value = static_cast<LONG>(
                static_cast<MIXERCONTROLDETAILS_UNSIGNED*>(details->paDetails)->dwValue);
        return MMSYSERR_NOERROR;
    }

    // Gives a pointer into m_lines, so that SetControlDetails changes the stored control itself;
    // null for an unknown id.
    Control* Find(DWORD id)
    {
        for (auto& line : m_lines)
            for (auto& control : line.second)
                if (control.second.id == id)
                    return &control.second;
        return nullptr;
    }

private:
    // Line type first, then control type: one line can carry a volume and a mute, but not two
    // volumes.
    std::map<DWORD, std::map<DWORD, Control>> m_lines;
};

constexpr DWORD kWaveVolume = 10;
constexpr DWORD kCdVolume = 11;
constexpr DWORD kCdMute = 12;
constexpr DWORD kSpeakers = 13;
constexpr DWORD kRecordMeter = 14;

class CFollower final : public IVolumeFollower
{
public:
    void OnWaveVolumeChanged(DWORD percent) override { wave = static_cast<LONG>(percent); }
    void OnCDMuteChanged(bool on) override { muted = on ? 1 : 0; }
    // -1 means that no call has come yet: a percentage starts at 0 and muted becomes 0 or 1.
    LONG wave = -1;
    int muted = -1;
};

// A sound card with every line: wave-out, CD (volume and mute), speakers.
std::unique_ptr<CFakeMixerDevice> FullCard(bool waveWorks = true, bool cdWorks = true)
{
    auto device = std::make_unique<CFakeMixerDevice>();
    // Wave and CD start at different values, 40000 and 20000, so a volume restored to the wrong
    // control shows. There is no peak meter here; the test that wants one adds it.
    device->AddControl(MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, MIXERCONTROL_CONTROLTYPE_VOLUME,
                       {kWaveVolume, 0, 65535, 40000, waveWorks});
    device->AddControl(MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, MIXERCONTROL_CONTROLTYPE_VOLUME,
                       {kCdVolume, 0, 65535, 20000, cdWorks});
    device->AddControl(MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, MIXERCONTROL_CONTROLTYPE_MUTE,
                       {kCdMute, 0, 1, 0, cdWorks});
    device->AddControl(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, MIXERCONTROL_CONTROLTYPE_VOLUME,
                       {kSpeakers, 0, 65535, 65535, true});
    return device;
}

TEST(MixerTest, PercentsAreOfTheControlsRange)
{
    CMixer mixer(FullCard());
    ASSERT_EQ(mixer.Open(nullptr), 1);
    // 32768 of 65535 is just over 50 percent and reads as 50. The other way, half of 65535 is
    // 32767.5, and the expected 32767 shows that the fraction is dropped.
    ASSERT_EQ(mixer.SetWaveVolume(32768), 1);
    DWORD percent = 0;
    ASSERT_EQ(mixer.GetWaveVolumePercent(&percent), 1);
    EXPECT_EQ(percent, 50u);
    ASSERT_EQ(mixer.SetCDVolumePercent(50), 1);
    EXPECT_EQ(mixer.GetCDVolume(), 32767u);
    LONG minimum = -1;
    LONG maximum = -1;
    ASSERT_EQ(mixer.GetSpeakerRange(&minimum, &maximum), 1);
    EXPECT_EQ(maximum, 65535);
}

TEST(MixerTest, RecordMuteGivesBackTheVolumesBeforeItEvenWhenMutedTwice)
{
    CMixer mixer(FullCard());
    ASSERT_EQ(mixer.Open(nullptr), 1);
    mixer.SetRecordMute(true);
    EXPECT_EQ(mixer.GetWaveVolume(), 0u);
    EXPECT_EQ(mixer.GetCDVolume(), 0u);
    // By now both volumes are 0. If the second mute saved them again, switching it off would bring
    // back 0 instead of 40000 and 20000.
    mixer.SetRecordMute(true);
    mixer.SetRecordMute(false);
    EXPECT_FALSE(mixer.IsRecordMuteOn());
    EXPECT_EQ(mixer.GetWaveVolume(), 40000u);
    EXPECT_EQ(mixer.GetCDVolume(), 20000u);
}

TEST(MixerTest, ControlsThatDoNothingAreKeptByTheMixerAndHandedToItsFollower)
{
    // An open mixer with dead controls and a mixer that was not opened at all must behave alike,
    // so both go through the same checks.
    for (bool open : {true, false}) {
        CMixer mixer(FullCard(false, false));
        CFollower follower;
        mixer.SetFollower(&follower);
        if (open) {
            ASSERT_EQ(mixer.Open(nullptr), 1);
        }
        EXPECT_FALSE(mixer.GetWaveControl().works);
        // Playback is heard at full volume...
        DWORD percent = 0;
        ASSERT_EQ(mixer.GetWaveVolumePercent(&percent), 1);
        EXPECT_EQ(percent, 100u);
        // ...and a mute still silences it, the drive too.
        mixer.SetRecordMute(true);
        // The dead controls cannot carry the mute, so it has to arrive at the follower: wave at 0
        // percent and the CD muted.
        EXPECT_EQ(follower.wave, 0);
        EXPECT_EQ(follower.muted, 1);
        ASSERT_EQ(mixer.GetWaveVolumePercent(&percent), 1);
        EXPECT_EQ(percent, 0u);
        mixer.SetRecordMute(false);
        EXPECT_EQ(follower.wave, 100);
        EXPECT_EQ(follower.muted, 0);
        ASSERT_EQ(mixer.SetCDMute(1), 1);
        EXPECT_EQ(follower.muted, 1);
        DWORD muted = 0;
        // The device would leave this variable at 0, so the 1 must come from the mixer's own
        // record of the mute.
        ASSERT_EQ(mixer.GetCDMute(&muted), 1);
        EXPECT_EQ(muted, 1u);
    }
}

TEST(MixerTest, AMissingLineIsSkipped)
{
    auto device = std::make_unique<CFakeMixerDevice>();
    device->AddControl(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, MIXERCONTROL_CONTROLTYPE_VOLUME,
                       {kSpeakers, 0, 100, 30, true});
    CMixer mixer(std::move(device));
    // Opening succeeds although the device answers MIXERR_INVALLINE for every line but the
    // speakers.
    ASSERT_EQ(mixer.Open(nullptr), 1);
    DWORD percent = 0;
    ASSERT_EQ(mixer.GetSpeakerVolumePercent(&percent), 1);
    EXPECT_EQ(percent, 30u);
    EXPECT_EQ(mixer.GetPlaybackLevel(), 0u);
    EXPECT_FALSE(mixer.GetRecordMeterControl().found);
}

TEST(MixerTest, AnEmptyRangeHasNoPercent)
{
    auto device = std::make_unique<CFakeMixerDevice>();
    // Minimum and maximum are both 7, so the span a percentage would be divided by is 0. The call
    // has to report failure with 0 rather than divide.
    device->AddControl(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, MIXERCONTROL_CONTROLTYPE_VOLUME,
                       {kSpeakers, 7, 7, 7, true});
    CMixer mixer(std::move(device));
    ASSERT_EQ(mixer.Open(nullptr), 1);
    DWORD percent = 99;
    EXPECT_EQ(mixer.GetSpeakerVolumePercent(&percent), 0);
}

TEST(MixerTest, TheRecordingMeterGivesTheLevelWhenThereIsOne)
{
    auto device = FullCard();
    // The level is taken from the distance to zero: 16384 is half of full scale, so 50. Measured
    // from the minimum, the same value would give 25.
    device->AddControl(MIXERLINE_COMPONENTTYPE_DST_WAVEIN, MIXERCONTROL_CONTROLTYPE_PEAKMETER,
                       {kRecordMeter, -32768, 32767, -16384, true});
    CMixer mixer(std::move(device));
    ASSERT_EQ(mixer.Open(nullptr), 1);
    EXPECT_EQ(mixer.GetRecordLevel(), 50u);
}

TEST(LevelMeterTest, ALevelIsTheMeanOfTheFirstFramesMagnitudes)
{
    // The two loud samples have opposite signs, so a plain mean would be 0; with magnitudes it is
    // 32767. The fives after them must not count.
    const SHORT frame[] = {-32767, 32767, 5, 5};
    const BYTE* bytes = reinterpret_cast<const BYTE*>(frame);
    EXPECT_EQ(CLevelMeter::LevelOf(bytes, sizeof(frame)), 32767);
    EXPECT_EQ(CLevelMeter::LevelPercent(32767), 200u);
    const SHORT quiet[] = {-100, 300};
    EXPECT_EQ(CLevelMeter::LevelOf(reinterpret_cast<const BYTE*>(quiet), sizeof(quiet)), -100);
    // With no bytes there is no sample to read, and the level is 0.
    EXPECT_EQ(CLevelMeter::LevelOf(reinterpret_cast<const BYTE*>(quiet), 0), 0);
    EXPECT_EQ(CLevelMeter::LevelPercent(-16384), 100u);
}

TEST(LevelMeterTest, TheOwnMeterRunsAndStopsOnTheSoundServersInput)
{
    CLevelMeter meter;
    // A machine without a recording device skips the test instead of failing it. Stop is called
    // after the failed start as well.
    if (meter.Start() != S_OK) {
        meter.Stop();
        GTEST_SKIP() << "no recording device";
    }
    EXPECT_TRUE(meter.IsRunning());
    // The sound server's input comes in buffers of a fifth of a second.
    const DWORD start = GetTickCount();
    // The unsigned subtraction stays right when the tick count wraps. Two buffers take about 400
    // ms, so the ten seconds only bound a device that delivers nothing.
    while (meter.GetBufferCount() < 2 && GetTickCount() - start < 10000)
        Sleep(10);
    EXPECT_GE(meter.GetBufferCount(), 2u);
    // Stop tells whether it ended a running meter: 1 the first time, 0 when there is nothing left
    // to stop.
    EXPECT_EQ(meter.Stop(), 1);
    EXPECT_FALSE(meter.IsRunning());
    EXPECT_EQ(meter.Stop(), 0);
}

} // namespace
