// MPEG audio files through libmpg123, the "MPEGVideo" device: the file is read whole at open
// (main thread), only its audio data is decoded (after an ID3v2 tag, before an ID3v1 tag, or
// the "data" chunk of a RIFF file), and the decoder is flushed at the end of that data, so the
// last frames play and no tag or chunk after the data is taken for sound.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio_out.h"

namespace tsumugi::platform {

/// Where the MPEG audio lies in a file's bytes. Tag sizes that run past the end are clamped;
/// a RIFF file without a "data" chunk, or one whose chunk sizes run past the end, gives the
/// part of the file that is there.
void MpegDataRange(std::string_view bytes, size_t& start, size_t& size);

/// A producer of the file's audio (float, its own rate and channels); nullptr when libmpg123
/// finds no frame in it.
std::unique_ptr<PcmProducer> OpenMpegAudio(std::shared_ptr<const std::string> bytes);

}  // namespace tsumugi::platform
