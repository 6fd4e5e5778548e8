// "VQWaitForStop": the named auto-reset event that the engine waits on after
// asking a player to stop.
#pragma once

// Signals it: a player has stopped (asked to, or at the end of its file).
void SignalPlayerStopped();
