// Layer III frame decoding: side information, the bit reservoir, and per granule the
// spectrum, stereo processing, hybrid filter bank and synthesis.
#include "audio/mpeg/layer3_decoder.h"

#include <algorithm>
#include <cstring>

#include "audio/mpeg/layer3_granule.h"

namespace tsumugi::mpeg {

void Layer3Decoder::Reset() {
  mReservoirSize = 0;
  std::memset(mOverlap, 0, sizeof(mOverlap));
  mScaleFactors[0] = ScaleFactors{};
  mScaleFactors[1] = ScaleFactors{};
}

// Leaves the reservoir alone, so main data already appended stays available to the frames that
// follow.
void Layer3Decoder::Silence(const FrameHeader& h, Synthesis& synthesis, int16_t* out) {
  std::memset(out, 0, sizeof(int16_t) * static_cast<size_t>(SamplesPerFrame(h) * ChannelCount(h)));
  // What follows the gap must not ring on with what came before it.
  std::memset(mOverlap, 0, sizeof(mOverlap));
  synthesis.Reset();
}

void Layer3Decoder::DecodeFrame(const FrameHeader& h, const uint8_t* frame, int frameBytes,
                                Synthesis& synthesis, int16_t* out) {
  const int channels = ChannelCount(h);
  const int granules = h.version == 1 ? 2 : 1;
  const int sideStart = kHeaderBytes + (h.protection ? 2 : 0);
  const int mainStart = sideStart + SideInfoBytes(h);
  // Returning before the reservoir is touched also keeps mainBytes below from going negative.
  if (mainStart > frameBytes) {
    Silence(h, synthesis, out);
    return;
  }
  BitReader sideReader(frame + sideStart, static_cast<size_t>(mainStart - sideStart));
  SideInfo& side = mSideInfo;
  const bool sideOk = ReadSideInfo(sideReader, h, &side);

  // Keep only the history a later frame can reach, then append this frame's main data.
  const int mainBytes = frameBytes - mainStart;
  const bool haveHistory = side.mainDataBegin <= mReservoirSize;
  if (mReservoirSize > kMaxBackReference) {
    // The ranges can overlap, hence memmove. With 1500 bytes held, bytes 989 to 1499 move to the
    // front.
    std::memmove(mReservoir, mReservoir + mReservoirSize - kMaxBackReference, kMaxBackReference);
    mReservoirSize = kMaxBackReference;
  }
  // Negative when the history is too short, so it is used only after the check below. With 511
  // bytes held and a back pointer of 200, main data starts at byte 311.
  const int begin = mReservoirSize - side.mainDataBegin;
  const int appended = std::min(mainBytes, kReservoirCapacity - mReservoirSize);
  std::memcpy(mReservoir + mReservoirSize, frame + mainStart, static_cast<size_t>(appended));
  mReservoirSize += appended;
  // Tested only after the append, because a frame that is itself silenced may still hold main data
  // that later frames point back to.
  if (!sideOk || !haveHistory) {
    Silence(h, synthesis, out);
    return;
  }

  const bool joint = h.mode == kJointStereo && channels == 2;
  size_t bit = static_cast<size_t>(begin) * 8;
  for (int gr = 0; gr < granules; ++gr) {
    int counts[2] = {0, 0};
    BandLayout layouts[2];
    for (int ch = 0; ch < channels; ++ch) {
      GranuleInfo& g = side.granule[gr][ch];
      const size_t end = bit + static_cast<size_t>(g.part23Length);
      BitReader reader(mReservoir, static_cast<size_t>(mReservoirSize), bit);
      if (h.version == 1) {
        ReadScaleFactorsMpeg1(reader, g, side.scfsi[ch], gr, &mScaleFactors[ch]);
      } else {
        ReadScaleFactorsLsf(reader, &g, joint && ch == 1 && (h.modeExtension & 1),
                            &mScaleFactors[ch]);
      }
      BuildBandLayout(h, g, &layouts[ch]);
      counts[ch] = DecodeSpectrum(reader, end, g, mSpectrum[ch]);
      Requantise(g, mScaleFactors[ch], layouts[ch], counts[ch], mSpectrum[ch]);
      // The next channel starts where the side information says, not where the reader stopped, so
      // padding or a misread code cannot shift it.
      bit = end;
    }
    // Stereo processing needs both requantised spectra, which is why the channels are decoded in
    // one loop and synthesised in another.
    if (joint) {
      int count = ApplyJointStereo(h, side.granule[gr][1], mScaleFactors[1], layouts[1],
                                   mSpectrum[0], mSpectrum[1], counts[0], counts[1]);
      counts[0] = counts[1] = count;
    }
    for (int ch = 0; ch < channels; ++ch) {
      const GranuleInfo& g = side.granule[gr][ch];
      // The butterflies can spread values past the count: in a long block, 20 becomes 26.
      int count = AliasReduce(g, mSpectrum[ch], counts[ch]);
      Hybrid(h, g, mSpectrum[ch], count, mOverlap[ch], mSlots);
      // Both channels share mSlots, so each must be synthesised before the next Hybrid call
      // overwrites it.
      synthesis.Run(ch, mSlots, 18, out + gr * 576 * channels + ch, channels);
    }
  }
}

}  // namespace tsumugi::mpeg
