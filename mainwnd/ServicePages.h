// Pages of the maker's services that the main window opens: the address of
// the service from components.ini, followed by a path and query. A service
// without an address is not set up, and the user is told so.
#pragma once

#include <string>

// The full address, or empty when the service has none.
std::string ServicePageUrl(const char* service, const char* pathAndQuery);
// Opens the page through the application (CApp::OpenURL).
bool OpenServicePage(const char* service, const char* pathAndQuery);
