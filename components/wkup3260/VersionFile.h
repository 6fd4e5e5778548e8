// The version file that the upgrade service serves ([services] update of
// components.ini). A small text of "key=value" lines; lines that begin with
// ';' or '#' are comments, unknown keys are skipped:
//
//   version=1.0.0.241
//   page=https://example.com/cantaro/
//
// "version" is required: one to four numbers of at most 65535 separated by
// dots. "page" is where the new version can be had; only an http or https
// address is taken.
#pragma once

#include <array>
#include <cstddef>
#include <string>

// The largest version file that is read.
inline constexpr size_t kMaxVersionFileBytes = 4096;

using VersionNumber = std::array<unsigned, 4>;

struct VersionFile
{
    VersionNumber version{};
    std::string versionText;
    std::string page;
};

// False for a text that is not a version file (no valid "version" line, a
// zero byte, too large).
bool ParseVersionFile(const std::string& text, VersionFile& file);

// "1.0.2" gives {1, 0, 2, 0}; false for anything else than one to four
// numbers of at most 65535 separated by dots.
bool ParseVersionNumber(const std::string& text, VersionNumber& version);

// Whether a is a later version than b.
bool IsNewerVersion(const VersionNumber& a, const VersionNumber& b);

// Whether the address is one that may be opened: http or https, a host,
// no blanks or control characters, at most 2048 characters.
bool IsOpenableAddress(const std::string& url);
