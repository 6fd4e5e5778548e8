// Tells the formats apart by their first bytes, never by the file's name.
#pragma once

#include <cstddef>
#include <cstdint>

enum class FileFormat { Unknown, Wave, Ogg, Mpeg };

// How many bytes of the start of a file ProbeFormat wants (less is fine).
inline constexpr size_t kProbeBytes = size_t{16} * 1024;

// The format of a file whose first bytes are these. An ID3v2 tag, and so a
// tagged MP3, is recognised by its header alone; untagged MPEG audio needs
// three frames in a row whose headers agree (fewer when they fill a whole
// short file).
FileFormat ProbeFormat(const uint8_t* bytes, size_t size, bool wholeFile);

// The length of an MPEG audio frame whose 4-byte header starts at bytes, or
// 0 when it is no valid header.
size_t MpegFrameLength(const uint8_t* bytes);

// The size of the ID3v2 tag at the start (header and footer included), or 0.
size_t Id3v2TagSize(const uint8_t* bytes, size_t size);
