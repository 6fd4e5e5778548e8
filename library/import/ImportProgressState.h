// The state of one import run, shared by every CImportContext: the counter,
// the total, Cancel and the progress window. UI thread only, except the
// cancel flag, which is atomic.
#pragma once

class IImportProgress;

namespace importstate {

// Serves the progress window's messages, then answers whether the import is
// to stop (Cancel, or the program closing).
bool ShouldStop();
// Counts one more file and shows "Importing n of m files".
void CountFile();

} // namespace importstate
