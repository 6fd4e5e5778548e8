/*
 * Takes a product name out of a request file in stages: read the file whole, check its tag, decode
 * the text after it to bytes, and unpack the first string. A failure at any stage returns false
 * and leaves product unchanged.
 */
#include "components/wkup3260/RepairRequest.h"

#include "common/Base41.h"
#include "common/DynString.h"
#include "common/Unpacker.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

constexpr char kRequestTag[] = "<ot-update>";
constexpr size_t kBase41Group = 6;

bool ReadSmallFile(const char* path, std::string& text)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // One byte more than the limit is asked for, so that a file that is too large shows itself by
    // filling it, instead of being cut unnoticed.
    std::vector<char> bytes(kMaxRequestFileBytes + 1);
    DWORD read = 0;
    const bool ok = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    if (!ok || read > kMaxRequestFileBytes)
        return false;
    text.assign(bytes.data(), read);
    return true;
}

} // namespace

bool ReadRepairRequest(const char* path, std::string& product)
{
    std::string text;
    if (!path || !ReadSmallFile(path, text))
        return false;
    const size_t tagLength = std::strlen(kRequestTag);
    if (text.compare(0, tagLength, kRequestTag) != 0)
        return false;
    const std::string packed = text.substr(tagLength);
    if (packed.empty() || packed.size() % kBase41Group != 0)
        return false;
    // Six characters decode to four bytes, so 12 characters need 8. The check above rules out a
    // partial group, which would make this size too small.
    std::vector<BYTE> bytes(packed.size() / kBase41Group * 4);
    const size_t size = Base41Decode(packed.c_str(), bytes.data(), packed.size());
    ComPtr<CUnpacker> unpacker = MakeUnpacker();
    if (!unpacker)
        return false;
    unpacker->Open(bytes.data(), size);
    CDynString name;
    if (unpacker->GetString(name) == 0 || name.IsEmpty())
        return false;
    product = name.GetText();
    return true;
}
