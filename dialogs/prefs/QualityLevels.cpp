/*
 * Maps quality levels to encoder flavours through fixed tables, and asks the encoder DLL itself
 * for a flavour's bit rate and channels. Those two values serve as the key by which
 * FindQualityLevel recognises a level and ApplyQualityLevel picks the flavour to store. The loaded
 * encoder is state shared between CEncoder objects, so look-ups go through CFormatEncoder, which
 * puts the earlier one back. ApplyQualityLevel instead keeps its encoder loaded, as that becomes
 * the one to record with. The size estimates are plain arithmetic on the same two values.
 */
#include "dialogs/prefs/QualityLevels.h"

#include "app/App.h"
#include "engine/encode/Encoder.h"

#include <cstdio>
#include <string>

namespace {

constexpr char kVellAudioDll[] = "zeasdk.dll";
constexpr char kMp3Dll[] = "zeamp3.dll";
constexpr int kLevels = 4;

// Flavours of levels 1 to 4, per format.
constexpr LONG kVellAudioFlavors[kLevels] = {13, 12, 4, 11};
// MP3 has only three levels; the fourth entry keeps the tables the same length.
constexpr LONG kMp3Flavors[kLevels] = {1, 2, 3, kNoFlavor};
// Stars do not fall with the level number: level 3 has 4 and level 4 has 6.
constexpr int kStars[kLevels] = {10, 9, 4, 6};

// 65 minutes of sound; megabytes of 8 x 1024 x 1024 bits.
constexpr uint64_t kCdSeconds = uint64_t{65} * 60;
constexpr uint64_t kBitsPerMegabyte = 8388608;
// The channel value at which MegabytesPerCd halves its estimate.
constexpr DWORD kHalvingChannels = 1;

const LONG* FlavorsOf(int format)
{
    switch (format) {
    case kFormatVellAudio:
        return kVellAudioFlavors;
    case kFormatMp3:
        return kMp3Flavors;
    default:
        return nullptr;
    }
}

// Loads the format's encoder for its scope and the one before afterwards.
class CFormatEncoder
{
public:
    // A CEncoder just made already reports the DLL in use, so its name is saved before Load
    // replaces it. The initialiser reads m_encoder, which therefore has to be declared before
    // m_previous.
    explicit CFormatEncoder(int format) : m_previous(m_encoder.GetDllName())
    {
        const char* name = GetEncoderDllName(format);
        m_loaded = name && SUCCEEDED(m_encoder.Load(name));
    }
    ~CFormatEncoder()
    {
        // With no encoder loaded earlier there is nothing to go back to, and the format's own one
        // stays.
        if (!m_previous.empty())
            m_encoder.Load(m_previous.c_str());
    }
    CFormatEncoder(const CFormatEncoder&) = delete;
    CFormatEncoder& operator=(const CFormatEncoder&) = delete;

    bool IsLoaded() const { return m_loaded; }
    CEncoder& Get() { return m_encoder; }

private:
    CEncoder m_encoder;
    std::string m_previous;
    bool m_loaded = false;
};

// Clears info first, so that a failed read leaves no stale values in it.
bool ReadFlavor(CEncoder& encoder, LONG flavor, EACodecInfo* info)
{
    *info = {};
    return flavor != kNoFlavor &&
           SUCCEEDED(encoder.GetCodecInfo(encoder.GetCodecID(), flavor, info));
}

} // namespace

const char* GetEncoderDllName(int format)
{
    switch (format) {
    case kFormatVellAudio:
        return kVellAudioDll;
    case kFormatMp3:
        return kMp3Dll;
    default:
        return nullptr;
    }
}

int EncoderTypeFromDllName(const char* name)
{
    if (!name)
        return kFormatNone;
    if (_stricmp(name, kVellAudioDll) == 0)
        return kFormatVellAudio;
    if (_stricmp(name, kMp3Dll) == 0)
        return kFormatMp3;
    return kFormatNone;
}

int GetDefaultEncoderType()
{
    char name[MAX_PATH] = {};
    if (!g_app || !g_app->GetDefaultEncoderDll(name, sizeof name))
        return kFormatNone;
    return EncoderTypeFromDllName(name);
}

LONG FlavorFromQualityLevel(int format, int level)
{
    const LONG* flavors = FlavorsOf(format);
    // Rejects levels outside 1 to 4 before they are used as an index; level 1 is entry 0.
    if (!flavors || level < 1 || level > kLevels)
        return kNoFlavor;
    return flavors[level - 1];
}

int QualityLevelFromFlavor(int format, LONG flavor)
{
    const LONG* flavors = FlavorsOf(format);
    // kNoFlavor must be turned away before the search: it stands in the MP3 table, so it would be
    // found there as level 4.
    if (!flavors || flavor == kNoFlavor)
        return kNoQualityLevel;
    for (int level = 1; level <= kLevels; ++level) {
        if (flavors[level - 1] == flavor)
            return level;
    }
    return kNoQualityLevel;
}

