/*
 * Checks a folder path typed by the user and creates the folder if it is missing.
 * ValidateDestinationDirectory first tests the form of the path, then asks the file system, and
 * only for a missing folder puts the question and calls CreateDirectoryPath. That function calls
 * itself on the parent until one can be created, then makes the folders below on the way back.
 */
#include "dialogs/prefs/FolderCheck.h"

#include "app/App.h"

#include <cstring>
#include <string>

namespace {

constexpr char kInvalidCaption[] = "Invalid Destination Directory";
constexpr char kInvalidText[] =
    " is not a valid directory. Please use the \"Browse\" button to select a valid directory";
constexpr char kCreateText[] = " does not exist, would you like to create it?";

void ShowInvalid(const char* path, HWND owner)
{
    const std::string text = std::string(path) + kInvalidText;
    MessageBoxA(owner, text.c_str(), kInvalidCaption, MB_OK | MB_ICONWARNING);
}

} // namespace

bool CreateDirectoryPath(const char* path)
{
    if (!path || !*path)
        return false;
    std::string folder = path;
    if (folder.back() == '\\')
        folder.pop_back();
    if (folder.empty())
        return false;
    // Tried first, so the climb starts only on failure. With only C:\A present, C:\A\B\C fails,
    // C:\A\B is created by the inner call, and the last line then creates C. A folder that already
    // exists makes this call fail too, so callers test for that beforehand.
    if (CreateDirectoryA(folder.c_str(), nullptr))
        return true;
    const size_t slash = folder.rfind('\\');
    if (slash == std::string::npos || slash == 0)
        return false;
    if (!CreateDirectoryPath(folder.substr(0, slash).c_str()))
        return false;
    return CreateDirectoryA(folder.c_str(), nullptr) != FALSE;
}

bool HasDriveOrShare(const char* path)
{
    return path && (std::strstr(path, "\\\\") || std::strchr(path, ':'));
}

bool ValidateDestinationDirectory(const char* path, HWND owner, bool quiet)
{
    if (!path)
        return false;
    if (!HasDriveOrShare(path)) {
        ShowInvalid(path, owner);
        return false;
    }
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // Quiet skips only the question; a failed creation is still reported below.
    if (!quiet) {
        const std::string question = std::string(path) + kCreateText;
        if (MessageBoxA(owner, question.c_str(), kInvalidCaption, MB_YESNO | MB_ICONWARNING) !=
            IDYES)
            return false;
    }
    if (!CreateDirectoryPath(path)) {
        ShowInvalid(path, owner);
        return false;
    }
    return true;
}
