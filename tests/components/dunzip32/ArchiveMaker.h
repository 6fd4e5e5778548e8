// Zip archives for the tests, made with minizip's writer, and the byte
// surgery that makes them damaged or hostile.
#pragma once

#include <string>
#include <vector>

namespace ziptest {

struct Entry
{
    std::string name;
    std::string data;
    bool stored = false; // else deflated
    bool utf8 = false;
};

// Writes the archive; false when minizip refused.
bool MakeArchive(const std::string& path, const std::vector<Entry>& entries);

std::string ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::string& bytes);

// Where an entry's own fields lie in the archive's bytes.
struct EntryPlace
{
    size_t local = 0;   // its local header
    size_t data = 0;    // its packed data
    size_t central = 0; // its record in the central directory
};
EntryPlace FindEntry(const std::string& archive, const std::string& name);

// Little-endian fields, as zip archives keep them.
void Put16(std::string& bytes, size_t at, unsigned value);
void Put32(std::string& bytes, size_t at, unsigned long value);

// Field offsets within the two headers.
inline constexpr size_t kLocalFlags = 6;
inline constexpr size_t kLocalSize = 22;
inline constexpr size_t kCentralFlags = 8;
inline constexpr size_t kCentralSize = 24;

} // namespace ziptest
