// A CD play over track files.
#include "platform/ffmpeg/cd_audio_player.h"

#include <algorithm>

#include "platform/ffmpeg/ffmpeg_audio_file.h"

namespace tsumugi::platform {

namespace {

// Plays pieces of several track files as one stream in the mix format. OpenCdPlay opens all the
// files first, then Produce works through the pieces in order: it decodes up to a piece's start,
// hands out frames until its end and moves on to the next.
class CdPlay : public PcmProducer {
 public:
  struct Piece {
    std::unique_ptr<PcmProducer> file;
    CdSegment segment;
    uint64_t position = 0;  // mix frames of the track decoded so far
  };

  explicit CdPlay(std::vector<Piece> pieces) : mPieces(std::move(pieces)) {}

  PcmShape Shape() const override { return {kMixChannels, kMixRate}; }

  size_t Produce(float* out, size_t frames) override {
    while (mCurrent < mPieces.size()) {
      Piece& piece = mPieces[mCurrent];
      // The start inside the track: decoded and dropped.
      while (piece.position < piece.segment.startFrame) {
        // The caller's buffer serves as scratch space here, so one read never exceeds frames. A
        // start at 2000 with 1024 frames asked for takes reads of 1024 and 976.
        const size_t skip = static_cast<size_t>(
            std::min<uint64_t>(frames, piece.segment.startFrame - piece.position));
        const size_t n = piece.file->Produce(out, skip);
        if (n == 0) break;
        piece.position += n;
      }
      size_t want = frames;
      if (piece.segment.endFrame != kToTrackEnd) {
        // The comparison keeps the unsigned subtraction from wrapping once the position has
        // reached the end.
        want = static_cast<size_t>(std::min<uint64_t>(
            want,
            piece.segment.endFrame > piece.position ? piece.segment.endFrame - piece.position : 0));
      }
      const size_t n = want ? piece.file->Produce(out, want) : 0;
      if (n > 0) {
        piece.position += n;
        // A short count is returned as it is, even at a piece's end; 0 comes only after the last
        // piece.
        return n;
      }
      // This piece is over; the files of the next tracks follow without a gap.
      piece.file.reset();
      ++mCurrent;
    }
    return 0;
  }

 private:
  std::vector<Piece> mPieces;
  size_t mCurrent = 0;
};

}  // namespace

std::unique_ptr<PcmProducer> OpenCdPlay(const CdTrackFiles& tracks,
                                        const std::vector<CdSegment>& segments) {
  std::vector<CdPlay::Piece> pieces;
  for (const CdSegment& segment : segments) {
    auto it = tracks.find(segment.track);
    if (it == tracks.end()) return nullptr;
    // One file that does not open fails the whole play before it sounds; the files opened so far
    // are released with the vector.
    std::unique_ptr<PcmProducer> file = OpenFfmpegAudio(it->second);
    if (!file) return nullptr;
    pieces.push_back({std::move(file), segment, 0});
  }
  return std::make_unique<CdPlay>(std::move(pieces));
}

}  // namespace tsumugi::platform
