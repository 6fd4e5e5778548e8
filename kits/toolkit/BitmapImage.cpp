#include "kits/toolkit/BitmapImage.h"

#include "kits/toolkit/VLGui.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kColorEntryBytes = 4;
constexpr WORD kMaxIndexedBits = 8;

uint64_t StrideBytes(long width, WORD bitCount)
{
    return ((static_cast<uint64_t>(std::labs(width)) * bitCount + 31) / 32) * 4;
}

} // namespace

uint32_t CVLBitmapImage::ColorTableBytes(const BITMAPINFOHEADER& header)
{
    uint32_t entries = header.biClrUsed;
    if (entries == 0 && header.biBitCount <= kMaxIndexedBits)
        entries = 1u << header.biBitCount;
    if (header.biCompression == BI_BITFIELDS && entries == 0)
        entries = 3;
    return entries * kColorEntryBytes;
}

uint64_t CVLBitmapImage::PixelBytes(const BITMAPINFOHEADER& header)
{
    if (header.biSizeImage != 0)
        return header.biSizeImage;
    return StrideBytes(header.biWidth, header.biBitCount) *
           static_cast<uint64_t>(std::labs(header.biHeight));
}

bool CVLBitmapImage::LoadFromResource(UINT id, HINSTANCE module)
{
    auto* bitmap = static_cast<HBITMAP>(LoadImageA(module ? module : VLGuiGetInstance(),
                                                   MAKEINTRESOURCEA(VLResourceNumber(id)),
                                                   IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap)
        return false;
    Attach(bitmap);
    return true;
}

void CVLBitmapImage::Attach(HBITMAP bitmap)
{
    m_block.clear();
    m_bitmap.reset(bitmap);
    BITMAP info = {};
    if (bitmap && GetObjectA(bitmap, sizeof(info), &info))
        SetSize(info.bmWidth, info.bmHeight);
    else
        SetSize(0, 0);
}

void CVLBitmapImage::Clear()
{
    m_bitmap.reset();
    m_block.clear();
    SetSize(0, 0);
}

const BITMAPINFOHEADER* CVLBitmapImage::GetInfoHeader() const
{
    if (m_block.size() < sizeof(BITMAPINFOHEADER))
        return nullptr;
    return reinterpret_cast<const BITMAPINFOHEADER*>(m_block.data());
}

bool CVLBitmapImage::SetBlock(std::vector<uint8_t> block)
{
    if (block.size() < sizeof(BITMAPINFOHEADER))
        return false;
    BITMAPINFOHEADER header = {};
    memcpy(&header, block.data(), sizeof(header));
    const WORD bits = header.biBitCount;
    if (header.biSize != sizeof(BITMAPINFOHEADER) || header.biWidth <= 0 || header.biHeight == 0 ||
        header.biPlanes != 1 || header.biCompression != BI_RGB ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return false;
    // The pixel rows that the dimensions ask for must all be there.
    const uint64_t rows =
        StrideBytes(header.biWidth, bits) * static_cast<uint64_t>(std::labs(header.biHeight));
    if (PixelBytes(header) < rows)
        return false;
    const uint64_t needed = sizeof(header) + uint64_t{ColorTableBytes(header)} + PixelBytes(header);
    if (needed > block.size())
        return false;
    m_bitmap.reset();
    m_block = std::move(block);
    SetSize(header.biWidth, std::labs(header.biHeight));
    return true;
}

bool CVLBitmapImage::MakeDeviceIndependent()
{
    if (!m_bitmap)
        return false;
    BITMAP info = {};
    if (!GetObjectA(m_bitmap.get(), sizeof(info), &info))
        return false;
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = info.bmWidth;
    header.biHeight = info.bmHeight;
    header.biPlanes = 1;
    // Indexed pictures keep their palette; deeper ones are stored as 24-bit.
    header.biBitCount = info.bmBitsPixel <= kMaxIndexedBits ? info.bmBitsPixel : 24;
    header.biCompression = BI_RGB;
    header.biClrUsed = header.biBitCount <= kMaxIndexedBits ? (1u << header.biBitCount) : 0;
    header.biSizeImage = static_cast<DWORD>(StrideBytes(header.biWidth, header.biBitCount) *
                                            static_cast<uint64_t>(info.bmHeight));
    std::vector<uint8_t> block(sizeof(header) + ColorTableBytes(header) + header.biSizeImage);
    memcpy(block.data(), &header, sizeof(header));
    // A memory DC will do: the pixels are read as RGB, without a palette.
    UniqueCreatedDC reader(CreateCompatibleDC(nullptr));
    const int lines = GetDIBits(reader.get(), m_bitmap.get(), 0, static_cast<UINT>(info.bmHeight),
                                block.data() + sizeof(header) + ColorTableBytes(header),
                                reinterpret_cast<BITMAPINFO*>(block.data()), DIB_RGB_COLORS);
    if (lines != info.bmHeight)
        return false;
    // GetDIBits may rewrite the header; the sizes stay what was asked for.
    memcpy(block.data(), &header, sizeof(header));
    m_block = std::move(block);
    return true;
}

HBITMAP CVLBitmapImage::GetBitmap()
{
    if (!m_bitmap && !m_block.empty()) {
        const auto* header = GetInfoHeader();
        const uint8_t* bits = m_block.data() + sizeof(BITMAPINFOHEADER) + ColorTableBytes(*header);
        void* pixels = nullptr;
        HBITMAP made =
            CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(m_block.data()),
                             DIB_RGB_COLORS, &pixels, nullptr, 0);
        if (made && pixels) {
            GdiFlush();
            // The section holds exactly the rows; a block may carry more bytes.
            const uint64_t rows = StrideBytes(header->biWidth, header->biBitCount) *
                                  static_cast<uint64_t>(std::labs(header->biHeight));
            memcpy(pixels, bits, static_cast<size_t>(std::min(rows, PixelBytes(*header))));
            m_bitmap.reset(made);
        } else if (made) {
            DeleteObject(made);
        }
    }
    return m_bitmap.get();
}

HBITMAP CVLBitmapImage::CopyBitmap()
{
    HBITMAP bitmap = GetBitmap();
    return bitmap ? static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))
                  : nullptr;
}

void CVLBitmapImage::Draw(CVLDC& dc, int x, int y)
{
    dc.DrawBitmap(GetBitmap(), x, y, m_width, m_height);
}

void CVLBitmapImage::DrawTransparent(CVLDC& dc, int x, int y, COLORREF key)
{
    dc.DrawBitmapTransparent(GetBitmap(), x, y, m_width, m_height, 0, 0, key);
}
