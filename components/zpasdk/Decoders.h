// Opening a music file: which decoder plays it.
#pragma once

#include <memory>

#include "components/zpasdk/Decoder.h"

// Opens the file behind the source with the decoder its first bytes ask for.
// A source that follows a growing file gets a decoder that can follow it.
// kPlayErrEmptyFile, kPlayErrUnknownFormat, kPlayErrDamaged.
HRESULT OpenDecoder(std::unique_ptr<CFileSource> source, std::unique_ptr<CDecoder>& decoder);

// The decoders, each for a source positioned at the start of the file.
HRESULT OpenWaveDecoder(std::unique_ptr<CFileSource> source, std::unique_ptr<CDecoder>& decoder);
HRESULT OpenVorbisDecoder(std::unique_ptr<CFileSource> source, std::unique_ptr<CDecoder>& decoder);
HRESULT OpenMp3Decoder(std::unique_ptr<CFileSource> source, std::unique_ptr<CDecoder>& decoder);
// MP3 fed as it arrives, for a file that is still being written.
HRESULT OpenMp3FollowDecoder(std::unique_ptr<CFileSource> source,
                             std::unique_ptr<CDecoder>& decoder);
