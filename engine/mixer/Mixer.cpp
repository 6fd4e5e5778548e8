/*
 * Sets and reads volumes, the CD mute and meters as single values on the controls of one mixer
 * device. Open looks each control up and tries a read on it, and the resulting works flag later
 * picks the path for wave-out and the CD line: the driver, or a value kept here and reported to
 * the follower. The speaker has no such substitute, so its calls fail without a control. Public
 * methods call each other with m_lock held, which is why the lock is recursive, and the follower
 * is called under it too.
 */
#include "engine/mixer/Mixer.h"

#include "engine/audio/CdAudioFormat.h"

#include <cstdlib>

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// What a read leaves when the driver answers without filling the value.
constexpr DWORD kUntouched = 0xDEADBEEF;
// Top of the scale for the kept volumes, and where both start, so nothing is silenced before the
// first set.
constexpr DWORD kFullScale = 65535;
constexpr DWORD kPercent = 100;

} // namespace

// Built on the first call around the system's mixer device; it stays closed until Open, and until
// then the wave-out and CD volumes are the kept ones.
CMixer& GetMixer()
{
    static CMixer mixer;
    return mixer;
}

CMixer::CMixer(std::unique_ptr<IMixerDevice> device)
    : m_device(std::move(device)), m_softWave(kFullScale), m_softCD(kFullScale)
{}

CMixer::~CMixer()
{
    m_meter.Stop();
    Close();
}

void CMixer::SetDevice(std::unique_ptr<IMixerDevice> device)
{
    Lock hold(m_lock);
    // The open handle belongs to the old device, so it is closed while m_device still points
    // there.
    Close();
    m_device = std::move(device);
}

void CMixer::SetFollower(IVolumeFollower* follower)
{
    Lock hold(m_lock);
    m_follower = follower;
}

IVolumeFollower* CMixer::GetFollower() const
{
    Lock hold(m_lock);
    return m_follower;
}

void CMixer::Close()
{
    Lock hold(m_lock);
    if (m_mixer && m_device)
        m_device->Close(m_mixer);
    m_mixer = nullptr;
    // Blank controls count as not found and not working, so after a close the wave-out and CD
    // calls use the kept values, which survive it.
    m_cdMute = m_cdVolume = m_speaker = m_wave = m_recordMeter = m_playMeter = Control();
}

bool CMixer::IsOpen() const
{
    Lock hold(m_lock);
    return m_mixer != nullptr;
}

bool CMixer::IsMixerHandle(HMIXER mixer) const
{
    Lock hold(m_lock);
    return mixer && mixer == m_mixer;
}

// Gives 0 only when the opened mixer will not tell its capabilities; with no device or a failed
// open the program carries on with the kept volumes.
int CMixer::Open(HWND callbackWindow)
{
    Lock hold(m_lock);
    Close();
    if (!m_device)
        return 1;
    m_deviceCount = m_device->GetDeviceCount();
    if (m_deviceCount == 0)
        return 1;
    if (m_device->Open(0, callbackWindow, &m_mixer) != MMSYSERR_NOERROR) {
        m_mixer = nullptr;
        return 1;
    }
    if (m_device->GetCaps(m_mixer, &m_caps) != MMSYSERR_NOERROR) {
        Close();
        return 0;
    }
    Lookup(m_cdMute, MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, MIXERCONTROL_CONTROLTYPE_MUTE);
    Lookup(m_cdVolume, MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, MIXERCONTROL_CONTROLTYPE_VOLUME);
    Lookup(m_speaker, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, MIXERCONTROL_CONTROLTYPE_VOLUME);
    Lookup(m_wave, MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, MIXERCONTROL_CONTROLTYPE_VOLUME);
    Lookup(m_recordMeter, MIXERLINE_COMPONENTTYPE_DST_WAVEIN, MIXERCONTROL_CONTROLTYPE_PEAKMETER);
    Lookup(m_playMeter, MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, MIXERCONTROL_CONTROLTYPE_PEAKMETER);
    if (!m_recordMeter.found)
        m_recordMeter.id = static_cast<DWORD>(-1);
    return 1;
}