int QualityLevelStars(int level)
{
    return level >= 1 && level <= kLevels ? kStars[level - 1] : 0;
}

DWORD GetQualityLevelKey1(int format, int level)
{
    const LONG flavor = FlavorFromQualityLevel(format, level);
    if (flavor == kNoFlavor)
        return 0;
    // Restores the earlier encoder when it goes out of scope, on the failing return as well.
    CFormatEncoder encoder(format);
    EACodecInfo info;
    if (!encoder.IsLoaded() || !ReadFlavor(encoder.Get(), flavor, &info))
        return 0;
    return static_cast<DWORD>(info.bitsPerSecond);
}

DWORD GetQualityLevelKey2(int format, int level)
{
    const LONG flavor = FlavorFromQualityLevel(format, level);
    if (flavor == kNoFlavor)
        return 0;
    CFormatEncoder encoder(format);
    EACodecInfo info;
    if (!encoder.IsLoaded() || !ReadFlavor(encoder.Get(), flavor, &info))
        return 0;
    return static_cast<DWORD>(info.channels);
}

int FindQualityLevel(int format, DWORD key1, DWORD key2)
{
    CFormatEncoder encoder(format);
    if (!encoder.IsLoaded())
        return kNoQualityLevel;
    CEncoder& codec = encoder.Get();
    // Runs from the highest flavour down; a count of 0 starts at -1 and skips the loop. A flavour
    // with the right values but no level does not end the search.
    for (LONG flavor = codec.GetCodecNumFlavors(codec.GetCodecID()) - 1; flavor >= 0; --flavor) {
        EACodecInfo info;
        if (!ReadFlavor(codec, flavor, &info) || static_cast<DWORD>(info.bitsPerSecond) != key1 ||
            static_cast<DWORD>(info.channels) != key2)
            continue;
        const int level = QualityLevelFromFlavor(format, flavor);
        if (level != kNoQualityLevel)
            return level;
    }
    return kNoQualityLevel;
}

DWORD MegabytesPerCd(DWORD bitsPerSecond, DWORD key2)
{
    // 64-bit, because 3900 seconds pass the 32-bit range above about 1.1 million bits per second.
    // For 128000, 499200000 bits give 59 MB, or 29 MB when halved; fractions are dropped.
    uint64_t bits = kCdSeconds * bitsPerSecond;
    if (key2 == kHalvingChannels)
        bits /= 2;
    return static_cast<DWORD>(bits / kBitsPerMegabyte);
}

DWORD CdsThatFit(uint64_t freeMB, DWORD megabytesPerCd)
{
    // Also prevents a division by zero, since MegabytesPerCd answers 0 for a level without a bit
    // rate. With 1000 MB free and 59 MB per CD the result is 16.
    if (megabytesPerCd < 1)
        return 0;
    return static_cast<DWORD>(freeMB / megabytesPerCd);
}

bool ApplyQualityLevel(int format, int level)
{
    const char* dll = GetEncoderDllName(format);
    if (!dll || !g_app)
        return false;
    // Read before this function loads its own encoder, because each of these calls loads the
    // format's DLL and then puts the earlier one back.
    const DWORD key1 = GetQualityLevelKey1(format, level);
    const DWORD key2 = GetQualityLevelKey2(format, level);
    CEncoder encoder;
    if (FAILED(encoder.Load(dll)))
        return false;
    const DWORD codec = encoder.GetCodecID();
    LONG found = kNoFlavor;
    // The search goes by values and not by the table's flavour number, so when several flavours
    // share both values the highest one is stored.
    for (LONG flavor = encoder.GetCodecNumFlavors(codec) - 1; flavor >= 0; --flavor) {
        EACodecInfo info;
        if (ReadFlavor(encoder, flavor, &info) && static_cast<DWORD>(info.bitsPerSecond) == key1 &&
            static_cast<DWORD>(info.channels) == key2) {
            found = flavor;
            break;
        }
    }
    // A flavour the encoder does not have is never stored: the next load
    // would set it.
    if (found == kNoFlavor)
        return false;
    encoder.SetCodec(codec, found);
    g_app->SetDefaultEncoderDll(dll);
    const std::string name = encoder.GetDllName();
    // Leaves room for the nine characters of the longer suffix and the terminator after a name of
    // up to MAX_PATH.
    char key[MAX_PATH + 16] = {};
    std::snprintf(key, sizeof key, "%s_flavorID", name.c_str());
    CApp::SetPrefDWORD(key, static_cast<DWORD>(found));
    std::snprintf(key, sizeof key, "%s_codecID", name.c_str());
    CApp::SetPrefDWORD(key, codec);
    return true;
}
