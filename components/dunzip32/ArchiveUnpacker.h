// Unpacks an archive into a folder so that a fault anywhere in it changes
// nothing there: every file is first written beside its place under a
// temporary name, and all of them take their names only once the whole
// archive has been read and checked.
#pragma once

#include "components/dunzip32/ZipArchive.h"

#include <string>
#include <vector>

struct UnpackOptions
{
    std::wstring archive;
    std::wstring pattern;
    std::wstring destination; // full, with a trailing backslash
    bool overwrite = true;
    bool keepFolders = true;
};

class CArchiveUnpacker
{
public:
    explicit CArchiveUnpacker(UnpackOptions options) : m_options(std::move(options)) {}
    CArchiveUnpacker(const CArchiveUnpacker&) = delete;
    CArchiveUnpacker& operator=(const CArchiveUnpacker&) = delete;
    // Whatever was not committed is taken away again.
    ~CArchiveUnpacker();

    // An UnzipResult.
    int Run();

private:
    struct Planned
    {
        const ZipEntry* entry;
        std::wstring target;
        std::wstring temporary;
    };

    int Plan(const std::vector<ZipEntry>& entries);
    int AddEntry(const ZipEntry& entry, ULONGLONG& total);
    int MakeFolders(const std::wstring& relativeFolder);
    int Stage(Planned& file);
    int Commit();
    void Discard();

    UnpackOptions m_options;
    CZipArchive m_archive;
    std::vector<Planned> m_files;
    std::vector<std::wstring> m_folders;        // relative, each with its parents first
    std::vector<std::wstring> m_createdFolders; // full, in the order they were made
    bool m_committed = false;
};