// Finds the line by its component type, then the one control of the wanted type on it. If either
// is missing the control stays blank.
void CMixer::Lookup(Control& control, DWORD componentType, DWORD controlType)
{
    control = Control();
    MIXERLINEA line = {};
    line.cbStruct = sizeof(line);
    line.dwComponentType = componentType;
    if (m_device->GetLineInfo(m_mixer, &line, MIXER_GETLINEINFOF_COMPONENTTYPE) != MMSYSERR_NOERROR)
        return;
    MIXERCONTROLA details = {};
    details.cbStruct = sizeof(details);
    MIXERLINECONTROLSA controls = {};
    controls.cbStruct = sizeof(controls);
    controls.dwLineID = line.dwLineID;
    controls.dwControlType = controlType;
    controls.cControls = 1;
    controls.cbmxctrl = sizeof(details);
    controls.pamxctrl = &details;
    if (m_device->GetLineControls(m_mixer, &controls, MIXER_GETLINECONTROLSF_ONEBYTYPE) !=
        MMSYSERR_NOERROR)
        return;
    // Set before the trial read, since Read turns down a control that is not found.
    control.found = true;
    control.id = details.dwControlID;
    control.minimum = details.Bounds.lMinimum;
    control.maximum = details.Bounds.lMaximum;
    // A control that answers a read without filling it does nothing either.
    LONG value = 0;
    control.works = Read(control, &value);
}

bool CMixer::Read(const Control& control, LONG* value)
{
    if (!m_mixer || !control.found || !m_device)
        return false;
    MIXERCONTROLDETAILS_SIGNED detail = {};
    detail.lValue = static_cast<LONG>(kUntouched);
    MIXERCONTROLDETAILS details = {};
    details.cbStruct = sizeof(details);
    details.dwControlID = control.id;
    details.cChannels = 1;
    details.cbDetails = sizeof(detail);
    details.paDetails = &detail;
    if (m_device->GetControlDetails(m_mixer, &details, MIXER_GETCONTROLDETAILSF_VALUE) !=
        MMSYSERR_NOERROR)
        return false;
    if (detail.lValue == static_cast<LONG>(kUntouched))
        return false;
    *value = detail.lValue;
    return true;
}

bool CMixer::Write(const Control& control, DWORD value)
{
    if (!m_mixer || !control.found || !m_device)
        return false;
    MIXERCONTROLDETAILS_UNSIGNED detail = {};
    detail.dwValue = value;
    MIXERCONTROLDETAILS details = {};
    details.cbStruct = sizeof(details);
    details.dwControlID = control.id;
    // One channel treats the control as uniform, so a stereo volume gets the same value on both
    // sides.
    details.cChannels = 1;
    details.cbDetails = sizeof(detail);
    details.paDetails = &detail;
    return m_device->SetControlDetails(m_mixer, &details, MIXER_SETCONTROLDETAILSF_VALUE) ==
           MMSYSERR_NOERROR;
}

bool CMixer::Percent(const Control& control, DWORD raw, DWORD* percent)
{
    const LONG range = control.maximum - control.minimum;
    // A control never found has bounds 0 and 0, and this test keeps that range from being a
    // divisor. On a range of 65535 a raw 32768 gives 3276800 / 65535, cut to 50.
    if (range == 0 || !percent)
        return false;
    *percent =
        static_cast<DWORD>(static_cast<ULONGLONG>(raw) * kPercent / static_cast<DWORD>(range));
    return true;
}

