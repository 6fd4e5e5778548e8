// Checked builds: a fatal exception in the program's own code ends the
// process at once with a report on standard error, also one inside a window
// procedure, which the system would otherwise swallow.
#pragma once

void InstallCrashGuard();
