/*
 * Registers the shared dialog environment with GoogleTest while globals are initialised.
 */
#include "tests/dialogs/prefs/DialogTestEnvironment.h"

namespace {

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new dialogtest::Environment);

} // namespace
