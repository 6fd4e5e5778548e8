// The drawing helpers, read back pixel by pixel from an off-screen bitmap.
#include "mainwnd/BitmapToRegion.h"
#include "mainwnd/DrawHelpers.h"

#include "kits/toolkit/UniqueHandle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Matches none of the colours the tests draw with, so a pixel that still has it was left
// untouched.
constexpr COLORREF kBack = RGB(1, 2, 3);

// A 32-bit top-down canvas whose pixels the test reads directly.
class Canvas
{
public:
    Canvas(int width, int height) : m_width(width), m_height(height)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height makes the first row in memory the top one. With 32 bits per pixel the
        // rows need no padding, so pixel (x, y) is found at y * width + x.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_dc.reset(CreateCompatibleDC(nullptr));
        m_bitmap.reset(CreateDIBSection(m_dc.get(), &info, DIB_RGB_COLORS,
                                        reinterpret_cast<void**>(&m_bits), nullptr, 0));
        // The DC's former bitmap is kept, because the destructor must select it back.
        m_old = SelectObject(m_dc.get(), m_bitmap.get());
        Fill(kBack);
    }
    // Runs before the members are destroyed. m_bitmap goes first of the two handles, and a bitmap
    // cannot be deleted properly while it is still selected into a DC.
    ~Canvas() { SelectObject(m_dc.get(), m_old); }

    HDC Get() const { return m_dc.get(); }
    HBITMAP Bitmap() const { return m_bitmap.get(); }
    void Fill(COLORREF color)
    {
        RECT all = {0, 0, m_width, m_height};
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(m_dc.get(), &all, brush);
        DeleteObject(brush);
    }
    // Reads one pixel straight from memory. The coordinates must lie inside the canvas.
    COLORREF At(int x, int y) const
    {
        // GDI may hold drawing calls back in a batch, so they must be flushed before the bits are
        // read directly.
        GdiFlush();
        const uint32_t pixel = m_bits[y * m_width + x];
        // The bitmap stores red in bits 16 to 23, whereas a COLORREF has red in the lowest byte.
        // kBack is 0x010203 in memory and 0x030201 as a COLORREF.
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }

private:
    int m_width;
    int m_height;
    UniqueCreatedDC m_dc;
    UniqueBitmap m_bitmap;
    // Points into the memory of the DIB section, so it is valid only as long as m_bitmap lives and
    // is not freed separately.
    uint32_t* m_bits = nullptr;
    HGDIOBJ m_old = nullptr;
};

// Samples one pixel per segment, on the middle row. Segments start 2 pixels in and are 2 apart:
// for a width of 63 there are 30, sampled at x = 2, 4 and so on up to 60.
int CountSegments(const Canvas& canvas, const RECT& rect, COLORREF color)
{
    int count = 0;
    const int segments = (rect.right - rect.left - 3) / 2;
    for (int i = 0; i < segments; ++i) {
        if (canvas.At(rect.left + 2 + 2 * i, (rect.top + rect.bottom) / 2) == color)
            ++count;
    }
    return count;
}

TEST(DrawHelpers, ProgressBarLightsItsShareOfSegments)
{
    Canvas canvas(80, 20);
    CVLDC dc(canvas.Get());
    const RECT bar = {0, 0, 63, 11}; // (63 - 3) / 2 = 30 segments
    const COLORREF on = RGB(0xFF, 0xFF, 0);
    const COLORREF off = RGB(0x99, 0x99, 0x66);
    struct Case
    {
        int percent;
        int lit;
    };
    // 50 percent of 30 segments is 15. A value of 250 is held at 100 percent and lights 30.
    for (const Case& test : {Case{50, 15}, Case{0, 0}, Case{100, 30}, Case{250, 30}}) {
        canvas.Fill(kBack);
        DrawProgressBar(dc, test.percent, bar, on, off, RGB(0, 0, 0));
        EXPECT_EQ(CountSegments(canvas, bar, on), test.lit) << test.percent;
        // Counting the unlit ones as well shows that every segment was drawn in one of the two
        // colours.
        EXPECT_EQ(CountSegments(canvas, bar, off), 30 - test.lit) << test.percent;
    }
    // An even width draws the frame one pixel narrower.
    canvas.Fill(kBack);
    DrawProgressBar(dc, 0, RECT{0, 0, 64, 11}, on, off, RGB(0, 0, 0));
    // The width of 64 is treated as 63, so the frame's right edge is at x = 62 and column 63 keeps
    // the background.
    EXPECT_EQ(canvas.At(62, 0), on);
    EXPECT_EQ(canvas.At(63, 0), kBack);
}

