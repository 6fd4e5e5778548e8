#include "components/dunzip32/ArchiveUnpacker.h"

#include "components/dunzip32/EntryName.h"
#include "kits/toolkit/UniqueHandle.h"
#include "sdk/Unzip.h"

#include <algorithm>

namespace {

constexpr wchar_t kTemporaryPrefix[] = L"unz";

std::wstring ParentOf(const std::wstring& relative)
{
    const size_t slash = relative.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::wstring() : relative.substr(0, slash);
}

bool IsFolder(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

CArchiveUnpacker::~CArchiveUnpacker()
{
    if (!m_committed)
        Discard();
}

int CArchiveUnpacker::Run()
{
    if (!IsFolder(m_options.destination))
        return kUnzipErrNoDestination;
    int result = m_archive.Open(m_options.archive);
    std::vector<ZipEntry> entries;
    if (result == kUnzipOk)
        result = m_archive.ReadEntries(entries);
    if (result == kUnzipOk)
        result = Plan(entries);
    for (const std::wstring& folder : m_folders) {
        if (result == kUnzipOk)
            result = MakeFolders(folder);
    }
    for (Planned& file : m_files) {
        if (result == kUnzipOk)
            result = Stage(file);
    }
    if (result == kUnzipOk)
        result = Commit();
    return result;
}

int CArchiveUnpacker::Plan(const std::vector<ZipEntry>& entries)
{
    ULONGLONG total = 0;
    for (const ZipEntry& entry : entries) {
        const int result = AddEntry(entry, total);
        if (result != kUnzipOk)
            return result;
    }
    return kUnzipOk;
}

// Every name and size is judged before anything is written.
int CArchiveUnpacker::AddEntry(const ZipEntry& entry, ULONGLONG& total)
{
    std::wstring relative;
    bool folderEntry = false;
    if (!MakeRelativePath(entry.name, entry.utf8, relative, folderEntry))
        return kUnzipErrUnsafeName;
    if (folderEntry) {
        if (m_options.keepFolders)
            m_folders.push_back(relative);
        return kUnzipOk;
    }
    if (entry.encrypted)
        return kUnzipErrUnsupported;
    if (entry.size > kUnzipMaxTotalBytes - total)
        return kUnzipErrTooLarge;
    total += entry.size;

    const std::wstring leaf = LeafName(relative);
    if (!MatchesPattern(leaf, m_options.pattern))
        return kUnzipOk;
    if (!m_options.keepFolders)
        relative = leaf;
    const std::wstring target = m_options.destination + relative;
    if (!IsInsideFolder(target, m_options.destination))
        return kUnzipErrUnsafeName;
    if (!m_options.overwrite && Exists(target))
        return kUnzipOk;
    if (IsFolder(target))
        return kUnzipErrWrite;
    const std::wstring parent = ParentOf(relative);
    if (!parent.empty())
        m_folders.push_back(parent);
    m_files.push_back({&entry, target, std::wstring()});
    return kUnzipOk;
}

int CArchiveUnpacker::MakeFolders(const std::wstring& relativeFolder)
{
    size_t end = 0;
    while (end != std::wstring::npos) {
        end = relativeFolder.find(L'\\', end + 1);
        const std::wstring full = m_options.destination + relativeFolder.substr(0, end);
        if (IsFolder(full))
            continue;
        if (!CreateDirectoryW(full.c_str(), nullptr))
            return kUnzipErrWrite;
        m_createdFolders.push_back(full);
    }
    return kUnzipOk;
}

int CArchiveUnpacker::Stage(Planned& file)
{
    const std::wstring folder = file.target.substr(0, file.target.find_last_of(L'\\') + 1);
    wchar_t temporary[MAX_PATH] = {};
    if (!GetTempFileNameW(folder.c_str(), kTemporaryPrefix, 0, temporary))
        return kUnzipErrWrite;
    file.temporary = temporary;
    UniqueKernelHandle handle(CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (handle.get() == INVALID_HANDLE_VALUE) {
        (void)handle.release();
        return kUnzipErrWrite;
    }
    const int result = m_archive.Extract(*file.entry, handle.get());
    if (result == kUnzipOk && !FlushFileBuffers(handle.get()))
        return kUnzipErrWrite;
    return result;
}

int CArchiveUnpacker::Commit()
{
    m_committed = true;
    for (Planned& file : m_files) {
        if (!MoveFileExW(file.temporary.c_str(), file.target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            // Those already in place stay; the rest go.
            m_committed = false;
            return kUnzipErrWrite;
        }
        file.temporary.clear();
    }
    return kUnzipOk;
}

void CArchiveUnpacker::Discard()
{
    for (const Planned& file : m_files) {
        if (!file.temporary.empty())
            DeleteFileW(file.temporary.c_str());
    }
    // Newest first, and only while empty: a folder that the archive did not
    // bring is never touched.
    std::for_each(m_createdFolders.rbegin(), m_createdFolders.rend(),
                  [](const std::wstring& folder) { RemoveDirectoryW(folder.c_str()); });
}
