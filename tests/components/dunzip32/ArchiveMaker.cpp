#include "tests/components/dunzip32/ArchiveMaker.h"

#include <zip.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace ziptest {
namespace {

constexpr unsigned long kUtf8NameFlag = 0x0800;
constexpr size_t kLocalNameLength = 26;
constexpr size_t kLocalExtraLength = 28;
constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kCentralNameLength = 28;
constexpr size_t kCentralHeaderSize = 46;

unsigned Get16(const std::string& bytes, size_t at)
{
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

} // namespace

bool MakeArchive(const std::string& path, const std::vector<Entry>& entries)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const Entry& entry : entries) {
        zip_fileinfo info = {};
        const int method = entry.stored ? 0 : Z_DEFLATED;
        const int level = entry.stored ? 0 : Z_BEST_COMPRESSION;
        ok =
            ok &&
            zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    method, level, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                    nullptr, 0, 0, entry.utf8 ? kUtf8NameFlag : 0, 0) == ZIP_OK &&
            zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size())) ==
                ZIP_OK &&
            zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

EntryPlace FindEntry(const std::string& archive, const std::string& name)
{
    EntryPlace place;
    for (size_t at = archive.find("PK\x03\x04"); at != std::string::npos;
         at = archive.find("PK\x03\x04", at + 4)) {
        const unsigned nameLength = Get16(archive, at + kLocalNameLength);
        if (archive.compare(at + kLocalHeaderSize, nameLength, name) == 0 &&
            nameLength == name.size()) {
            place.local = at;
            place.data =
                at + kLocalHeaderSize + nameLength + Get16(archive, at + kLocalExtraLength);
            break;
        }
    }
    for (size_t at = archive.find("PK\x01\x02"); at != std::string::npos;
         at = archive.find("PK\x01\x02", at + 4)) {
        const unsigned nameLength = Get16(archive, at + kCentralNameLength);
        if (nameLength == name.size() &&
            archive.compare(at + kCentralHeaderSize, nameLength, name) == 0) {
            place.central = at;
            break;
        }
    }
    return place;
}

void Put16(std::string& bytes, size_t at, unsigned value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8 & 0xFF);
}

void Put32(std::string& bytes, size_t at, unsigned long value)
{
    Put16(bytes, at, value & 0xFFFF);
    Put16(bytes, at + 2, value >> 16 & 0xFFFF);
}

} // namespace ziptest
