#include "components/dunzip32/EntryName.h"

#include <windows.h>

#include <cwctype>
#include <vector>

namespace {

// The code page that zip archives use for names not marked as UTF-8.
constexpr UINT kZipNameCodePage = 437;
constexpr size_t kMaxRelativeLength = MAX_PATH;
constexpr wchar_t kForbidden[] = L"<>:\"|?*";

const wchar_t* const kDeviceNames[] = {
    L"CON",  L"PRN",  L"AUX",  L"NUL",  L"CONIN$", L"CONOUT$", L"COM1", L"COM2",
    L"COM3", L"COM4", L"COM5", L"COM6", L"COM7",   L"COM8",    L"COM9", L"LPT1",
    L"LPT2", L"LPT3", L"LPT4", L"LPT5", L"LPT6",   L"LPT7",    L"LPT8", L"LPT9",
};

bool Widen(const std::string& text, UINT codePage, std::wstring& wide)
{
    if (text.empty())
        return false;
    const DWORD flags = codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
    const int length = MultiByteToWideChar(codePage, flags, text.data(),
                                           static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0)
        return false;
    wide.assign(static_cast<size_t>(length), L'\0');
    return MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()),
                               wide.data(), length) == length;
}

// "con", "Con.txt", "NUL .x": Windows opens the device whatever follows.
bool IsDeviceName(const std::wstring& part)
{
    std::wstring stem = part.substr(0, part.find(L'.'));
    while (!stem.empty() && stem.back() == L' ')
        stem.pop_back();
    for (const wchar_t* device : kDeviceNames) {
        if (_wcsicmp(stem.c_str(), device) == 0)
            return true;
    }
    return false;
}

bool IsSoundPart(const std::wstring& part)
{
    if (part.empty())
        return false;
    // Windows drops trailing dots and blanks, so ".. " would climb.
    if (part.back() == L'.' || part.back() == L' ')
        return false;
    for (wchar_t ch : part) {
        if (ch < 0x20 || std::wcschr(kForbidden, ch))
            return false;
    }
    return !IsDeviceName(part);
}

} // namespace

bool MakeRelativePath(const std::string& name, bool utf8, std::wstring& relative, bool& folderEntry)
{
    std::wstring wide;
    if (!Widen(name, utf8 ? CP_UTF8 : kZipNameCodePage, wide))
        return false;
    for (wchar_t& ch : wide) {
        if (ch == L'/')
            ch = L'\\';
    }
    folderEntry = wide.back() == L'\\';
    if (folderEntry)
        wide.pop_back();
    if (wide.empty() || wide.size() > kMaxRelativeLength || wide.front() == L'\\')
        return false;
    size_t start = 0;
    while (start <= wide.size()) {
        size_t end = wide.find(L'\\', start);
        if (end == std::wstring::npos)
            end = wide.size();
        if (!IsSoundPart(wide.substr(start, end - start)))
            return false;
        start = end + 1;
    }
    relative = wide;
    return true;
}

std::wstring LeafName(const std::wstring& relative)
{
    const size_t slash = relative.find_last_of(L'\\');
    return slash == std::wstring::npos ? relative : relative.substr(slash + 1);
}

bool MatchesPattern(const std::wstring& name, const std::wstring& pattern)
{
    if (pattern == L"*.*" || pattern == L"*")
        return true;
    // Classic wildcard walk with one remembered star.
    size_t n = 0, p = 0, starP = std::wstring::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == L'?' || std::towupper(pattern[p]) == std::towupper(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::wstring::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

bool IsInsideFolder(const std::wstring& path, const std::wstring& folder)
{
    std::vector<wchar_t> whole(32768);
    const DWORD length =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(whole.size()), whole.data(), nullptr);
    if (length == 0 || length >= whole.size())
        return false;
    const std::wstring full(whole.data(), length);
    return full.size() > folder.size() &&
           _wcsnicmp(full.c_str(), folder.c_str(), folder.size()) == 0;
}
