// A picture of a presentation, read from an uncompressed BMP file (1, 4, 8,
// 24 or 32 bits per pixel) and kept as 32-bit pixels, top row first. The
// file is outside input: every size in it is checked against the file's own.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

inline constexpr int kPictureMaxSide = 2048;
inline constexpr size_t kPictureMaxFile = size_t{16} * 1024 * 1024;

class CPresentationPicture
{
public:
    // Null when the file is missing, too large or no BMP that this reads.
    static std::shared_ptr<const CPresentationPicture> Load(const std::string& path);
    static std::shared_ptr<const CPresentationPicture> Decode(const uint8_t* bytes, size_t size);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<uint32_t>& Pixels() const { return m_pixels; }
    // Draws the whole picture into the rectangle, scaled to it.
    void Draw(HDC dc, const RECT& target) const;
    // Draws the part of the picture that the source rectangle names.
    void DrawPart(HDC dc, const RECT& target, const RECT& source) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels; // 0x00RRGGBB
};