DWORD CMixer::FromPercent(const Control& control, DWORD percent)
{
    const LONG range = control.maximum - control.minimum;
    // The 64-bit product cannot overflow before the division; 50 percent of a range of 65535 gives
    // 32767, rounded down.
    return static_cast<DWORD>(static_cast<ULONGLONG>(percent) * static_cast<DWORD>(range) /
                              kPercent);
}

DWORD CMixer::GetVolume(const Control& control, DWORD software)
{
    LONG value = 0;
    if (control.works && Read(control, &value))
        return static_cast<DWORD>(value);
    // A working control whose read fails gives 0, not the kept value, which says nothing about the
    // mixer's.
    return control.works ? 0 : software;
}

DWORD CMixer::GetSpeakerVolume()
{
    Lock hold(m_lock);
    LONG value = 0;
    return Read(m_speaker, &value) ? static_cast<DWORD>(value) : 0;
}

DWORD CMixer::GetCDVolume()
{
    Lock hold(m_lock);
    return GetVolume(m_cdVolume, m_softCD);
}

DWORD CMixer::GetWaveVolume()
{
    Lock hold(m_lock);
    return GetVolume(m_wave, m_softWave);
}

// Unlike GetVolume, falls back to the kept mute also when a working control's read fails, so only
// a null pointer gives 0.
int CMixer::GetCDMute(DWORD* muted)
{
    if (!muted)
        return 0;
    Lock hold(m_lock);
    LONG value = 0;
    if (m_cdMute.works && Read(m_cdMute, &value)) {
        *muted = value != 0;
        return 1;
    }
    *muted = m_softCDMute;
    return 1;
}

int CMixer::SetSpeakerVolume(DWORD raw)
{
    Lock hold(m_lock);
    return Write(m_speaker, raw) ? 1 : 0;
}

void CMixer::NotifyCDMute()
{
    // The follower knows only muted or not, so a kept CD volume of 0 counts as a mute beside the
    // kept mute itself. With both in effect, lifting one changes nothing and it is not called.
    const bool muted = (SoftwareCD() && m_softCD == 0) || (!m_cdMute.works && m_softCDMute);
    if (muted == m_reportedCDMute)
        return;
    m_reportedCDMute = muted;
    if (m_follower)
        m_follower->OnCDMuteChanged(muted);
}

int CMixer::SetCDVolume(DWORD raw)
{
    Lock hold(m_lock);
    if (!SoftwareCD())
        return Write(m_cdVolume, raw) ? 1 : 0;
    m_softCD = raw;
    NotifyCDMute();
    return 1;
}

int CMixer::SetWaveVolume(DWORD raw)
{
    Lock hold(m_lock);
    if (!SoftwareWave())
        return Write(m_wave, raw) ? 1 : 0;
    // The cap holds the percent for the follower at 100 or less and its product within 32 bits:
    // 65535 * 100 is 6553500.
    m_softWave = raw > kFullScale ? kFullScale : raw;
    if (m_follower)
        m_follower->OnWaveVolumeChanged(m_softWave * kPercent / kFullScale);
    return 1;
}

int CMixer::SetCDMute(DWORD muted)
{
    Lock hold(m_lock);
    if (m_cdMute.works)
        return Write(m_cdMute, muted ? 1 : 0) ? 1 : 0;
    m_softCDMute = muted != 0;
    NotifyCDMute();
    return 1;
}

int CMixer::GetSpeakerVolumePercent(DWORD* percent)
{
    Lock hold(m_lock);
    LONG value = 0;
    if (!Read(m_speaker, &value))
        return 0;
    return Percent(m_speaker, static_cast<DWORD>(value), percent) ? 1 : 0;
}

int CMixer::GetWaveVolumePercent(DWORD* percent)
{
    if (!percent)
        return 0;
    Lock hold(m_lock);
    if (SoftwareWave()) {
        *percent = m_softWave * kPercent / kFullScale;
        return 1;
    }
    LONG value = 0;
    if (!Read(m_wave, &value))
        return 0;
    return Percent(m_wave, static_cast<DWORD>(value), percent) ? 1 : 0;
}

