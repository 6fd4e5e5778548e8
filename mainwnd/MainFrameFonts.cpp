#include "mainwnd/MainFrameFonts.h"

#include "kits/toolkit/UniqueHandle.h"
#include "kits/toolkit/VLGui.h"

namespace {

constexpr LANGID kLanguageJapanese = 0x11;
constexpr int kSansHeight = 9;
constexpr int kArialWindowHeight = 12;
constexpr int kLabelsHeight = 10;

bool CopyControlsFont(CVLFont& font, bool underline)
{
    LOGFONTA description = {};
    if (!GetObjectA(VLGuiGetControlsFont(), sizeof description, &description))
        return false;
    description.lfUnderline = underline ? TRUE : FALSE;
    return font.CreateIndirect(description);
}

// Whether the font's characters come out as tall as asked (a substituted
// face may not).
bool RendersAt(const CVLFont& font, int height)
{
    UniqueCreatedDC dc(CreateCompatibleDC(nullptr));
    if (!dc)
        return false;
    HGDIOBJ old = SelectObject(dc.get(), font.GetHandle());
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc.get(), &metrics);
    SelectObject(dc.get(), old);
    return metrics.tmAscent - metrics.tmInternalLeading == height;
}

} // namespace

bool IsJapaneseUserLanguage()
{
    return PRIMARYLANGID(GetUserDefaultLangID()) == kLanguageJapanese;
}

bool MakeWindowFont(CVLFont& font)
{
    if (IsJapaneseUserLanguage())
        return CopyControlsFont(font, false);
    if (font.Create("MS Sans Serif", kSansHeight) && RendersAt(font, kSansHeight))
        return true;
    return font.Create("Arial", kArialWindowHeight);
}

bool MakeLabelsFont(CVLFont& font, bool underline)
{
    if (IsJapaneseUserLanguage())
        return CopyControlsFont(font, underline);
    return font.Create("Arial", kLabelsHeight, FW_NORMAL, underline);
}
