#include "pages/search/SearchPartners.h"

#include <algorithm>

namespace {

constexpr char kPartnersKey[] = "Partners";
constexpr char kDefaultKey[] = "Default";
constexpr char kLogoExtension[] = ".dat";
constexpr char kNameSeparator = '|';
constexpr DWORD kKeyNameSize = 256;
constexpr size_t kSearchTextLimit = 256;
constexpr char kSearchPath[] = "/invoke/vellsearch";
// What the service is told about the program.
constexpr char kProductVersion[] = "1234";
constexpr char kServiceVersion[] = "1.0.0.240";
constexpr char kLanguages[] = "en, *";
constexpr char kLanguageId[] = "1033";
// An encoded byte takes "%XX"; the text keeps room for its terminator.
constexpr size_t kEncodedBytes = 3;

struct RegKey
{
    HKEY key = nullptr;
    ~RegKey()
    {
        if (key)
            RegCloseKey(key);
    }
};

std::string ReadDefaultValue(HKEY parent, const char* subkey)
{
    RegKey key;
    if (RegOpenKeyExA(parent, subkey, 0, KEY_READ, &key.key) != ERROR_SUCCESS)
        return std::string();
    char value[kKeyNameSize] = {};
    DWORD size = sizeof value - 1;
    DWORD type = 0;
    if (RegQueryValueExA(key.key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return std::string();
    value[std::min<DWORD>(size, sizeof value - 1)] = '\0';
    return value;
}

bool IsPlainByte(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

} // namespace

SearchPartners ReadSearchPartners(HKEY root, const char* searchKey)
{
    SearchPartners result;
    RegKey search;
    if (RegOpenKeyExA(root, searchKey, 0, KEY_READ, &search.key) != ERROR_SUCCESS)
        return result;
    RegKey partners;
    if (RegOpenKeyExA(search.key, kPartnersKey, 0, KEY_READ, &partners.key) != ERROR_SUCCESS)
        return result;
    const std::string defaultName = ReadDefaultValue(search.key, kDefaultKey);
    for (DWORD i = 0;; ++i) {
        char name[kKeyNameSize] = {};
        DWORD length = sizeof name;
        if (RegEnumKeyExA(partners.key, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        const std::string whole(name, length);
        const size_t bar = whole.find(kNameSeparator);
        CSearchPartner partner;
        partner.partId = whole.substr(0, bar);
        if (bar != std::string::npos) {
            const size_t end = whole.find(kNameSeparator, bar + 1);
            partner.name = whole.substr(bar + 1, end == std::string::npos ? end : end - bar - 1);
        }
        partner.logoFile = partner.name + kLogoExtension;
        partner.index = static_cast<int>(result.partners.size());
        if (!defaultName.empty() && partner.name == defaultName)
            result.selected = partner.index;
        result.partners.push_back(std::move(partner));
    }
    return result;
}

std::string EscapeUrl(const std::string& text, size_t limit)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsPlainByte(c)) {
            if (out.size() + 2 > limit)
                break;
            out += static_cast<char>(c);
            continue;
        }
        // A double-byte character goes whole, or not at all.
        const size_t bytes = (IsDBCSLeadByte(c) && i + 1 < text.size()) ? 2 : 1;
        if (out.size() + bytes * kEncodedBytes + 1 > limit)
            break;
        for (size_t b = 0; b < bytes; ++b) {
            const auto byte = static_cast<unsigned char>(text[i + b]);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
        i += bytes - 1;
    }
    return out;
}

std::string BuildSearchUrl(const std::string& serviceAddress, const std::string& partId,
                           const std::string& text)
{
    if (serviceAddress.empty())
        return std::string();
    std::string base = serviceAddress;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + kSearchPath + "?part=" + partId + "&pv=" + kProductVersion +
           "&sv=" + kServiceVersion + "&l=" + kLanguages + "&lid=" + kLanguageId +
           "&s=" + EscapeUrl(text.substr(0, kSearchTextLimit), kSearchTextLimit);
}
