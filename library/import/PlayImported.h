// Playing what the user opened from outside the program.
#pragma once

// A track or playlist just imported starts playing, unless another one
// opened from outside started less than three seconds ago and still plays:
// then a track is only selected, so that files opened together play one
// after the other.
void PlayImported(int id, bool playlist);

// Brings the main window up, stops what plays and plays the track from the
// Library page.
void PlayTrackNow(int trackId);
