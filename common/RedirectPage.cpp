#include "common/RedirectPage.h"

#include "common/FileObject.h"

#include <cstring>

namespace {

constexpr char kPagePrefix[] = "<META HTTP-EQUIV=\"refresh\" CONTENT=\"0;URL=";
constexpr char kPageSuffix[] = "\">";
constexpr unsigned char kDelete = 0x7F;

// The address comes from servers and shortcut files: a quote or bracket in it
// would end the attribute and put markup of its own in the page.
bool NeedsEncoding(unsigned char ch)
{
    return ch < 0x20 || ch == kDelete || ch == '"' || ch == '<' || ch == '>';
}

bool WriteAll(IFileObject& file, const char* text, size_t length)
{
    const int written = file.Write(text, static_cast<unsigned>(length));
    return written >= 0 && static_cast<size_t>(written) >= length;
}

} // namespace

CDynString EncodeUrlForPage(const char* url)
{
    static const char kHex[] = "0123456789ABCDEF";
    CDynString encoded;
    for (const char* at = url ? url : ""; *at; ++at) {
        const auto ch = static_cast<unsigned char>(*at);
        if (NeedsEncoding(ch)) {
            encoded += '%';
            encoded += kHex[ch >> 4];
            encoded += kHex[ch & 0x0F];
        } else {
            encoded += *at;
        }
    }
    return encoded;
}

HRESULT WriteRedirectPage(const char* url, CDynString& path)
{
    char folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(MAX_PATH, folder);
    path = (length > 0 && length <= MAX_PATH) ? folder : "";
    path += kRedirectPageName;

    std::unique_ptr<IFileObject> file = CreateFileObject(kFileObjectRuntime);
    if (!file)
        return E_OUTOFMEMORY;
    HRESULT result = file->Open(path.GetText(), kFileOpenWriteCreate, true);
    if (FAILED(result))
        return result;
    const CDynString encoded = EncodeUrlForPage(url);
    const bool written =
        WriteAll(*file, kPagePrefix, strlen(kPagePrefix)) &&
        WriteAll(*file, encoded.GetText(), static_cast<size_t>(encoded.GetLength())) &&
        WriteAll(*file, kPageSuffix, strlen(kPageSuffix));
    if (!written)
        result = FAILED(file->GetLastError()) ? file->GetLastError() : E_FAIL;
    const HRESULT closed = file->Close();
    return FAILED(result) ? result : closed;
}
