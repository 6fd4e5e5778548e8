// Text conversions at the edge between the server and the program.
#pragma once

#include <string>

// A server's UTF-8 text in the ANSI code page; characters that the code page
// lacks become '?'. Text that is not valid UTF-8 is taken for Latin-1, which
// older servers send.
std::string ServerTextToAnsi(const std::string& text);

// Form encoding for a query argument: blanks become '+', everything but
// letters, digits and "-_.~" becomes %XX.
std::string FormEncode(const std::string& text);
