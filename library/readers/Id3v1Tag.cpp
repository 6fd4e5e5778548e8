/*
 * Reads the last 128 bytes of a file and, when they begin with the mark, copies the fixed-width
 * fields into a MediaInfo. ReadId3v1Tag fetches the bytes and ParseId3v1Tag interprets them; info
 * is written only after the whole tag was read and its mark matched.
 */
#include "library/readers/Id3v1Tag.h"

#include "library/readers/Id3Genres.h"

#include <windows.h>

#include <cstring>

namespace {

constexpr int kTagSize = 128;
constexpr char kTagMark[] = "TAG";
// sizeof counts the ending zero as well: 4 - 1 = 3.
constexpr std::size_t kTagMarkLength = sizeof kTagMark - 1;
constexpr int kTextWidth = 30;
// Each text starts 30 bytes after the one before (3, 33, 63); the four bytes of the year, 93 to
// 96, are skipped before the comment.
constexpr int kTitleAt = 3;
constexpr int kArtistAt = 33;
constexpr int kAlbumAt = 63;
constexpr int kCommentAt = 97;
constexpr int kGenreAt = 127;

// The 30 bytes without trailing blanks and zeros; all 30 when they are full.
template <std::size_t N> void CopyTagText(char (&field)[N], const unsigned char* text)
{
    // Leaves room for the ending zero when all 30 bytes are used.
    static_assert(N > kTextWidth);
    int length = kTextWidth;
    // "Abba" followed by 26 blanks ends with length 4; a field of only blanks or zeros becomes
    // empty.
    while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\0'))
        --length;
    std::memcpy(field, text, static_cast<std::size_t>(length));
    field[length] = '\0';
}

} // namespace

bool ParseId3v1Tag(const unsigned char (&tag)[kTagSize], MediaInfo& info)
{
    if (std::memcmp(tag, kTagMark, kTagMarkLength) != 0)
        return false;
    CopyTagText(info.title, tag + kTitleAt);
    CopyTagText(info.artist, tag + kArtistAt);
    CopyTagText(info.album, tag + kAlbumAt);
    CopyTagText(info.comment, tag + kCommentAt);
    const char* genre = GetID3GenreName(tag[kGenreAt]);
    std::strncpy(info.genre, genre, sizeof info.genre - 1);
    // strncpy writes no ending zero when the name fills the space it is given.
    info.genre[sizeof info.genre - 1] = '\0';
    return true;
}

bool ReadId3v1Tag(const std::string& path, MediaInfo& info)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    unsigned char tag[kTagSize] = {};
    LARGE_INTEGER size = {};
    LARGE_INTEGER at = {};
    at.QuadPart = -kTagSize;
    DWORD read = 0;
    // The size is tested first, since a shorter file has no position 128 bytes before its end.
    const bool whole = GetFileSizeEx(file, &size) && size.QuadPart >= kTagSize &&
                       SetFilePointerEx(file, at, nullptr, FILE_END) &&
                       ReadFile(file, tag, kTagSize, &read, nullptr) && read == kTagSize;
    CloseHandle(file);
    return whole && ParseId3v1Tag(tag, info);
}
