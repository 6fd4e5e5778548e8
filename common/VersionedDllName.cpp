#include "common/VersionedDllName.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr int kVersionMajor = 6;
constexpr int kVersionMinor = 0;
// Room needed beyond the stem; more than the suffix takes.
constexpr size_t kNameReserve = 32;
} // namespace

size_t MakeVersionedDllName(const char* stem, char* buffer, size_t* size)
{
    if (!stem || !buffer || !size)
        return 0;
    if (*size > 0)
        std::memset(buffer, 0, *size);
    if (*size < std::strlen(stem) + kNameReserve) {
        *size = 0;
        return 0;
    }
    const int length =
        std::snprintf(buffer, *size, "%s32%d%d.dll", stem, kVersionMajor, kVersionMinor);
    *size = length > 0 ? static_cast<size_t>(length) : 0;
    return *size;
}
