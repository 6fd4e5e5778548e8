// The reversible form in which the client identifier lives in the registry.
// It keeps the identifier from being read at a glance; it is no protection.
#pragma once

#include <memory>

// n bytes become 2n letters plus a terminator. Null for a null text.
std::unique_ptr<char[]> ScrambleString(const char* text);

// 2n letters become the n bytes back plus a terminator. Null for a null text
// and for one that ScrambleString cannot have written.
std::unique_ptr<char[]> UnscrambleString(const char* text);
