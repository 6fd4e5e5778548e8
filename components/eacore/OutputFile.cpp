/*
 * Writes a run's bytes to a uniquely named temporary file and puts it at its target only on
 * Commit. Create opens the file, Write appends, WriteAt patches earlier bytes, and Commit flushes,
 * closes and hands over to MoveIntoPlace. An object holds one file at a time: m_file is set while
 * it can be written, and m_path while there is still a file to delete. Discard clears both, and
 * Create, a failed Commit and the destructor all go through it.
 */
#include "components/eacore/OutputFile.h"

#include "common/ComResult.h"

#include <cstdio>

namespace ea {
namespace {

constexpr int kCreateAttempts = 64;
constexpr DWORD kMaxChunk = 1u << 30;

HRESULT FileResult()
{
    return LastErrorResult();
}

} // namespace

COutputFile::~COutputFile()
{
    Discard();
}

HRESULT COutputFile::Create(const std::string& folder, const std::string& extension)
{
    Discard();
    // Time, thread and process are mixed so that parallel runs start from different names. A seed
    // of 0x1A2B after the step below, with ".wav", gives "enc00001A2B~.wav".
    DWORD seed = GetTickCount() ^ (GetCurrentThreadId() << 16) ^ GetCurrentProcessId();
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        seed = seed * 1664525u + 1013904223u;
        char name[32];
        std::snprintf(name, sizeof name, "enc%08lX~", static_cast<unsigned long>(seed));
        const std::string path = folder + name + extension;
        // Others may read (a player hears the file while it grows) and may
        // rename or delete it; nobody else writes.
        HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            m_file.reset(file);
            m_path = path;
            m_written = 0;
            return S_OK;
        }
        // CREATE_NEW refuses an existing file, and only that clash is worth another number. Other
        // errors, such as a missing folder, would just repeat, so they end the loop.
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            return FileResult();
    }
    return HRESULT_FROM_WIN32(ERROR_FILE_EXISTS);
}

HRESULT COutputFile::Write(const void* bytes, size_t count)
{
    if (!m_file)
        return E_UNEXPECTED;
    // Checked before anything is written, so a refused call leaves the file as it was. With a
    // limit of 100 and 90 bytes written, 10 more pass and 20 fail.
    if (m_limit && m_written + count > m_limit)
        return HRESULT_FROM_WIN32(ERROR_DISK_FULL);
    const BYTE* data = static_cast<const BYTE*>(bytes);
    while (count > 0) {
        const DWORD chunk = count > kMaxChunk ? kMaxChunk : static_cast<DWORD>(count);
        DWORD written = 0;
        if (!WriteFile(m_file.get(), data, chunk, &written, nullptr))
            return FileResult();
        if (written != chunk)
            return HRESULT_FROM_WIN32(ERROR_DISK_FULL);
        data += chunk;
        count -= chunk;
        m_written += chunk;
    }
    return S_OK;
}

// Patches bytes in place and then returns to the old position, so that the next Write still
// appends. These bytes are not added to m_written and are not checked against the limit.
HRESULT COutputFile::WriteAt(uint64_t offset, const void* bytes, size_t count)
{
    if (!m_file)
        return E_UNEXPECTED;
    LARGE_INTEGER here{};
    LARGE_INTEGER zero{};
    if (!SetFilePointerEx(m_file.get(), zero, &here, FILE_CURRENT))
        return FileResult();
    LARGE_INTEGER there{};
    there.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(m_file.get(), there, nullptr, FILE_BEGIN))
        return FileResult();
    DWORD written = 0;
    const BOOL ok = WriteFile(m_file.get(), bytes, static_cast<DWORD>(count), &written, nullptr);
    const HRESULT result =
        !ok ? FileResult() : (written != count ? HRESULT_FROM_WIN32(ERROR_DISK_FULL) : S_OK);
    // Done after a failed write too; the result is worked out beforehand, so this call cannot
    // disturb the error code.
    SetFilePointerEx(m_file.get(), here, nullptr, FILE_BEGIN);
    return result;
}

HRESULT MoveIntoPlace(const std::string& source, const std::string& target)
{
    // Copying is not allowed in the flags, so a move to another volume fails here and takes the
    // path below.
    if (MoveFileExA(source.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return S_OK;
    // Another volume, or a reader that does not let the file be renamed: copy
    // it beside the target, then rename the copy into place.
    const std::string beside = target + ".part";
    if (!CopyFileA(source.c_str(), beside.c_str(), FALSE)) {
        // A copy cut short (a full disk) leaves its part behind.
        const HRESULT result = FileResult();
        DeleteFileA(beside.c_str());
        return result;
    }
    if (!MoveFileExA(beside.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const HRESULT result = FileResult();
        DeleteFileA(beside.c_str());
        return result;
    }
    // A reader may still hold the "enc" file; then it stays for the program's
    // clean-up of the temporary folder.
    DeleteFileA(source.c_str());
    return S_OK;
}

HRESULT COutputFile::Commit(const std::string& target)
{
    if (!m_file)
        return E_UNEXPECTED;
    // Flushing first lets a late write error surface while the old target is still untouched.
    if (!FlushFileBuffers(m_file.get())) {
        // Read before Discard, whose own system calls may change the thread's last error.
        const HRESULT result = FileResult();
        Discard();
        return result;
    }
    m_file.reset();
    const HRESULT result = MoveIntoPlace(m_path, target);
    if (FAILED(result))
        Discard();
    else
        m_path.clear();
    return result;
}

// May be called in any state: with no file open and an empty path it does nothing. After a
// successful Commit the path is empty, so the delivered file is not touched.
void COutputFile::Discard()
{
    m_file.reset();
    if (!m_path.empty())
        DeleteFileA(m_path.c_str());
    m_path.clear();
}

} // namespace ea
