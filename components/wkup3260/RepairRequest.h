// The request file through which the program asks for a missing component:
// "<ot-update>" followed by the base-41 text of a packed record that starts
// with the product's name.
#pragma once

#include <string>

inline constexpr size_t kMaxRequestFileBytes = 4096;

// The product named by the request file; false when the file cannot be
// read or is not a request.
bool ReadRepairRequest(const char* path, std::string& product);