TEST(DrawHelpers, CellTextEndsWithEllipsisInsideTheCell)
{
    Canvas canvas(200, 20);
    CVLDC dc(canvas.Get());
    SelectObject(canvas.Get(), GetStockObject(DEFAULT_GUI_FONT));
    SetBkColor(canvas.Get(), RGB(0, 0, 0));
    SetTextColor(canvas.Get(), RGB(0xFF, 0xFF, 0xFF));
    const RECT cell = {10, 0, 70, 16};
    const int width =
        DrawCellText(dc, cell, "A rather long title that cannot fit", kCellLeft | kCellVCenter);
    // The cell is 70 - 10 = 60 pixels wide, and 4 of them are kept free of text.
    EXPECT_LE(width, 60 - 4);
    EXPECT_GT(width, 0);
    // Nothing is drawn outside the cell.
    for (int y = 0; y < 20; ++y) {
        // Columns 9 and 70 are the nearest ones outside the cell, since a RECT's right edge is not
        // part of it.
        EXPECT_EQ(canvas.At(9, y), kBack);
        EXPECT_EQ(canvas.At(70, y), kBack);
    }

    char text[64] = "A rather long title";
    // The text is shortened in place, so the buffer's size is passed along with the width. The
    // result keeps the same 4-pixel margin: 60 - 4 = 56.
    const int fitted = FitTextWithEllipsis(canvas.Get(), text, sizeof text, 60);
    EXPECT_LE(fitted, 56);
    EXPECT_EQ(std::string(text).substr(std::string(text).size() - 3), "...");
    char shortText[16] = "Hi";
    // Text that already fits is left as it is, without an ellipsis.
    FitTextWithEllipsis(canvas.Get(), shortText, sizeof shortText, 60);
    EXPECT_STREQ(shortText, "Hi");
}

// Segment i is sampled at x = 2 + 2 * i. Index 15 is drawn too, at x = 32, the last column of the
// 33-pixel rectangle. Dimmed segments keep their hue, with 0xFF lowered to 0x80.
TEST(DrawHelpers, LevelMeterColoursAndDimming)
{
    Canvas canvas(40, 12);
    CVLDC dc(canvas.Get());
    const RECT meter = {0, 0, 33, 12}; // (33 - 3) / 2 = 15 segments, 0 to 15 drawn
    DrawLevelMeter(dc, 100, meter);
    EXPECT_EQ(canvas.At(2, 6), RGB(0, 0xFF, 0));             // segment 0: green
    EXPECT_EQ(canvas.At(2 + 2 * 11, 6), RGB(0xFF, 0xFF, 0)); // 11 of 15: yellow
    EXPECT_EQ(canvas.At(2 + 2 * 15, 6), RGB(0xFF, 0, 0));    // the last: red, lit
    canvas.Fill(kBack);
    DrawLevelMeter(dc, 0, meter);
    EXPECT_EQ(canvas.At(2, 6), RGB(0, 0xFF, 0));          // a level of 0 lights the first
    EXPECT_EQ(canvas.At(4, 6), RGB(0, 0x80, 0));          // the next is dimmed
    EXPECT_EQ(canvas.At(2 + 2 * 15, 6), RGB(0x80, 0, 0)); // red, dimmed
}

// On the top row a pixel is set when x + y + phase is odd. With phase 1, x = 2 gives 3 and is set,
// while x = 1 gives 2 and is not.
TEST(DrawHelpers, DottedRectSetsEveryOtherPixel)
{
    Canvas canvas(12, 12);
    CVLDC dc(canvas.Get());
    const COLORREF dot = RGB(0xFF, 0, 0);
    DrawDottedRect(dc, RECT{0, 0, 10, 10}, dot, 0);
    EXPECT_EQ(canvas.At(1, 0), dot); // 1 + 0 is odd
    EXPECT_EQ(canvas.At(2, 0), kBack);
    EXPECT_EQ(canvas.At(0, 1), dot);
    EXPECT_EQ(canvas.At(9, 2), dot); // the right column is right - 1
    canvas.Fill(kBack);
    DrawDottedRect(dc, RECT{0, 0, 10, 10}, dot, 1);
    EXPECT_EQ(canvas.At(2, 0), dot); // the phase moves the top row's dots
    EXPECT_EQ(canvas.At(1, 0), kBack);
}