int CMixer::SetSpeakerVolumePercent(DWORD percent)
{
    Lock hold(m_lock);
    return Write(m_speaker, FromPercent(m_speaker, percent)) ? 1 : 0;
}

int CMixer::SetCDVolumePercent(DWORD percent)
{
    Lock hold(m_lock);
    if (SoftwareCD())
        return SetCDVolume(percent * kFullScale / kPercent);
    return Write(m_cdVolume, FromPercent(m_cdVolume, percent)) ? 1 : 0;
}

int CMixer::SetWaveVolumePercent(DWORD percent)
{
    Lock hold(m_lock);
    if (SoftwareWave())
        return SetWaveVolume(percent * kFullScale / kPercent);
    return Write(m_wave, FromPercent(m_wave, percent)) ? 1 : 0;
}

int CMixer::GetSpeakerRange(LONG* minimum, LONG* maximum)
{
    Lock hold(m_lock);
    if (!m_speaker.found || !minimum || !maximum)
        return 0;
    *minimum = m_speaker.minimum;
    *maximum = m_speaker.maximum;
    return 1;
}

int CMixer::SetRecordMute(bool on)
{
    Lock hold(m_lock);
    // A second mute would save the silence and lose the volumes to go back to.
    if (on == m_recordMute)
        return 1;
    if (on) {
        // Saved raw and before the zeros are written. Volumes set while the mute is on are still
        // passed on, but turning it off overwrites them with these.
        m_savedWave = GetWaveVolume();
        m_savedCD = GetCDVolume();
        m_recordMute = true;
        SetWaveVolume(0);
        SetCDVolume(0);
        return 1;
    }
    m_recordMute = false;
    SetWaveVolume(m_savedWave);
    SetCDVolume(m_savedCD);
    return 1;
}

bool CMixer::IsRecordMuteOn() const
{
    Lock hold(m_lock);
    return m_recordMute;
}

DWORD CMixer::ReadPercent(const Control& meter)
{
    LONG value = 0;
    if (!Read(meter, &value) || meter.maximum == 0)
        return 0;
    // Peak readings are signed, so both sides of zero count by magnitude: -16384 with a maximum of
    // 32767 gives 50.
    return static_cast<DWORD>(std::labs(value) / static_cast<double>(std::labs(meter.maximum)) *
                              kPercent);
}

DWORD CMixer::GetPlaybackLevel()
{
    Lock hold(m_lock);
    return ReadPercent(m_playMeter);
}

DWORD CMixer::GetRecordLevel()
{
    Lock hold(m_lock);
    if (!m_recordMeter.found)
        return m_meter.GetLevelPercent();
    return ReadPercent(m_recordMeter);
}

int CMixer::StartLevelMeter()
{
    Lock hold(m_lock);
    if (!m_recordMeter.found)
        return m_meter.Start() == S_OK ? 1 : 0;
    // Its meter moves only while the recording line is in use.
    if (m_lineWaveIn) {
        waveInClose(m_lineWaveIn);
        m_lineWaveIn = nullptr;
    }
    WAVEFORMATEX format = CdAudioFormat();
    // No callback and no buffers: nothing is kept of the sound, the open line is enough.
    if (waveInOpen(&m_lineWaveIn, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
        m_lineWaveIn = nullptr;
        return 0;
    }
    waveInStart(m_lineWaveIn);
    return 1;
}

int CMixer::StopLevelMeter()
{
    Lock hold(m_lock);
    // This waits for the meter's thread with m_lock held, which works because that thread takes
    // only the meter's own lock.
    if (!m_recordMeter.found)
        return m_meter.Stop();
    if (!m_lineWaveIn)
        return 0;
    waveInStop(m_lineWaveIn);
    waveInClose(m_lineWaveIn);
    m_lineWaveIn = nullptr;
    return 1;
}
