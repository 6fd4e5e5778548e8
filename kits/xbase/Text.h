#pragma once

#include <string>
#include <string_view>

namespace xbase {

// Upper-casing as UPPER() does it: ASCII letters always, the accented
// letters of the Windows Latin-1 code page when that is the system's, and
// never the trail byte of a double-byte character.
void UpperInPlace(std::string& text, std::size_t from = 0);
std::string Upper(std::string_view text);

// Equality ignoring case, with the same folding as UPPER().
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Text without its trailing blanks.
std::string_view TrimRight(std::string_view text);

} // namespace xbase