TEST(DrawHelpers, CenterWindowKeepsItInsideTheWorkArea)
{
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // Centred on work.right, the 200-pixel window would reach 100 pixels past the edge, so it is
    // pushed left until its right side touches it.
    const RECT nearRight = {work.right - 50, work.top + 100, work.right + 50, work.top + 200};
    CenterWindow(window, &nearRight);
    RECT placed = {};
    GetWindowRect(window, &placed);
    EXPECT_EQ(placed.right, work.right);
    EXPECT_EQ(placed.bottom - placed.top, 100);
    // The centre is at (-350, -350), so both coordinates have to be pulled back, to 0.
    const RECT aboveLeft = {-400, -400, -300, -300};
    CenterWindow(window, &aboveLeft);
    GetWindowRect(window, &placed);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 0);
    DestroyWindow(window);
}

// A bitmap whose opaque pixels make a checkerboard of single pixels: every
// one is a run of its own.
UniqueBitmap Checkerboard(int width, int height, Canvas& canvas)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixelV(canvas.Get(), x, y, (x + y) % 2 ? RGB(255, 0, 255) : RGB(10, 20, 30));
    // The canvas keeps its own bitmap selected, and a bitmap can be in only one DC at a time. The
    // copy is free to be selected elsewhere and belongs to the caller.
    HBITMAP copy = static_cast<HBITMAP>(CopyImage(canvas.Bitmap(), IMAGE_BITMAP, 0, 0, 0));
    return UniqueBitmap(copy);
}

TEST(BitmapToRegion, CoversExactlyTheOpaquePixelsAcrossBatches)
{
    // 100 x 50 with every other pixel opaque: 2500 runs, more than one batch.
    Canvas canvas(100, 50);
    UniqueBitmap bitmap = Checkerboard(100, 50, canvas);
    UniqueRegion region(BitmapToRegion(bitmap.get(), RGB(255, 0, 255), 0));
    ASSERT_TRUE(region);
    // CombineRgn needs an existing region as its destination, so the expected one starts out
    // empty.
    UniqueRegion expected(CreateRectRgn(0, 0, 0, 0));
    for (int y = 0; y < 50; ++y) {
        // Pixels with an even x + y are opaque, so odd rows start at x = 1. Each row adds 50
        // single-pixel regions.
        for (int x = y % 2; x < 100; x += 2) {
            UniqueRegion pixel(CreateRectRgn(x, y, x + 1, y + 1));
            CombineRgn(expected.get(), expected.get(), pixel.get(), RGN_OR);
        }
    }
    EXPECT_TRUE(EqualRgn(region.get(), expected.get()));
    EXPECT_TRUE(PtInRegion(region.get(), 0, 0));
    EXPECT_FALSE(PtInRegion(region.get(), 1, 0));
}

TEST(BitmapToRegion, ToleranceWidensTheKeyAndNoBitmapGivesNone)
{
    EXPECT_EQ(BitmapToRegion(nullptr, RGB(255, 0, 255), 0), nullptr);
    Canvas canvas(4, 1);
    SetPixelV(canvas.Get(), 0, 0, RGB(250, 0, 250));
    SetPixelV(canvas.Get(), 1, 0, RGB(255, 0, 255));
    SetPixelV(canvas.Get(), 2, 0, RGB(0, 0, 0));
    SetPixelV(canvas.Get(), 3, 0, RGB(255, 5, 255));
    UniqueBitmap bitmap(static_cast<HBITMAP>(CopyImage(canvas.Bitmap(), IMAGE_BITMAP, 0, 0, 0)));
    // Without tolerance only pixel 1 equals the key. Pixel 0 differs in red and blue and pixel 3
    // in green, so both stay in the region.
    UniqueRegion exact(BitmapToRegion(bitmap.get(), RGB(255, 0, 255), 0));
    EXPECT_TRUE(PtInRegion(exact.get(), 0, 0));
    EXPECT_FALSE(PtInRegion(exact.get(), 1, 0));
    EXPECT_TRUE(PtInRegion(exact.get(), 3, 0));
    // The range runs from the key upwards, capped at 255: 250 stays opaque.
    UniqueRegion tolerant(BitmapToRegion(bitmap.get(), RGB(250, 0, 250), RGB(5, 5, 5)));
    EXPECT_FALSE(PtInRegion(tolerant.get(), 0, 0));
    EXPECT_FALSE(PtInRegion(tolerant.get(), 1, 0));
    EXPECT_TRUE(PtInRegion(tolerant.get(), 2, 0));
    EXPECT_FALSE(PtInRegion(tolerant.get(), 3, 0));
}

} // namespace
