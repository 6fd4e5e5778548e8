// The player's own audio device: the system's waveOut, one stream per player.
#pragma once

#include "common/Unknown.h"
#include "sdk/Playback.h"

// A new device with one reference.
HRESULT CreateWaveOutDevice(IAudioDevice** device);
