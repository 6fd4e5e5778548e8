// The splash window: shown on a thread of its own while the program starts,
// closed by start-up once the main window is ready (or start-up fails).
#pragma once

// Runs before the application object exists: starts the splash thread,
// which first sets the speaker volume the user left.
void StartSplashScreen();

// Returns once the splash thread has opened the mixer (at most a brief
// wait), so that an Open of the UI thread comes after it. At once when no
// splash thread runs. UI thread.
void WaitForSplashMixer();

// Closes the splash window; one that has not come up yet ends as soon as it
// does. Any thread; waits briefly for the splash thread to end.
void CloseSplashScreen();

// Stops the start-up sound if it still plays, so that no sound device is
// open when the process ends. Waits until the sound has stopped.
void StopStartupSound();
