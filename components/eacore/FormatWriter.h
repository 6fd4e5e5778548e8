// What each encoder component adds to the shared core: its codec, its
// flavours and the writer that turns PCM into its file format.
#pragma once

#include "sdk/AudioEncoder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ea {

// Where a writer puts its bytes: the "enc" file of the run.
class IByteSink
{
public:
    virtual ~IByteSink() = default;
    virtual HRESULT Write(const void* bytes, size_t count) = 0;
    // Rewrites bytes already written (headers whose sizes are known only at the end).
    virtual HRESULT WriteAt(uint64_t offset, const void* bytes, size_t count) = 0;
};

struct PcmFormat
{
    int channels = 2;
    int rate = 44100;
    int bits = 16;
};

struct Flavor
{
    LONG index = 0;
    const char* description = "";
    LONG bitsPerSecond = 0;
    LONG channels = 2;
};

class IFormatWriter
{
public:
    virtual ~IFormatWriter() = default;
    // Before the first audio: headers, encoder set-up. Fails for a format the
    // writer cannot take.
    virtual HRESULT Begin(IByteSink& sink, const PcmFormat& format,
                          const EAClipProperties& clip) = 0;
    // PCM as the callbacks delivered it (whole samples).
    virtual HRESULT Encode(IByteSink& sink, const BYTE* pcm, size_t bytes) = 0;
    // After the last audio: flush, trailers, headers rewritten.
    virtual HRESULT Finish(IByteSink& sink) = 0;
};

struct EncoderDescription
{
    DWORD codecId = kEACodecDefault;
    LONG defaultFlavor = kEAFlavorDefault;
    LONG flavorSlots = 1; // what EAGetCodecNumFlavors answers
    std::vector<Flavor> flavors;
    const char* extension = ".wav";
    std::unique_ptr<IFormatWriter> (*createWriter)(const Flavor& flavor) = nullptr;

    const Flavor* FindFlavor(LONG index) const
    {
        for (const Flavor& flavor : flavors)
            if (flavor.index == index)
                return &flavor;
        return nullptr;
    }
};

} // namespace ea

// Each component defines this: the description of its own encoder.
const ea::EncoderDescription& GetEncoderDescription();
