// The player state word that the main frame keeps (CMainFrame::GetPlayerState)
// and the record of the library group being played.
#pragma once

#include <windows.h>

#include <cstdint>

inline constexpr DWORD kPlayerNoCD = 0x01;           // no CD in the selected drive
inline constexpr DWORD kPlayerPlaying = 0x02;        // playing
inline constexpr DWORD kPlayerPaused = 0x04;         // paused
inline constexpr DWORD kPlayerRecording = 0x08;      // recording
inline constexpr DWORD kPlayerListening = 0x10;      // listening while recording
inline constexpr DWORD kPlayerListenDisabled = 0x20; // "Listen While Capturing" off and greyed
inline constexpr DWORD kPlayerLookup = 0x40;         // a CD-information look-up runs
inline constexpr DWORD kPlayerSeekable = 0x80;       // the playing item can be positioned

// Playing in the broad sense: playing or listening while recording.
inline constexpr DWORD kPlayerPlayingMask = kPlayerPlaying | kPlayerListening;
// Busy: playing, paused, recording or listening.
inline constexpr DWORD kPlayerBusyMask =
    kPlayerPlaying | kPlayerPaused | kPlayerRecording | kPlayerListening;

// The library group being played, so that the field that defines it is not
// edited meanwhile: the CD-level count (entries of cdFields), the track-level
// count (entries of trackFields), then the field-index constants.
struct CPlayingGroup
{
    int32_t cdCount = 0;
    int32_t trackCount = 0;
    int32_t trackFields[4] = {};
    int32_t cdFields[4] = {};
};
static_assert(sizeof(CPlayingGroup) == 10 * sizeof(int32_t));
