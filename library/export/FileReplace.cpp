/*
 * Prepares the new content under a temporary name, so the target changes only in the final rename.
 * WriteAll must have flushed and closed the temporary file before that step, and a failure in
 * either step deletes it.
 */
#include "library/export/FileReplace.h"

#include "common/ComResult.h"
#include "library/import/ImportPaths.h"

namespace {

constexpr char kTempPrefix[] = "vqp";

HRESULT WriteAll(const char* path, const std::string& text)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return LastErrorResult();
    DWORD written = 0;
    HRESULT result = S_OK;
    if (!WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written != text.size() || !FlushFileBuffers(file))
        result = LastErrorResult();
    // A failed close counts only if nothing failed before it, so the first error is the one
    // returned.
    if (!CloseHandle(file) && result == S_OK)
        result = LastErrorResult();
    return result;
}

} // namespace

HRESULT ReplaceFileWithText(const std::string& path, const std::string& text)
{
    if (IsFolderPath(path))
        return E_INVALIDARG;
    // The temporary file goes in the target's own folder, which keeps the rename within one
    // volume. A bare file name means the current folder.
    std::string folder = FolderOf(path);
    if (folder.empty())
        folder = ".\\";
    char temp[MAX_PATH] = {};
    // With 0 as the number, Windows picks a unique name and creates the empty file, so it must be
    // deleted on failure.
    if (!GetTempFileNameA(folder.c_str(), kTempPrefix, 0, temp))
        return LastErrorResult();
    HRESULT result = WriteAll(temp, text);
    // The target is touched last.
    if (result == S_OK &&
        !MoveFileExA(temp, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        result = LastErrorResult();
    if (result != S_OK)
        DeleteFileA(temp);
    return result;
}
