// The texts of the download's status notices, as printf formats.
#pragma once

#include <string>

namespace status_text {

inline constexpr char kConnecting[] = "Connecting to %s...";
inline constexpr char kReceived[] = "Received %s (%llu bytes).";
inline constexpr char kComplete[] = "%s is complete.";
inline constexpr char kNetworkFailed[] = "The download of %s failed: %s.";
inline constexpr char kBrokenOff[] = "The download of %s broke off after %llu of %llu bytes.";
inline constexpr char kServerRefused[] = "The server answered %u instead of sending %s.";
inline constexpr char kTooLarge[] = "%s is larger than a download may be (%llu MB).";
inline constexpr char kNotSaved[] = "%s could not be saved in %s.";
inline constexpr char kBusy[] = "A download is already running.";
inline constexpr char kNotSetUp[] =
    "Downloads are not set up: components.ini names no update address ([services] update).";
inline constexpr char kBadPackage[] = "The package description %s cannot be used.";
inline constexpr char kBadSource[] =
    "The package description %s names no file to download from the update server.";
inline constexpr char kNoFolder[] = "The folder %s does not exist.";

} // namespace status_text

// printf into a string.
std::string FormatStatus(const char* format, ...);
