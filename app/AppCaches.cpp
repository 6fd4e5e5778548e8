// Solid brushes and pens that the windows share; they live as long as the
// application object, and callers never delete them.
#include "app/App.h"

namespace {

template <class Make>
HGDIOBJ FindOrMake(int& count, HGDIOBJ* handles, COLORREF* colors, int capacity, COLORREF color,
                   Make make)
{
    for (int i = 0; i < count; ++i) {
        if (colors[i] == color)
            return handles[i];
    }
    if (count >= capacity)
        return nullptr;
    HGDIOBJ made = make(color);
    if (!made)
        return nullptr;
    handles[count] = made;
    colors[count] = color;
    ++count;
    return made;
}

} // namespace

HBRUSH CApp::GetSolidBrush(COLORREF color)
{
    return static_cast<HBRUSH>(FindOrMake(m_brushes.count, m_brushes.handles, m_brushes.colors,
                                          kCacheSize, color,
                                          [](COLORREF c) { return CreateSolidBrush(c); }));
}

HPEN CApp::GetPen(COLORREF color)
{
    return static_cast<HPEN>(FindOrMake(m_pens.count, m_pens.handles, m_pens.colors, kCacheSize,
                                        color,
                                        [](COLORREF c) { return CreatePen(PS_SOLID, 0, c); }));
}
