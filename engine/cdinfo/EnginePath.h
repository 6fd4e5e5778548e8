// Where the registry says the look-up DLL is.
#pragma once

#include <string>

// The "libpath" of the search engine's key: HKEY_CURRENT_USER's
// "SOFTWARE\Ostrane\Cantaro\Search Engines" must exist; the engine's subkey
// is looked for under the same path of HKEY_CLASSES_ROOT, by the given name
// or, when that is empty or missing, by the default value of the
// HKEY_CURRENT_USER key. Empty when any step fails.
std::string EnginePathFromRegistry(const char* searchEngine);
