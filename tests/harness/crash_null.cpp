// Must fail its run as a crash: writes through a null pointer.
#include "tests/support/CrashGuard.h"

int main()
{
    testsupport::InstallCrashGuard();
    volatile int* volatile target = nullptr;
    *target = 1; // NOLINT(clang-analyzer-core.NullDereference): the crash under test
    return 0;
}
