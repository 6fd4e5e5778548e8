// The splash window: shown on a thread of its own while the program starts,
// closed by start-up once the main window is ready (or start-up fails).
#pragma once

// Runs before the application object exists: sets the speaker volume the
// user left and starts the splash thread.
void StartSplashScreen();

// Closes the splash window; one that has not come up yet ends as soon as it
// does. Any thread; waits briefly for the splash thread to end.
void CloseSplashScreen();

// Stops the start-up sound if it still plays, so that no sound device is
// open when the process ends. Waits until the sound has stopped.
void StopStartupSound();
