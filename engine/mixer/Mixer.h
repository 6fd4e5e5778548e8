// CMixer: the program's one mixer object, over the first mixer device: the
// speaker, CD-line and wave-out volumes, the CD line's mute, the mute of CD
// and wave-out while recording, and the levels for the status window's
// meters.
//
// Where the mixer has no working wave-out or CD volume (a missing line or a
// control that answers without doing anything, as on Wine), the mixer keeps
// the value itself and hands it to its follower (the engine), which applies
// it to the player or the drive: playback stays audible and a mute still
// silences it.
//
// Threads: every operation takes the mixer's lock; the level meter's
// thread only writes the last level.
#pragma once

#include "engine/mixer/LevelMeter.h"
#include "engine/mixer/MixerDevice.h"

#include <windows.h>
#include <mmsystem.h>

#include <memory>
#include <mutex>

// Told when a volume that the mixer cannot set itself changes.
class IVolumeFollower
{
public:
    virtual void OnWaveVolumeChanged(DWORD percent) = 0;
    virtual void OnCDMuteChanged(bool muted) = 0;

protected:
    ~IVolumeFollower() = default;
};

class CMixer
{
public:
    // The control a value belongs to: its id and bounds, and whether it was
    // found and answers reads.
    struct Control
    {
        bool found = false;
        bool works = false;
        DWORD id = 0;
        LONG minimum = 0;
        LONG maximum = 0;
    };

    explicit CMixer(std::unique_ptr<IMixerDevice> device = CreateSystemMixerDevice());
    ~CMixer();
    CMixer(const CMixer&) = delete;
    CMixer& operator=(const CMixer&) = delete;

    // Opens mixer 0 (callback window: MM_MIXM_CONTROL_CHANGE goes there) and
    // looks its controls up. 1, also when there is no mixer.
    int Open(HWND callbackWindow);
    void Close();
    bool IsOpen() const;
    bool IsMixerHandle(HMIXER mixer) const;
    // Replaces the mixer calls (tests); closes an open mixer.
    void SetDevice(std::unique_ptr<IMixerDevice> device);
    void SetFollower(IVolumeFollower* follower);
    IVolumeFollower* GetFollower() const;

    // Raw values (one channel); the getters answer 0 when they cannot read.
    DWORD GetSpeakerVolume();
    DWORD GetCDVolume();
    DWORD GetWaveVolume();
    int GetCDMute(DWORD* muted);
    int SetSpeakerVolume(DWORD raw);
    int SetCDVolume(DWORD raw);
    int SetWaveVolume(DWORD raw);
    int SetCDMute(DWORD muted);

    // Percent of the control's range: 1 and the value, or 0 when the range
    // is empty or the value cannot be read.
    int GetSpeakerVolumePercent(DWORD* percent);
    int GetWaveVolumePercent(DWORD* percent);
    int SetSpeakerVolumePercent(DWORD percent);
    int SetCDVolumePercent(DWORD percent);
    int SetWaveVolumePercent(DWORD percent);
    int GetSpeakerRange(LONG* minimum, LONG* maximum);

    // Recording silences wave-out and the CD line; turning it off puts back
    // what they were. Turning it on twice keeps the first saved values.
    int SetRecordMute(bool on);
    bool IsRecordMuteOn() const;

    // Levels in percent (0 when they cannot be read).
    DWORD GetRecordLevel();
    DWORD GetPlaybackLevel();
    int StartLevelMeter();
    int StopLevelMeter();

    const Control& GetWaveControl() const { return m_wave; }
    const Control& GetCDVolumeControl() const { return m_cdVolume; }
    const Control& GetRecordMeterControl() const { return m_recordMeter; }

private:
    void Lookup(Control& control, DWORD componentType, DWORD controlType);
    bool Read(const Control& control, LONG* value);
    // A peak meter's reading in percent of its full scale; 0 when unread.
    // The caller holds m_lock.
    DWORD ReadPercent(const Control& meter);
    bool Write(const Control& control, DWORD value);
    static bool Percent(const Control& control, DWORD raw, DWORD* percent);
    static DWORD FromPercent(const Control& control, DWORD percent);
    DWORD GetVolume(const Control& control, DWORD software);
    // Needs m_lock.
    void NotifyCDMute();
    bool SoftwareWave() const { return !m_wave.works; }
    bool SoftwareCD() const { return !m_cdVolume.works; }

    mutable std::recursive_mutex m_lock;
    std::unique_ptr<IMixerDevice> m_device;
    IVolumeFollower* m_follower = nullptr;
    HMIXER m_mixer = nullptr;
    UINT m_deviceCount = 0;
    MIXERCAPSA m_caps{};
    Control m_cdMute;
    Control m_cdVolume;
    Control m_speaker;
    Control m_wave;
    Control m_recordMeter;
    Control m_playMeter;
    // The values kept where the mixer's own control does not work.
    DWORD m_softWave;
    DWORD m_softCD;
    bool m_softCDMute = false;
    bool m_reportedCDMute = false;
    // Record mute and the volumes it saved.
    bool m_recordMute = false;
    DWORD m_savedWave = 0;
    DWORD m_savedCD = 0;
    // The recording line, open while it has to be active for its meter.
    HWAVEIN m_lineWaveIn = nullptr;
    CLevelMeter m_meter;
};

// The program's one mixer.
CMixer& GetMixer();
