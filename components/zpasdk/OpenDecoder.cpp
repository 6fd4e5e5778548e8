#include "components/zpasdk/Decoders.h"
#include "components/zpasdk/FormatProbe.h"

#include <cstdio>
#include <vector>

HRESULT OpenDecoder(std::unique_ptr<CFileSource> source, std::unique_ptr<CDecoder>& decoder)
{
    decoder.reset();
    const bool following = source->IsFollowing();
    if (!following && source->Size() == 0)
        return kPlayErrEmptyFile;
    std::vector<uint8_t> head(kProbeBytes);
    const size_t got = source->Read(head.data(), head.size());
    if (got == 0)
        return kPlayErrEmptyFile;
    if (!source->Seek(0, SEEK_SET))
        return kPlayErrFileAccess;
    const bool wholeFile = !following && int64_t(got) == source->Size();
    switch (ProbeFormat(head.data(), got, wholeFile)) {
    case FileFormat::Wave:
        return OpenWaveDecoder(std::move(source), decoder);
    case FileFormat::Ogg:
        return OpenVorbisDecoder(std::move(source), decoder);
    case FileFormat::Mpeg:
        return following ? OpenMp3FollowDecoder(std::move(source), decoder)
                         : OpenMp3Decoder(std::move(source), decoder);
    default:
        return kPlayErrUnknownFormat;
    }
}
