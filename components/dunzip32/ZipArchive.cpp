#include "components/dunzip32/ZipArchive.h"

#include "sdk/Unzip.h"

#include <iowin32.h>

#include <memory>

namespace {

// General-purpose flag bits of an entry.
constexpr uLong kFlagEncrypted = 0x0001;
constexpr uLong kFlagUtf8Name = 0x0800;
constexpr uLong kMaxNameBytes = 1024;
constexpr unsigned kReadChunk = 64 * 1024;
constexpr int kMethodStored = 0;

} // namespace

CZipArchive::~CZipArchive()
{
    if (m_zip)
        unzClose(m_zip);
}

int CZipArchive::Open(const std::wstring& path)
{
    zlib_filefunc64_def functions = {};
    fill_win32_filefunc64W(&functions);
    m_zip = unzOpen2_64(path.c_str(), &functions);
    return m_zip ? kUnzipOk : kUnzipErrNoArchive;
}

int CZipArchive::ReadEntries(std::vector<ZipEntry>& entries)
{
    unz_global_info64 global = {};
    if (unzGetGlobalInfo64(m_zip, &global) != UNZ_OK)
        return kUnzipErrDamaged;
    if (global.number_entry > kUnzipMaxEntries)
        return kUnzipErrTooLarge;
    entries.clear();
    if (global.number_entry == 0)
        return kUnzipOk;
    int step = unzGoToFirstFile(m_zip);
    while (step == UNZ_OK) {
        if (entries.size() >= kUnzipMaxEntries)
            return kUnzipErrTooLarge;
        unz_file_info64 info = {};
        char name[kMaxNameBytes + 1] = {};
        if (unzGetCurrentFileInfo64(m_zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) !=
                UNZ_OK ||
            info.size_filename > kMaxNameBytes)
            return kUnzipErrDamaged;
        ZipEntry entry;
        entry.name.assign(name, info.size_filename);
        entry.utf8 = (info.flag & kFlagUtf8Name) != 0;
        entry.encrypted = (info.flag & kFlagEncrypted) != 0;
        entry.method = static_cast<int>(info.compression_method);
        entry.size = info.uncompressed_size;
        if (unzGetFilePos64(m_zip, &entry.position) != UNZ_OK)
            return kUnzipErrDamaged;
        entries.push_back(std::move(entry));
        step = unzGoToNextFile(m_zip);
    }
    return step == UNZ_END_OF_LIST_OF_FILE ? kUnzipOk : kUnzipErrDamaged;
}

int CZipArchive::Extract(const ZipEntry& entry, HANDLE file)
{
    if (entry.encrypted || (entry.method != kMethodStored && entry.method != Z_DEFLATED))
        return kUnzipErrUnsupported;
    unz64_file_pos position = entry.position;
    if (unzGoToFilePos64(m_zip, &position) != UNZ_OK || unzOpenCurrentFile(m_zip) != UNZ_OK)
        return kUnzipErrDamaged;
    auto chunk = std::make_unique<char[]>(kReadChunk);
    ULONGLONG total = 0;
    int result = kUnzipOk;
    for (;;) {
        const int got = unzReadCurrentFile(m_zip, chunk.get(), kReadChunk);
        if (got < 0) {
            result = kUnzipErrDamaged;
            break;
        }
        if (got == 0)
            break;
        total += static_cast<ULONGLONG>(got);
        // minizip stops at the declared size; this holds whatever it does.
        if (total > entry.size) {
            result = kUnzipErrDamaged;
            break;
        }
        DWORD written = 0;
        if (!WriteFile(file, chunk.get(), static_cast<DWORD>(got), &written, nullptr) ||
            written != static_cast<DWORD>(got)) {
            result = kUnzipErrWrite;
            break;
        }
    }
    // A wrong check sum shows only here.
    const int closed = unzCloseCurrentFile(m_zip);
    if (result == kUnzipOk && (closed != UNZ_OK || total != entry.size))
        result = kUnzipErrDamaged;
    return result;
}
