#include "common/VersionInfo.h"

#include "common/BoundedCopy.h"

#include <winver.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr char kDistCodeValue[] = "DistCode";
constexpr char kUnknownDistCode[] = "UNK";
// The largest version resource read; real ones are a few kilobytes.
constexpr DWORD kMaxVersionBlock = 1 << 20;

// The version resource of a file, or an empty block.
std::vector<char> ReadVersionBlock(const char* path)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    std::vector<char> block;
    if (size == 0 || size > kMaxVersionBlock)
        return block;
    block.resize(size);
    if (!GetFileVersionInfoA(path, 0, size, block.data()))
        block.clear();
    return block;
}

bool FindDistCode(const std::vector<char>& block, const char*& value, UINT& length)
{
    // The first language and code page of the translation table select the block.
    struct Translation
    {
        WORD language;
        WORD codePage;
    };
    void* data = nullptr;
    UINT size = 0;
    void* versionData = const_cast<char*>(block.data());
    if (!VerQueryValueA(versionData, "\\VarFileInfo\\Translation", &data, &size) ||
        size < sizeof(Translation))
        return false;
    const Translation* translation = static_cast<const Translation*>(data);
    char query[64];
    std::snprintf(query, sizeof(query), "\\StringFileInfo\\%04x%04x\\%s", translation->language,
                  translation->codePage, kDistCodeValue);
    if (!VerQueryValueA(versionData, query, &data, &size) || !data)
        return false;
    value = static_cast<const char*>(data);
    // The reported size may count the terminator, or, on some systems, be
    // larger than the text; the text ends at its first zero byte either way.
    length = static_cast<UINT>(strnlen(value, size));
    return true;
}

} // namespace

bool GetDistCode(char* text, size_t size, HMODULE module)
{
    if (!text || size == 0)
        return false;
    CopyTextCut(text, size, kUnknownDistCode);
    char path[MAX_PATH];
    const DWORD pathLength = GetModuleFileNameA(module, path, MAX_PATH);
    if (pathLength == 0 || pathLength >= MAX_PATH)
        return false;
    const std::vector<char> block = ReadVersionBlock(path);
    const char* value = nullptr;
    UINT length = 0;
    if (block.empty() || !FindDistCode(block, value, length))
        return false;
    CopyTextCut(text, size, value, length);
    return true;
}

bool QueryVersionNumbers(const char* path, DWORD* a, DWORD* b, DWORD* c, DWORD* d)
{
    const std::vector<char> block = ReadVersionBlock(path);
    if (block.empty())
        return false;
    void* data = nullptr;
    UINT size = 0;
    if (!VerQueryValueA(const_cast<char*>(block.data()), "\\", &data, &size) ||
        size < sizeof(VS_FIXEDFILEINFO))
        return false;
    const VS_FIXEDFILEINFO* fixed = static_cast<const VS_FIXEDFILEINFO*>(data);
    if (fixed->dwSignature != VS_FFI_SIGNATURE)
        return false;
    *a = HIWORD(fixed->dwFileVersionMS);
    *b = LOWORD(fixed->dwFileVersionMS);
    *c = HIWORD(fixed->dwFileVersionLS);
    *d = LOWORD(fixed->dwFileVersionLS);
    return true;
}
