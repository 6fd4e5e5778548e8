/*
 * Turns the bytes of a BMP file into one block of 32-bit pixels and draws it on a device context.
 * Load reads the whole file into memory and hands it to Decode, which checks the header fields
 * before it allocates or copies pixels; a failed check gives null, not a partial picture. Callers
 * get the result as const, so drawing only reads it.
 */
#include "components/zpasdk/PresentationPicture.h"

#include <cstdio>
#include <cstring>

#include "kits/toolkit/UniqueHandle.h"

namespace {

constexpr uint16_t kBitmapMagic = 0x4D42; // "BM"
constexpr size_t kFileHeaderBytes = 14;
constexpr uint32_t kCoreHeaderBytes = 12;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kLargestHeaderBytes = 124;
constexpr int kBitsOfTrueColor = 24;
constexpr int kBitsOfAlphaColor = 32;
constexpr int kBitsPerByte = 8;

// Joins the bytes lowest first, so the address need not be aligned: 36 04 00 00 gives 0x436, or
// 1078. The top byte is widened before its shift to keep it out of an int's sign bit.
uint32_t Read32(const uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t Read16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

} // namespace

std::shared_ptr<const CPresentationPicture> CPresentationPicture::Load(const std::string& path)
{
    HANDLE opened = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return nullptr;
    UniqueKernelHandle file(opened);
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 ||
        size.QuadPart > static_cast<LONGLONG>(kPictureMaxFile))
        return nullptr;
    std::vector<uint8_t> bytes(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    // The size limit above lets the byte count fit a DWORD; a short read counts as a failure.
    if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) ||
        got != bytes.size())
        return nullptr;
    return Decode(bytes.data(), bytes.size());
}

std::shared_ptr<const CPresentationPicture> CPresentationPicture::Decode(const uint8_t* bytes,
                                                                         size_t size)
{
    // These 26 bytes cover the header's own size field; the fields behind it are read only after
    // that size has been checked.
    if (!bytes || size < kFileHeaderBytes + kCoreHeaderBytes || Read16(bytes) != kBitmapMagic)
        return nullptr;
    const uint32_t pixelOffset = Read32(bytes + 10);
    const uint8_t* info = bytes + kFileHeaderBytes;
    const uint32_t headerBytes = Read32(info);
    if (headerBytes < kInfoHeaderBytes || headerBytes > kLargestHeaderBytes ||
        kFileHeaderBytes + headerBytes > size)
        return nullptr;
    const auto width = static_cast<int32_t>(Read32(info + 4));
    const auto rawHeight = static_cast<int32_t>(Read32(info + 8));
    const int bits = Read16(info + 14);
    const uint32_t compression = Read32(info + 16);
    uint32_t colors = Read32(info + 32);
    const bool topDown = rawHeight < 0;
    // The magnitude of INT32_MIN does not fit: it is refused with the rest.
    if (rawHeight == INT32_MIN || width <= 0 || width > kPictureMaxSide || rawHeight == 0)
        return nullptr;
    // A negative height marks rows stored top first: -480 becomes 480 with topDown set.
    const int height = topDown ? -rawHeight : rawHeight;
    if (height > kPictureMaxSide || compression != BI_RGB)
        return nullptr;
    if (bits != 1 && bits != 4 && bits != 8 && bits != kBitsOfTrueColor &&
        bits != kBitsOfAlphaColor)
        return nullptr;
    const bool paletted = bits <= kBitsPerByte;
    // Zero stands for a full table, and a larger count is cut to what the bits can index, so 4
    // bits give at most 16 entries.
    if (paletted && (colors == 0 || colors > (1u << bits)))
        colors = 1u << bits;
    if (!paletted)
        colors = 0;
    const size_t tableAt = kFileHeaderBytes + headerBytes;
    if (tableAt + size_t(colors) * 4 > size)
        return nullptr;
    // Stored rows are padded to four bytes: 3 pixels of 24 bits are 72 bits, which round up to 96,
    // or 12 bytes.
    const size_t stride = ((size_t(width) * bits + 31) / 32) * 4;
    // The offset is compared with size before the subtraction, which would otherwise wrap round.
    // The side limits keep the product at 16 MiB or less.
    if (pixelOffset < tableAt + size_t(colors) * 4 || pixelOffset > size ||
        stride * size_t(height) > size - pixelOffset)
        return nullptr;

    auto picture = std::shared_ptr<CPresentationPicture>(new CPresentationPicture());
    picture->m_width = width;
    picture->m_height = height;
    picture->m_pixels.resize(size_t(width) * size_t(height));
    const uint8_t* table = bytes + tableAt;
    // Entries are stored blue, green, red and a spare byte. An index past a short table gives
    // black instead of reading pixel data as a colour.
    auto paletteColor = [&](uint32_t index) -> uint32_t {
        if (index >= colors)
            return 0;
        const uint8_t* entry = table + size_t{index} * 4;
        return (uint32_t(entry[2]) << 16) | (uint32_t(entry[1]) << 8) | entry[0];
    };
    for (int y = 0; y < height; ++y) {
        // Bottom-up files are turned over here: with a height of 3, output row 0 comes from stored
        // row 2.
        const uint8_t* row = bytes + pixelOffset + stride * size_t(topDown ? y : height - 1 - y);
        uint32_t* out = picture->m_pixels.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            if (bits == kBitsOfTrueColor || bits == kBitsOfAlphaColor) {
                // The step is 3 or 4 bytes; the fourth byte of a 32-bit pixel is dropped, so
                // pictures are drawn opaque.
                const uint8_t* p = row + size_t(x) * (bits / kBitsPerByte);
                out[x] = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
            } else {
                const size_t bit = size_t(x) * bits;
                const uint8_t byte = row[bit / kBitsPerByte];
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0.
                const int shift = kBitsPerByte - bits - int(bit % kBitsPerByte);
                out[x] = paletteColor((byte >> shift) & ((1u << bits) - 1));
            }
        }
    }
    return picture;
}

void CPresentationPicture::Draw(HDC dc, const RECT& target) const
{
    DrawPart(dc, target, RECT{0, 0, m_width, m_height});
}

void CPresentationPicture::DrawPart(HDC dc, const RECT& target, const RECT& source) const
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = m_width;
    info.bmiHeader.biHeight = -m_height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = kBitsOfAlphaColor;
    info.bmiHeader.biCompression = BI_RGB;
    SetStretchBltMode(dc, HALFTONE);
    // HALFTONE stretching needs the brush origin set again after the mode is chosen, or the brush
    // may be misaligned.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    // StretchDIBits counts the source's rows from the bottom of the picture.
    StretchDIBits(dc, target.left, target.top, target.right - target.left,
                  target.bottom - target.top, source.left, m_height - source.bottom,
                  source.right - source.left, source.bottom - source.top, m_pixels.data(), &info,
                  DIB_RGB_COLORS, SRCCOPY);
}
