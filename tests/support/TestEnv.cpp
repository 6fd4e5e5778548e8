/*
 * Gives the tests their folders as paths that end in a backslash, so that a file name can be
 * appended directly, and deletes folder trees. The environment is read on every call; a variable
 * that is unset or empty gives an empty string, and only ScratchDir then falls back to a folder of
 * its own.
 */
#include "tests/support/TestEnv.h"

#include <windows.h>

#include <cstdlib>

namespace testsupport {
namespace {

std::string WithSlash(std::string path)
{
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    return path;
}

std::string FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? WithSlash(value) : std::string();
}

// The folder has to end in a backslash, as the pattern and the child paths are appended to it.
void RemoveWideTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW found = {};
    HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            // Following these two would lead back into the same folder or up into its parent.
            if (name == L"." || name == L"..")
                continue;
            const std::wstring path = folder + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveWideTree(path + L"\\");
            } else {
                // A read-only file could not be deleted otherwise.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search, &found));
        // An open search keeps the folder in use, so it is closed before the folder is removed.
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

} // namespace

void RemoveFolderTree(const std::string& folder)
{
    const int length = MultiByteToWideChar(CP_ACP, 0, folder.c_str(), -1, nullptr, 0);
    // The length includes the closing zero, so 1 means an empty path and 0 a failed conversion.
    // Going on with an empty path would search "*", the current directory.
    if (length <= 1)
        return;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, folder.c_str(), -1, wide.data(), length);
    // Cuts off the zero that the conversion wrote, or appended names would come after it.
    wide.resize(static_cast<std::size_t>(length - 1));
    RemoveWideTree(wide);
}

std::string ScratchDir()
{
    std::string dir = FromEnvironment("CANTARO_TEST_DIR");
    if (dir.empty()) {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        dir = WithSlash(temp) + "cantaro-test\\";
    }
    // Fails harmlessly if the folder exists, and creates only the last level of the path.
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

std::string MakeScratchSubdir(const std::string& name)
{
    std::string dir = ScratchDir() + name + "\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

std::string DistDir()
{
    return FromEnvironment("CANTARO_DIST");
}

std::string SourceDir()
{
    return FromEnvironment("CANTARO_SOURCE");
}

} // namespace testsupport
