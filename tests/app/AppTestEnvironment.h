// What every test of the application shell stands on: the toolkit, the
// program's string table through the resource-string DLL, a CApp whose
// folder is dist/ (so that it finds the components) and a services file of
// the test's own.
#pragma once

#include "app/App.h"

#include <string>

namespace apptest {

// Writes the [services] section of the test's services file.
void WriteServices(const std::string& section);
std::string ServicesFile();

// Removes the program's preference keys, so that a test starts from defaults.
void ClearPreferences();

} // namespace apptest
