/*
 * Keeps one handle for each shared bitmap in a table indexed by the enum, filled on demand by
 * GetSharedBitmap, which LoadSharedBitmaps calls for every entry. The table owns the handles, so
 * callers must not delete them or use them after FreeSharedBitmaps.
 */
#include "mainwnd/SharedBitmaps.h"

#include "kits/toolkit/UniqueHandle.h"
#include "kits/toolkit/VLGui.h"
#include "resources/art/ArtIds.h"

namespace {

struct SharedBitmapInfo
{
    UINT id;
    // The pixel at (0, 0) marks what becomes the 3-D face colour.
    bool cornerToFace;
};

// The rows must stand in the order of the SharedBitmap enum, whose values index this table.
constexpr SharedBitmapInfo kSharedBitmaps[kSharedBitmapCount] = {
    {IDB_STATE_PLAYING, false},    {IDB_STATE_PAUSED, false}, {IDB_STATE_RECORDING, false},
    {IDB_STATUS_SEPARATOR, false}, {IDB_STATE_LOOKUP, false}, {IDB_HEADER_CURSOR, true},
    {IDB_HEADER_CHECK, true},      {IDB_STEREO_MARK, false},  {IDB_POWERED_BY, true},
};

UniqueBitmap g_bitmaps[kSharedBitmapCount];
// Set before the load is tried, so a bitmap that failed to load stays null and is not tried again
// at each call.
bool g_tried[kSharedBitmapCount] = {};

} // namespace

void ReplaceCornerColor(HBITMAP bitmap)
{
    BITMAP info = {};
    if (!GetObjectA(bitmap, sizeof info, &info))
        return;
    UniqueCreatedDC dc(CreateCompatibleDC(nullptr));
    HGDIOBJ old = SelectObject(dc.get(), bitmap);
    // Read once before the loop, which repaints this very pixel first.
    const COLORREF corner = GetPixel(dc.get(), 0, 0);
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    for (int y = 0; y < info.bmHeight; ++y) {
        for (int x = 0; x < info.bmWidth; ++x) {
            if (GetPixel(dc.get(), x, y) == corner)
                SetPixelV(dc.get(), x, y, face);
        }
    }
    SelectObject(dc.get(), old);
}

HBITMAP GetSharedBitmap(SharedBitmap which)
{
    if (which < 0 || which >= kSharedBitmapCount)
        return nullptr;
    if (!g_tried[which]) {
        g_tried[which] = true;
        const SharedBitmapInfo& info = kSharedBitmaps[which];
        g_bitmaps[which].reset(
            static_cast<HBITMAP>(LoadImageA(VLGuiGetInstance(), MAKEINTRESOURCEA(info.id),
                                            IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
        if (g_bitmaps[which] && info.cornerToFace)
            ReplaceCornerColor(g_bitmaps[which].get());
    }
    return g_bitmaps[which].get();
}

void LoadSharedBitmaps()
{
    for (int i = 0; i < kSharedBitmapCount; ++i)
        GetSharedBitmap(static_cast<SharedBitmap>(i));
}

void FreeSharedBitmaps()
{
    for (int i = 0; i < kSharedBitmapCount; ++i) {
        // With the flag cleared as well, a later GetSharedBitmap loads the bitmap afresh.
        g_bitmaps[i].reset();
        g_tried[i] = false;
    }
}
