/*
 * Builds the path for a track's file from a name template and the track's details, and derives a
 * disc ID from a table of contents. BuildTrackPath expands the template, has MakeSafeFileName
 * clean and shorten the result, then joins folder, name and suffix. Cleaning comes after
 * expansion, so characters from the details and from the template are treated alike. Nothing here
 * touches the disk, so finding a free name through the counter is up to the caller.
 */
#include "app/TrackNaming.h"

#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kForbidden[] = "\\/:*?\"<>|";
constexpr const char* kDeviceNames[] = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
constexpr size_t kTocCountDigits = 2;
constexpr size_t kTocTrackDigits = 18;
constexpr unsigned kDataTrackFlag = 0x04;
constexpr int kFramesPerSecond = 75;
constexpr int kShortDiscTracks = 3;
constexpr size_t kMinNameLength = 8;

std::string TodayText()
{
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    char text[16] = {};
    // The slashes become underscores once the name passes through MakeSafeFileName.
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", now.wMonth, now.wDay, now.wYear % 100);
    return text;
}

std::string TokenValue(const std::string& token, const TrackNaming& naming)
{
    if (_stricmp(token.c_str(), "ARTIST") == 0)
        return naming.artist.GetText();
    if (_stricmp(token.c_str(), "ALBUM") == 0)
        return naming.album.GetText();
    if (_stricmp(token.c_str(), "TRACKNAME") == 0)
        return naming.title.GetText();
    if (_stricmp(token.c_str(), "TRACKNUM") == 0) {
        char number[16] = {};
        // The index counts from 0, so the first track gives "01".
        std::snprintf(number, sizeof number, "%02d", naming.trackIndex + 1);
        return number;
    }
    if (_stricmp(token.c_str(), "CDID") == 0)
        return DiscIdOfToc(naming.toc.GetText());
    if (_stricmp(token.c_str(), "DATE") == 0)
        return TodayText();
    // An unknown token vanishes from the name.
    return std::string();
}

unsigned long HexField(const char* text, size_t length)
{
    // The copy ends the number at the field's edge; strtoul would otherwise run on into the next
    // field's digits.
    const std::string field(text, length);
    return std::strtoul(field.c_str(), nullptr, 16);
}

// A packed minute-second-frame word as a frame count.
long FramesOf(unsigned long msf)
{
    // For example, 0x00020A05 is 2 minutes, 10 seconds and 5 frames: 130 * 75 + 5 = 9755.
    return static_cast<long>(((msf >> 16) & 0xFF) * 60 + ((msf >> 8) & 0xFF)) * kFramesPerSecond +
           static_cast<long>(msf & 0xFF);
}

} // namespace

// The text is hexadecimal: two digits of track count, then 18 per track, namely eight for the
// start, eight for the length and two for flags. The ID sums the starts of the tracks without the
// data flag. One track with start 00000200, length 00030000 and flags 00 adds 0x200 = 512; its end
// is 150 + 13500 = 13650 frames, so the ID is 14162, written "3752".
std::string DiscIdOfToc(const char* toc)
{
    if (!toc || std::strlen(toc) < kTocCountDigits)
        return std::string();
    const size_t length = std::strlen(toc);
    const int count = static_cast<int>(HexField(toc, kTocCountDigits) & 0xFF);
    unsigned long sum = 0;
    long leadOut = 0;
    for (int track = 0; track < count; ++track) {
        const size_t at = kTocCountDigits + static_cast<size_t>(track) * kTocTrackDigits;
        // A text shorter than its track count promises gives no ID at all rather than one from
        // part of the disc.
        if (at + kTocTrackDigits > length)
            return std::string();
        const unsigned long start = HexField(toc + at, 8);
        const unsigned long span = HexField(toc + at + 8, 8);
        const unsigned flags = static_cast<unsigned>(HexField(toc + at + 16, 2));
        if (!(flags & kDataTrackFlag))
            sum += ((start >> 16) & 0xFF) * 65536 + ((start >> 8) & 0xFF) * 256 + (start & 0xFF);
        // Overwritten on each pass, so the last track's end remains, even when that is a data
        // track.
        leadOut = FramesOf(start) + FramesOf(span);
    }
    // With so few starts to add up, the disc's end goes in as well.
    if (count <= kShortDiscTracks)
        sum += static_cast<unsigned long>(leadOut);
    char text[16] = {};
    std::snprintf(text, sizeof text, "%lx", sum);
    return text;
}

std::string ExpandNameTemplate(const char* nameTemplate, const TrackNaming& naming)
{
    std::string result;
    for (const char* at = nameTemplate ? nameTemplate : ""; *at;) {
        // A bracket that is never closed is copied as ordinary text.
        const char* close = *at == '[' ? std::strchr(at, ']') : nullptr;
        if (!close) {
            result += *at++;
            continue;
        }
        std::string token(at + 1, static_cast<size_t>(close - at - 1));
        size_t limit = std::string::npos;
        const size_t plus = token.find('+');
        if (plus != std::string::npos) {
            // "[ARTIST+5]" keeps the artist's first five characters; a plus without a number gives
            // 0 and so an empty text.
            limit = static_cast<size_t>(std::strtoul(token.c_str() + plus + 1, nullptr, 10));
            token.erase(plus);
        }
        result += TokenValue(token, naming).substr(0, limit);
        at = close + 1;
    }
    return result;
}

std::string MakeSafeFileName(const std::string& name, size_t maxLength)
{
    std::string safe;
    for (char ch : name) {
        // As a signed char, a byte from 0x80 up would be negative and count as a control
        // character.
        const auto byte = static_cast<unsigned char>(ch);
        safe += (byte < 0x20 || std::strchr(kForbidden, ch)) ? '_' : ch;
    }
    if (safe.size() > maxLength)
        safe.resize(maxLength);
    // Trimming follows the cut, which may itself leave a blank or dot at the end. Windows drops
    // these from file names.
    while (!safe.empty() && (safe.back() == '.' || safe.back() == ' '))
        safe.pop_back();
    if (safe.empty())
        return "_";
    // Windows reserves device names even with an extension, so "con.txt" becomes "_con.txt".
    const std::string stem = safe.substr(0, safe.find('.'));
    for (const char* device : kDeviceNames) {
        if (_stricmp(stem.c_str(), device) == 0)
            return "_" + safe;
    }
    return safe;
}

std::string BuildTrackPath(const std::string& folder, const char* nameTemplate,
                           const TrackNaming& naming, int counter)
{
    std::string suffix;
    if (counter >= 1)
        suffix = "(" + std::to_string(counter) + ")";
    // The extension must bring its own dot: counter 2 with ".wav" gives "(2).wav".
    suffix += naming.extension.GetText();
    const size_t used = folder.size() + suffix.size();
    // Adding before comparing avoids an unsigned wrap when folder and suffix already exceed the
    // limit; the name then still gets its minimum room.
    const size_t room =
        used + kMinNameLength < kMaxTrackPath ? kMaxTrackPath - used : kMinNameLength;
    // The folder is joined as it stands, so it must end with its separator.
    return folder + MakeSafeFileName(ExpandNameTemplate(nameTemplate, naming), room) + suffix;
}
