// A zip archive read through minizip: its list of entries, and one entry's
// data checked against its check sum.
#pragma once

#include <windows.h>

#include <unzip.h>

#include <string>
#include <vector>

struct ZipEntry
{
    std::string name; // as the archive stores it
    bool utf8 = false;
    bool encrypted = false;
    int method = 0;
    ULONGLONG size = 0; // unpacked, as the archive declares it
    unz64_file_pos position = {};
};

class CZipArchive
{
public:
    CZipArchive() = default;
    CZipArchive(const CZipArchive&) = delete;
    CZipArchive& operator=(const CZipArchive&) = delete;
    ~CZipArchive();

    // kUnzipOk, or kUnzipErrNoArchive.
    int Open(const std::wstring& path);
    // Every entry in the archive's order; kUnzipErrTooLarge beyond
    // kUnzipMaxEntries, kUnzipErrDamaged when the directory cannot be read.
    int ReadEntries(std::vector<ZipEntry>& entries);
    // Writes the entry's data to file: kUnzipOk only when all of it was
    // there and its check sum agrees.
    int Extract(const ZipEntry& entry, HANDLE file);

private:
    unzFile m_zip = nullptr;
};
