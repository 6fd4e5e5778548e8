// Moving a file that a browser handed over into the download folder.
#include "app/CommandLine.h"

#include <string>

namespace {

bool SameFile(const char* a, const char* b)
{
    char fullA[MAX_PATH];
    char fullB[MAX_PATH];
    const DWORD lengthA = GetFullPathNameA(a, sizeof fullA, fullA, nullptr);
    const DWORD lengthB = GetFullPathNameA(b, sizeof fullB, fullB, nullptr);
    if (lengthA == 0 || lengthA >= sizeof fullA || lengthB == 0 || lengthB >= sizeof fullB)
        return lstrcmpiA(a, b) == 0;
    return lstrcmpiA(fullA, fullB) == 0;
}

bool SameDrive(const char* a, const char* b)
{
    char driveA[_MAX_DRIVE] = {};
    char driveB[_MAX_DRIVE] = {};
    _splitpath_s(a, driveA, sizeof driveA, nullptr, 0, nullptr, 0, nullptr, 0);
    _splitpath_s(b, driveB, sizeof driveB, nullptr, 0, nullptr, 0, nullptr, 0);
    return lstrcmpiA(driveA, driveB) == 0;
}

bool Exists(const char* path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

// Deletes a file, once more with its attributes cleared when it is read-only.
bool DeleteWithRetry(const char* path)
{
    if (DeleteFileA(path))
        return true;
    SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
    return DeleteFileA(path) != 0;
}

// Puts from over to: replacing an existing to only when asked, and then
// only as the last step, so that a failure leaves to as it was.
bool PutInPlace(const char* from, const char* to, bool replace)
{
    if (!replace)
        return MoveFileA(from, to) != 0;
    if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING))
        return true;
    // A read-only target refuses to be replaced.
    if (Exists(to)) {
        SetFileAttributesA(to, FILE_ATTRIBUTE_NORMAL);
        return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) != 0;
    }
    return false;
}

} // namespace

bool RelocateFile(const char* source, const char* target, DWORD flags)
{
    if (!source || !target || !*source || !*target)
        return false;
    if (SameFile(source, target))
        return Exists(source);
    const bool replace = (flags & kRelocateReplace) != 0;
    if (!replace && Exists(target))
        return false;

    if (!(flags & kRelocateCrossDrive) || SameDrive(source, target))
        return PutInPlace(source, target, replace);

    // Another drive: a whole copy beside the target first; an existing
    // target steps aside and is given up only once the source has gone.
    const std::string temporary = std::string(target) + ".part";
    const std::string previous = std::string(target) + ".old";
    if (!CopyFileA(source, temporary.c_str(), FALSE))
        return false;
    const bool hadTarget = Exists(target);
    if (hadTarget && !PutInPlace(target, previous.c_str(), true)) {
        DeleteFileA(temporary.c_str());
        return false;
    }
    if (PutInPlace(temporary.c_str(), target, false) && DeleteWithRetry(source)) {
        if (hadTarget)
            DeleteWithRetry(previous.c_str());
        return true;
    }
    // The source stays where it was and is handed on from there.
    DeleteFileA(temporary.c_str());
    if (hadTarget) {
        DeleteFileA(target);
        MoveFileA(previous.c_str(), target);
    } else if (Exists(source)) {
        DeleteFileA(target);
    }
    return false;
}
