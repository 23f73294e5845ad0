// A CD play: the segments of track files that a "play cdaudio" covers, decoded one after the
// other through FFmpeg as one stream.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio_out.h"
#include "platform/cd_tracks.h"

namespace tsumugi::platform {

/// Opens every file of the segments now (main thread); nullptr when one cannot be decoded.
std::unique_ptr<PcmProducer> OpenCdPlay(const CdTrackFiles& tracks,
                                        const std::vector<CdSegment>& segments);

}  // namespace tsumugi::platform
