// The process-wide answer to "is this machine online?", for the look-up
// thread, the first-run thread and the Music Search page.
#pragma once

// True when the connection-detection DLL says a connection exists; false
// when it cannot be loaded. The DLL is loaded on the first call (and again on
// later calls while that fails) and kept until ReleaseNetworkCheck or exit.
// Any thread: calls are serialised on one lock.
bool IsNetworkConnected();

// Lets go of the detection object and its DLL.
void ReleaseNetworkCheck();
