/*
 * Turns a bitmap into a region by scanning a 32-bit copy of it row by row. BitmapToRegion first
 * copies the picture into a top-down DIB section, so that its pixels can be read straight from
 * memory whatever the colour depth of the source. Each horizontal run of pixels outside the key
 * range becomes a rectangle one pixel high, which CRegionBuilder collects. The builder turns full
 * batches into regions, ORs them together and hands the total over in Finish.
 */
#include "mainwnd/BitmapToRegion.h"

#include "kits/toolkit/UniqueHandle.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <vector>

namespace {

// Rectangles are turned into a region in batches, which keeps each
// ExtCreateRegion call small on systems that limit it.
constexpr size_t kBatch = 2000;
constexpr size_t kGrowth = 100;

struct ChannelRange
{
    BYTE low;
    BYTE high;
    bool Holds(BYTE value) const { return value >= low && value <= high; }
};

ChannelRange RangeOf(BYTE key, BYTE tolerance)
{
    // The cap keeps the sum inside a byte: key 250 with tolerance 10 gives 250 to 255, where a
    // plain cast of 260 would wrap to 4.
    return {key, static_cast<BYTE>(std::min(255, key + tolerance))};
}

class CRegionBuilder
{
public:
    void Add(long left, long top, long right, long bottom)
    {
        if (m_rects.size() == m_rects.capacity())
            m_rects.reserve(m_rects.size() + kGrowth);
        m_rects.push_back(RECT{left, top, right, bottom});
        m_bounds.left = std::min(m_bounds.left, left);
        m_bounds.top = std::min(m_bounds.top, top);
        m_bounds.right = std::max(m_bounds.right, right);
        m_bounds.bottom = std::max(m_bounds.bottom, bottom);
        if (m_rects.size() == kBatch)
            Flush();
    }

    // Flushes the last, partly filled batch and gives up ownership of the region. If no rectangle
    // was ever added, the result is null.
    HRGN Finish()
    {
        Flush();
        return m_result.release();
    }

private:
    void Flush()
    {
        if (m_rects.empty())
            return;
        const size_t bytes = sizeof(RGNDATAHEADER) + m_rects.size() * sizeof(RECT);
        std::vector<uint8_t> data(bytes);
        auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
        header->dwSize = sizeof(RGNDATAHEADER);
        header->iType = RDH_RECTANGLES;
        header->nCount = static_cast<DWORD>(m_rects.size());
        header->nRgnSize = static_cast<DWORD>(m_rects.size() * sizeof(RECT));
        header->rcBound = m_bounds;
        std::copy(m_rects.begin(), m_rects.end(),
                  reinterpret_cast<RECT*>(data.data() + sizeof(RGNDATAHEADER)));
        HRGN piece = ExtCreateRegion(nullptr, static_cast<DWORD>(bytes),
                                     reinterpret_cast<const RGNDATA*>(data.data()));
        if (piece) {
            if (!m_result) {
                m_result.reset(piece);
            } else {
                CombineRgn(m_result.get(), m_result.get(), piece, RGN_OR);
                DeleteObject(piece);
            }
        }
        m_rects.clear();
        m_bounds = kEmptyBounds;
    }

    // Inverted limits, so that the first rectangle replaces all four. Flush puts them back because
    // every batch needs its own bounding box.
    static constexpr RECT kEmptyBounds = {LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    std::vector<RECT> m_rects;
    RECT m_bounds = kEmptyBounds;
    UniqueRegion m_result;
};

} // namespace

HRGN BitmapToRegion(HBITMAP bitmap, COLORREF key, COLORREF tolerance)
{
    if (!bitmap)
        return nullptr;
    BITMAP info = {};
    if (!GetObjectA(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight == 0)
        return nullptr;
    const long width = info.bmWidth;
    const long height = std::labs(info.bmHeight);

    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height; // top-down, so row 0 is the top
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    UniqueCreatedDC memory(CreateCompatibleDC(nullptr));
    if (!memory)
        return nullptr;
    void* bits = nullptr;
    UniqueBitmap section(
        CreateDIBSection(memory.get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!section || !bits)
        return nullptr;
    {
        UniqueCreatedDC source(CreateCompatibleDC(nullptr));
        // A bitmap can be selected into only one device context at a time and must be out of it
        // before it is deleted, so both contexts get their old bitmaps back.
        HGDIOBJ oldTarget = SelectObject(memory.get(), section.get());
        HGDIOBJ oldSource = SelectObject(source.get(), bitmap);
        BitBlt(memory.get(), 0, 0, width, height, source.get(), 0, 0, SRCCOPY);
        SelectObject(source.get(), oldSource);
        SelectObject(memory.get(), oldTarget);
    }
    // GDI may still hold the blit in its batch, so it has to be flushed before the pixels are read
    // through the pointer.
    GdiFlush();

    const ChannelRange red = RangeOf(GetRValue(key), GetRValue(tolerance));
    const ChannelRange green = RangeOf(GetGValue(key), GetGValue(tolerance));
    const ChannelRange blue = RangeOf(GetBValue(key), GetBValue(tolerance));
    const auto* pixels = static_cast<const uint32_t*>(bits);
    auto transparent = [&](uint32_t pixel) {
        // A 32-bit DIB holds 0x00RRGGBB.
        return red.Holds(static_cast<BYTE>(pixel >> 16)) &&
               green.Holds(static_cast<BYTE>(pixel >> 8)) && blue.Holds(static_cast<BYTE>(pixel));
    };

    CRegionBuilder builder;
    for (long y = 0; y < height; ++y) {
        // Rows of 32-bit pixels need no padding, so each starts exactly width pixels after the one
        // before.
        const uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        long x = 0;
        while (x < width) {
            while (x < width && transparent(row[x]))
                ++x;
            // With width 6 and opaque pixels at 2, 3 and 5, the row yields the runs 2 to 4 and 5
            // to 6, the right end being exclusive. A row that ends in key pixels leaves x equal to
            // start and adds nothing.
            const long start = x;
            while (x < width && !transparent(row[x]))
                ++x;
            if (x > start)
                builder.Add(start, y, x, y + 1);
        }
    }
    return builder.Finish();
}
