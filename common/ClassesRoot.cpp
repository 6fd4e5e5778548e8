/*
 * Creates registry keys for writers under HKEY_CLASSES_ROOT and for the user's copy of them.
 * CreateKeyForWrite does not fall back by itself: the caller passes its result to
 * ShouldUseUserClasses and then calls CreateUserClassesKey.
 */
#include "common/ClassesRoot.h"

#include <atomic>

namespace {
constexpr char kUserClasses[] = "Software\\Classes\\";
constexpr REGSAM kWriteAccess = KEY_SET_VALUE | KEY_CREATE_SUB_KEY;
std::atomic<bool> g_refuseClassesWrites{false};
} // namespace

void RefuseClassesRootWrites(bool refuse)
{
    g_refuseClassesWrites = refuse;
}

LONG CreateKeyForWrite(HKEY root, const char* path, REGSAM access, HKEY* key)
{
    // Only access that includes a write right is refused; KEY_READ alone still passes.
    if (IsClassesRoot(root) && (access & kWriteAccess) && g_refuseClassesWrites)
        return ERROR_ACCESS_DENIED;
    return RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, key,
                           nullptr);
}

std::string UserClassesPath(const char* path)
{
    std::string full(kUserClasses);
    if (path) {
        // The prefix already ends in a backslash, so "\.abc" becomes "Software\Classes\.abc".
        while (*path == '\\')
            ++path;
        full += path;
    }
    return full;
}

LONG CreateUserClassesKey(const char* path, REGSAM access, HKEY* key)
{
    return RegCreateKeyExA(HKEY_CURRENT_USER, UserClassesPath(path).c_str(), 0, nullptr,
                           REG_OPTION_NON_VOLATILE, access, nullptr, key, nullptr);
}
