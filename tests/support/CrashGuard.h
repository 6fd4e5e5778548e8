#pragma once

namespace testsupport {

// Ends the process with a report on the first fatal exception in our own code,
// including one raised inside a window procedure, which Wine would swallow.
void InstallCrashGuard();

} // namespace testsupport
