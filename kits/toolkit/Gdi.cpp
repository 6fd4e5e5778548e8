#include "kits/toolkit/Gdi.h"

#include "kits/toolkit/VLGui.h"

#include <cstring>

bool CVLFont::Create(const char* face, int height, int weight, bool underline, BYTE pitchAndFamily,
                     BYTE charset)
{
    LOGFONTA description = {};
    // A negative height asks for the character height rather than the cell's.
    description.lfHeight = -height;
    description.lfWeight = weight;
    description.lfUnderline = underline ? TRUE : FALSE;
    description.lfCharSet = charset;
    description.lfPitchAndFamily = pitchAndFamily;
    description.lfQuality = DEFAULT_QUALITY;
    lstrcpynA(description.lfFaceName, face ? face : "", LF_FACESIZE);
    return CreateIndirect(description);
}

bool CVLFont::CreateIndirect(const LOGFONTA& description)
{
    m_font.reset(CreateFontIndirectA(&description));
    return static_cast<bool>(m_font);
}

bool CVLFont::CopyFrom(HFONT font)
{
    LOGFONTA description = {};
    if (!font || GetObjectA(font, sizeof(description), &description) == 0) {
        m_font.reset();
        return false;
    }
    return CreateIndirect(description);
}

bool CVLFont::GetDescription(LOGFONTA& description) const
{
    return m_font && GetObjectA(m_font.get(), sizeof(description), &description) != 0;
}

bool CVLCursor::Load(HINSTANCE module, UINT id)
{
    m_owned.reset();
    m_cursor = LoadCursorA(module, MAKEINTRESOURCEA(VLResourceNumber(id)));
    return m_cursor != nullptr;
}

bool CVLIcon::Load(HINSTANCE module, UINT id, int size)
{
    // LoadImage with LR_SHARED would hand out a shared icon; this one is ours.
    m_icon.reset(
        static_cast<HICON>(LoadImageA(module, MAKEINTRESOURCEA(VLResourceNumber(id)), IMAGE_ICON,
                                      size, size, size == 0 ? LR_DEFAULTSIZE : 0)));
    return static_cast<bool>(m_icon);
}
