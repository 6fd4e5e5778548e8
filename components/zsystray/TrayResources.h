// The tray program's icons, one per play state. The artwork draws them under
// these numbers (the companion programs' range, 3000 to 3099).
#pragma once

inline constexpr int kIconTrayStopped = 3001;
inline constexpr int kIconTrayPlaying = 3002;
inline constexpr int kIconTrayPaused = 3003;
inline constexpr int kIconTrayRecording = 3004;
