#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace xbase {

// Index keys. A text key is kept without its trailing blanks and compares as
// if padded with blanks; a numeric key is the 8-byte form of the value that
// sorts as bytes (big-endian double, sign bit flipped for positive values and
// every bit flipped for negative ones), as compact indexes store it.
constexpr int kNumericKeyLength = 8;

std::string NumericKey(double value);
double NumericKeyValue(std::string_view key);

// Orders two stored keys; a shorter text key counts as padded with blanks.
int CompareKeys(std::string_view a, std::string_view b);

// Compares the first `prefix.size()` bytes of a stored key (padded with
// blanks) with a sought prefix.
int ComparePrefix(std::string_view key, std::string_view prefix);

} // namespace xbase
