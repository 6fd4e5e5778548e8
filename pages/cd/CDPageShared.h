// What the CD page's files share: the page's process-wide values, its
// preference names and the numbers of its rules.
#pragma once

#include <windows.h>

#include <atomic>

namespace cdpage {

// Process-wide values of the page (UI thread).
struct Shared
{
    DWORD lastTickMs = 0;              // the time of the last timer tick, 0 before the first
    bool recordCommandRunning = false; // the timer tick leaves the list alone meanwhile
    bool pointerOverRecord = false;
    DWORD savedCDVolume = 0; // the CD line's raw volume before an analog recording
};
Shared& GetShared();

// Per-user preferences.
inline constexpr char kPrefAutoPlay[] = "AutoPlay";
inline constexpr char kPrefAutoRecord[] = "AutoRecord";
inline constexpr char kPrefPlayWhenRecording[] = "PlayWhenRecording";
inline constexpr char kPrefSkipHowToPlay[] = "SkipHowToPlay";
inline constexpr char kPrefSetCDOverride[] = "SetCDOverride";
inline constexpr char kPrefAskedToTest[] = "AskedToTest";
inline constexpr char kPrefAskGeneric[] = "AskGeneric";
inline constexpr char kPrefDontAskDefault[] = "DontAskDefault";
inline constexpr char kPrefEjectAfterRecord[] = "EjectCDAfterRecord";
inline constexpr char kPrefZundoDebug[] = "ZundoDebug";
inline constexpr char kPrefRecordPrefs[] = "RecordPrefs";
inline constexpr char kPrefExtractMode[] = "ExtractMode";
inline constexpr char kPrefDestAudioPath[] = "DestAudioPath";
inline constexpr char kPrefDefEADll[] = "DefEADll";
inline constexpr char kDefaultEncoderDll[] = "zeasdk.dll";
inline constexpr char kDefaultMusicFolder[] = "C:\\My Music\\";

// "UIPrefs" bits.
inline constexpr DWORD kUiPlayWhileRecording = 0x02;
inline constexpr DWORD kUiDontAskRecording = 0x08;

// Results of the Record command's questions.
inline constexpr int kHowToPlayDontShow = 2;

// The program's error codes the page reports.
inline constexpr HRESULT kErrStopRecordingFirst = static_cast<HRESULT>(0x800404CCL);
inline constexpr HRESULT kErrAllRecorded = static_cast<HRESULT>(0x800404D5L);
inline constexpr HRESULT kErrSelectTracks = static_cast<HRESULT>(0x800404D6L);

// Free space above this is always enough (the old file systems' limit).
inline constexpr unsigned long long kAlwaysEnoughBytes = 4ULL * 1024 * 1024 * 1024;

// Indicator of a CD track in the play status window, and the row image of a track.
inline constexpr int kIndicatorCD = 3;
inline constexpr int kNowPlayingImage = 13;

// The encoder's priority steps down while recording, to no lower than this.
inline constexpr LONG kLowestEncoderPriority = -2;
inline constexpr LONG kEncoderPriorityStep = 2;
inline constexpr DWORD kEncoderPriorityAfterMs = 2000;

} // namespace cdpage
