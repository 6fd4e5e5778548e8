// Small text utilities and the names of the music formats.
#include "app/App.h"

#include "common/BoundedCopy.h"
#include "library/db/MusicDatabase.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr long kBitsPerKilobit = 1000;
// Rates that the encoders report for their 96 kbit/s setting.
constexpr long kRatesShownAs96[] = {95780, 96695};
constexpr long kShown96 = 96;

constexpr int kKindMaker = 0;
constexpr int kKindMp3 = 1;
constexpr int kKindWave = 2;
constexpr int kKindA2b = 4;
constexpr int kKindOther = -1;

bool BeginsWith(const char* text, const char* prefix)
{
    return text && _strnicmp(text, prefix, std::strlen(prefix)) == 0;
}

bool IsMakerFormat(const char* extension)
{
    return BeginsWith(extension, ".vqx") || BeginsWith(extension, ".vq") ||
           BeginsWith(extension, ".xu") || BeginsWith(extension, ".vqj");
}

bool IsAsciiLetter(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

} // namespace

// A number too long for an int saturates at its largest value, so that a
// caller's range check still sees it as too large rather than as a wrapped one.
int CApp::ParseDecimal(const char* text)
{
    if (!text)
        return 0;
    constexpr int kLargest = std::numeric_limits<int>::max();
    constexpr int kRadix = 10;
    int value = 0;
    const char* at = text;
    for (; *at >= '0' && *at <= '9'; ++at) {
        const int digit = *at - '0';
        value = value > (kLargest - digit) / kRadix ? kLargest : value * kRadix + digit;
    }
    return *at ? -1 : value;
}

void CApp::TitleCase(char* text)
{
    if (!text)
        return;
    bool capital = true;
    for (char* at = text; *at; ++at) {
        if (*at == ' ') {
            capital = true;
        } else if (IsAsciiLetter(*at)) {
            *at = capital ? static_cast<char>(std::toupper(static_cast<unsigned char>(*at)))
                          : static_cast<char>(std::tolower(static_cast<unsigned char>(*at)));
            capital = false;
        }
    }
}

void CApp::TruncateWithEllipsis(char* text, int position)
{
    if (!text || position < 3 || static_cast<size_t>(position) >= std::strlen(text))
        return;
    std::memcpy(text + position - 3, "...", 3);
    text[position] = '\0';
}

void CApp::EscapeAmpersands(char* text, int capacity)
{
    if (!text || capacity <= 0)
        return;
    int length = static_cast<int>(std::strlen(text));
    for (int i = 0; i < length; ++i) {
        if (text[i] != '&')
            continue;
        if (length + 1 >= capacity - 1)
            return;
        std::memmove(text + i + 1, text + i, static_cast<size_t>(length - i) + 1);
        ++length;
        ++i;
    }
}

void CApp::FormatBitrate(long bitsPerSecond, char* text, size_t size)
{
    if (!text || size == 0)
        return;
    text[0] = '\0';
    if (bitsPerSecond == 0)
        return;
    long kilobits = bitsPerSecond / kBitsPerKilobit;
    for (long rate : kRatesShownAs96) {
        if (rate == bitsPerSecond)
            kilobits = kShown96;
    }
    std::snprintf(text, size, "%ldKbps", kilobits);
}

int CApp::GetFormatKind(const char* extension)
{
    if (IsMakerFormat(extension))
        return kKindMaker;
    if (BeginsWith(extension, ".wav"))
        return kKindWave;
    if (BeginsWith(extension, ".mp3") || BeginsWith(extension, ".mpx"))
        return kKindMp3;
    if (BeginsWith(extension, ".mes"))
        return kKindA2b;
    return kKindOther;
}

HRESULT CApp::GetFormatName(const char* extension, char* text, size_t size)
{
    const char* name = nullptr;
    if (IsMakerFormat(extension))
        name = "VellAudio";
    else if (BeginsWith(extension, ".wav"))
        name = "Wave";
    else if (BeginsWith(extension, ".mp3") || BeginsWith(extension, ".mpx"))
        name = "MP3";
    else if (BeginsWith(extension, ".mes"))
        name = "a2b music";
    else if (BeginsWith(extension, ".mid"))
        name = "MIDI";
    CopyTextCut(text, size, name ? name : extension);
    return name ? S_OK : E_FAIL;
}

void CApp::DescribeFormat(char* text, size_t size, const char* extension, long bitsPerSecond,
                          int channels)
{
    char name[64] = {};
    GetFormatName(extension, name, sizeof name);
    char rate[32] = {};
    FormatBitrate(bitsPerSecond, rate, sizeof rate);
    if (text && size)
        std::snprintf(text, size, "%s %s %s", name, rate, channels == 2 ? "Stereo" : "Mono");
}

HRESULT CApp::GetTrackFormat(int trackId, int* kind, char* bitrate, size_t size, bool* stereo)
{
    char extension[32] = {};
    char rate[32] = {};
    char channels[16] = {};
    if (CMusicDatabase* database = GetDatabase()) {
        database->GetTrackField(TRACKS_EXTENSION, trackId, extension, sizeof extension);
        database->GetTrackField(TRACKS_BITRATE, trackId, rate, sizeof rate);
        database->GetTrackField(TRACKS_CHANNELS, trackId, channels, sizeof channels);
    }
    if (kind)
        *kind = GetFormatKind(extension);
    FormatBitrate(std::atol(rate), bitrate, size);
    if (stereo)
        *stereo = std::atoi(channels) == 2;
    return S_OK;
}
