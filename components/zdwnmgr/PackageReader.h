// The package reader: a package file (".vqp", ".med") as the program writes
// it, a CRLF text of nested tags, one element per line. Values are written
// as they stand, so a value runs from its opening tag to the last closing
// tag of that name on its line.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct PackageTrackEntry
{
    std::uint32_t trackId = 0;
    std::string title;
    std::string album;
    std::string artist;
    std::string genre;
    std::string file;
    std::uint64_t size = 0;
    std::string format;
    std::string quality;
    std::uint32_t channels = 0;
    std::uint32_t durationSeconds = 0;
};

struct PackageContents
{
    bool hasSignature = false;
    std::string title;
    std::string target;
    std::string action;
    // Where the package's file comes from, "%f" standing for its name.
    std::string serverLocation;
    std::uint32_t listId = 0;
    std::vector<PackageTrackEntry> tracks;

    // The playlist the tracks go to.
    const std::string& PlaylistName() const { return target.empty() ? title : target; }
};

// The largest package file read.
inline constexpr std::size_t kMaxPackageBytes = 8u << 20;
inline constexpr std::size_t kMaxPackageTracks = 100000;

// S_OK with the whole package; kPackageErrDamaged for anything that is not
// one sound package; kPackageBadSignature for a sound one without signature.
HRESULT ParsePackage(const std::string& text, PackageContents& contents);
HRESULT ReadPackageFile(const char* path, PackageContents& contents);
