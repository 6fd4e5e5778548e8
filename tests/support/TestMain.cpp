#include "tests/support/CrashGuard.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testsupport::InstallCrashGuard();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
