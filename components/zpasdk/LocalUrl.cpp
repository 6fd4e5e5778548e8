/*
 * Turns an address into a local path in two steps: the scheme is matched first, then the remainder
 * is converted by that scheme's own rule. The local scheme's remainder is copied byte for byte,
 * while a file URL has its host, drive, escapes and slashes rewritten. An address that matches
 * neither scheme, or is too long, is refused.
 */
#include "components/zpasdk/LocalUrl.h"

#include <cstring>
#include <string_view>

#include "sdk/Playback.h"

namespace {

// Addresses are outside input; nothing longer is a local file's.
constexpr size_t kMaxUrlLength = 4096;

bool HasScheme(std::string_view url, std::string_view scheme)
{
    // The size test comes first so that the index of the colon is within the text.
    if (url.size() <= scheme.size() || url[scheme.size()] != ':')
        return false;
    // Only the address is folded to lower case, so the scheme must be passed in lower case.
    for (size_t i = 0; i < scheme.size(); ++i)
        if ((url[i] | 0x20) != scheme[i])
            return false;
    return true;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(c | 0x20);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

bool IsDrive(std::string_view text)
{
    return text.size() >= 2 && ((text[0] | 0x20) >= 'a' && (text[0] | 0x20) <= 'z') &&
           (text[1] == ':' || text[1] == '|');
}

HRESULT PathFromFileUrl(std::string_view rest, std::string& path)
{
    // file:///C:/x, file://localhost/C:/x, file://server/share/x, file:C:/x
    std::string_view location = rest;
    bool unc = false;
    if (location.substr(0, 2) == "//") {
        location.remove_prefix(2);
        const size_t slash = location.find('/');
        const std::string_view host = location.substr(0, slash);
        if (host.empty() || host == "localhost") {
            location =
                slash == std::string_view::npos ? std::string_view() : location.substr(slash);
        } else if (!IsDrive(host)) {
            // The host stays in the location, so server/share/x becomes \\server\share\x.
            unc = true;
        }
    }
    // "/C:/x" drops its leading slash, while "/x" keeps it.
    if (location.size() >= 3 && location[0] == '/' && IsDrive(location.substr(1)))
        location.remove_prefix(1);
    path = unc ? "\\\\" : "";
    for (size_t i = 0; i < location.size(); ++i) {
        char c = location[i];
        // An incomplete or non-hex escape is kept literally: "%4" at the end stays "%4".
        if (c == '%' && i + 2 < location.size()) {
            const int high = HexDigit(location[i + 1]);
            const int low = HexDigit(location[i + 2]);
            if (high >= 0 && low >= 0) {
                c = static_cast<char>(high * 16 + low);
                i += 2;
            }
        }
        // Tested after decoding, so that "%00" is refused as well.
        if (c == '\0')
            return kPlayErrUnsupportedUrl;
        path += c == '/' ? '\\' : c;
    }
    if (IsDrive(path) && path[1] == '|')
        path[1] = ':';
    return path.empty() ? kPlayErrFileNotFound : S_OK;
}

} // namespace

HRESULT PathFromUrl(const char* url, std::string& path)
{
    path.clear();
    if (!url)
        return E_POINTER;
    // Looking one byte past the limit tells 4096 characters, which pass, from 4097, without
    // scanning on.
    const size_t length = strnlen(url, kMaxUrlLength + 1);
    if (length > kMaxUrlLength)
        return kPlayErrUnsupportedUrl;
    const std::string_view text(url, length);
    if (HasScheme(text, kLocalFileScheme)) {
        std::string_view rest = text.substr(std::strlen(kLocalFileScheme) + 1);
        if (rest.substr(0, 2) == "//")
            rest.remove_prefix(2);
        path.assign(rest);
        return path.empty() ? kPlayErrFileNotFound : S_OK;
    }
    if (HasScheme(text, "file"))
        return PathFromFileUrl(text.substr(5), path);
    return kPlayErrUnsupportedUrl;
}
