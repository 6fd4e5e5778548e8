// The recording formats and their quality levels, as the Encoding Options
// page and the configuration wizard offer them: each level is one flavour
// of the format's encoder, with an estimate of the space a CD takes.
//
// The look-ups load the format's encoder DLL and load the one that was
// loaded before again when they are done. UI thread.
#pragma once

#include <windows.h>

#include <cstdint>

inline constexpr int kFormatNone = 0;
inline constexpr int kFormatVellAudio = 1;
inline constexpr int kFormatMp3 = 2;

// Levels run from 1 (best) to 4; 0 is none.
inline constexpr int kNoQualityLevel = 0;
inline constexpr LONG kNoFlavor = -1;

// The encoder DLL of a format, null for none; the format of a DLL's name
// (without regard to case), kFormatNone for any other.
const char* GetEncoderDllName(int format);
int EncoderTypeFromDllName(const char* name);
// The format of "DefEADll".
int GetDefaultEncoderType();

LONG FlavorFromQualityLevel(int format, int level);
int QualityLevelFromFlavor(int format, LONG flavor);
// The stars a level shows (the same for both formats); 0 for no level.
int QualityLevelStars(int level);

// The bits per second and the channel value of a level's flavour; 0 when
// the level has none or the encoder cannot tell.
DWORD GetQualityLevelKey1(int format, int level);
DWORD GetQualityLevelKey2(int format, int level);
// The level of the last flavour with a level whose two values are these.
int FindQualityLevel(int format, DWORD key1, DWORD key2);

// Megabytes a CD of 65 minutes takes at that many bits per second (half with
// key2 1); how many such CDs fit in freeMB (0 below 1 MB per CD).
DWORD MegabytesPerCd(DWORD bitsPerSecond, DWORD key2);
DWORD CdsThatFit(uint64_t freeMB, DWORD megabytesPerCd);

// Makes the level the recording format: loads the format's encoder, finds
// the flavour by the level's two values, sets it as the codec, makes the
// DLL "DefEADll" and stores "<dll>_flavorID" and "<dll>_codecID". False,
// with nothing stored, when the encoder has no such flavour.
bool ApplyQualityLevel(int format, int level);
