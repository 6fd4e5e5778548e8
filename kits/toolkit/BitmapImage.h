// A picture that can exist in two forms: a device-dependent bitmap, which is
// what drawing uses, and a device-independent block {BITMAPINFOHEADER, colour
// table, pixels}, which is what can be stored. Either is made from the other.
#pragma once

#include "kits/toolkit/DC.h"
#include "kits/toolkit/UniqueHandle.h"

#include <windows.h>

#include <cstdint>
#include <vector>

class CVLBitmapImage
{
public:
    CVLBitmapImage() = default;
    CVLBitmapImage(const CVLBitmapImage&) = delete;
    CVLBitmapImage& operator=(const CVLBitmapImage&) = delete;
    virtual ~CVLBitmapImage() = default;

    virtual bool LoadFromResource(UINT id, HINSTANCE module = nullptr);
    // Takes the bitmap over; the block, if any, is dropped.
    void Attach(HBITMAP bitmap);
    void Clear();

    bool IsEmpty() const { return !m_bitmap && m_block.empty(); }
    long GetWidth() const { return m_width; }
    long GetHeight() const { return m_height; }

    // The bitmap to draw, made from the block when only that exists.
    HBITMAP GetBitmap();
    // A bitmap of its own for the caller (null when the image is empty).
    HBITMAP CopyBitmap();
    bool HasDeviceDependent() const { return static_cast<bool>(m_bitmap); }
    // Forgets the drawing form, so that the next drawing makes it again from the block.
    void DropDeviceDependent() { m_bitmap.reset(); }

    // Makes the block from the bitmap. False when there is no bitmap or the
    // system cannot read it.
    bool MakeDeviceIndependent();
    bool HasDeviceIndependent() const { return !m_block.empty(); }
    const std::vector<uint8_t>& GetBlock() const { return m_block; }
    // Replaces the picture by a block; checks that its header, colour table and
    // pixel data fit the bytes given. The drawing form is dropped.
    bool SetBlock(std::vector<uint8_t> block);
    const BITMAPINFOHEADER* GetInfoHeader() const;
    // Sizes within the block, from its header.
    static uint32_t ColorTableBytes(const BITMAPINFOHEADER& header);
    static uint64_t PixelBytes(const BITMAPINFOHEADER& header);

    void Draw(CVLDC& dc, int x, int y);
    void DrawTransparent(CVLDC& dc, int x, int y, COLORREF key);

protected:
    // For derived images that fill the block themselves.
    std::vector<uint8_t>& MutableBlock() { return m_block; }
    void SetSize(long width, long height)
    {
        m_width = width;
        m_height = height;
    }

private:
    UniqueBitmap m_bitmap;
    std::vector<uint8_t> m_block;
    long m_width = 0;
    long m_height = 0;
};
