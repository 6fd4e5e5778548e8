#include "common/Languages.h"

namespace {

struct LanguageEntry
{
    const char* tag;
    WORD id;
};

// Entries with a bare primary language id serve as the fallback of their
// language. The tags stand as the services expect them, odd ones included.
constexpr LanguageEntry kLanguages[] = {
    {"af", 0x36},      {"ar-BH", 0x3C01}, {"ar-DZ", 0x1401}, {"ar-EG", 0xC01},  {"ar-IQ", 0x801},
    {"ar-JO", 0x2C01}, {"ar-KW", 0x3401}, {"ar-LB", 0x3001}, {"ar-LY", 0x1001}, {"ar-MA", 0x1801},
    {"ar-OM", 0x2001}, {"ar-QA", 0x4001}, {"ar-SA", 0x401},  {"ar-SY", 0x2801}, {"ar-TN", 0x1C01},
    {"ar-UA", 0x3801}, {"ar-YE", 0x2401}, {"ar", 0x1},       {"bg", 0x2},       {"ca", 0x3},
    {"cs", 0x5},       {"da", 0x6},       {"de-AT", 0xC07},  {"de-CH", 0x807},  {"de-LI", 0x1407},
    {"de-LU", 0x1007}, {"de", 0x7},       {"el", 0x8},       {"en-AU", 0xC09},  {"en-BZ", 0x2809},
    {"en-CA", 0x1009}, {"en-cn", 0x2409}, {"en-GB", 0x809},  {"en-IE", 0x1809}, {"en-JM", 0x2009},
    {"en-NZ", 0x1409}, {"en-TT", 0x2C09}, {"en-US", 0x409},  {"en-ZA", 0x1C09}, {"en", 0x9},
    {"es-AR", 0x2C0A}, {"es-BO", 0x400A}, {"es-CL", 0x340A}, {"es-CO", 0x240A}, {"es-CR", 0x140A},
    {"es-DO", 0x1C0A}, {"es-EC", 0x300A}, {"es-GT", 0x100A}, {"es-HN", 0x480A}, {"es-mn", 0xC0A},
    {"es-MX", 0x80A},  {"es-NI", 0x4C0A}, {"es-PA", 0x180A}, {"es-PE", 0x280A}, {"es-PR", 0x500A},
    {"es-PY", 0x3C0A}, {"es-SV", 0x440A}, {"es-UY", 0x380A}, {"es-VE", 0x200A}, {"es", 0xA},
    {"et", 0x25},      {"eu", 0x2D},      {"fi", 0xB},       {"fo", 0x38},      {"fr-BE", 0x80C},
    {"fr-CA", 0xC0C},  {"fr-CH", 0x100C}, {"fr-LU", 0x140C}, {"fr", 0xC},       {"he", 0xD},
    {"hr", 0x1A},      {"hu", 0xE},       {"id", 0x21},      {"is", 0xF},       {"it-CH", 0x810},
    {"it", 0x10},      {"ja", 0x11},      {"ko-jb", 0x812},  {"ko", 0x12},      {"lt", 0x27},
    {"lv", 0x26},      {"nl-BE", 0x813},  {"nl", 0x13},      {"no", 0x14},      {"pl", 0x15},
    {"pt-BR", 0x416},  {"pt", 0x16},      {"ro", 0x18},      {"ru", 0x19},      {"sk", 0x1B},
    {"sl", 0x24},      {"sq", 0x1C},      {"sr", 0xC1A},     {"sv-FI", 0x81D},  {"sv", 0x1D},
    {"th", 0x1E},      {"tr", 0x1F},      {"uk", 0x22},      {"vi", 0x2A},      {"zh-CN", 0x804},
    {"zh-HK", 0xC04},  {"zh-SG", 0x1004}, {"zh-TW", 0x404},  {"zh", 0x4},
};

constexpr int kLanguageCount = static_cast<int>(sizeof(kLanguages) / sizeof(kLanguages[0]));
static_assert(kLanguageCount == 104);

constexpr WORD kPrimaryLanguageMask = 0x3FF;

} // namespace

int FindLanguageIndex(WORD languageId)
{
    for (int i = 0; i < kLanguageCount; ++i)
        if (kLanguages[i].id == languageId)
            return i;
    return -1;
}

int FindLanguageIndexWithFallback(WORD languageId)
{
    const int index = FindLanguageIndex(languageId);
    const WORD primary = languageId & kPrimaryLanguageMask;
    if (index >= 0 || primary == languageId)
        return index;
    return FindLanguageIndex(primary);
}

const char* GetLanguageName(int index)
{
    return index >= 0 && index < kLanguageCount ? kLanguages[index].tag : nullptr;
}

int GetLanguageCount()
{
    return kLanguageCount;
}
