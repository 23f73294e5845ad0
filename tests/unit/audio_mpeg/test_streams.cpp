// Test stream generation.
#include "test_streams.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tsumugi::mpeg::test {

namespace {

// Three-second signals at or below -3 dBFS peak, so that clamping plays no part.
const char* const kSources[] = {
    "sox -q -n -r 44100 -c 2 tone.wav synth 3 sine 440 sine 1250 gain -6",
    "sox -q -n -r 44100 -c 2 sweep.wav synth 3 sine 40-16000 gain -9",
    "sox -q -n -r 44100 -c 2 noise.wav synth 3 pinknoise gain -10",
    "sox -q -n -r 44100 -c 2 clicks.wav synth 3 square 3 gain -12",
    "sox -q -n -r 44100 -c 1 mono.wav synth 3 sine 300-6000 gain -6",
    "sox -q noise.wav -r 22050 noise22.wav",
    "sox -q noise.wav -r 48000 noise48.wav",
    "sox -q noise.wav -r 32000 noise32.wav",
    "sox -q sweep.wav -r 16000 -c 1 sweep16m.wav",
};

class BitWriter {
 public:
  // Writes the highest of the given bits first, as MPEG headers need: Put(5, 3) on an empty writer
  // gives the byte 0xA0. A new byte starts at zero, so just the one bits have to be set.
  void Put(uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      if (mBit == 0) mBytes.push_back(0);
      if ((value >> i) & 1) mBytes.back() |= static_cast<uint8_t>(0x80 >> mBit);
      mBit = (mBit + 1) & 7;
    }
  }
  // mBit counts the used bits of the last byte, and 0 means there is no partly filled one. Three
  // bytes with mBit at 2 give 24 - 6 = 18.
  size_t Bits() const { return mBytes.size() * 8 - (mBit ? 8 - mBit : 0); }
  std::vector<uint8_t>& Bytes() { return mBytes; }

 private:
  std::vector<uint8_t> mBytes;
  int mBit = 0;
};

// A linear congruential generator that relies on unsigned wrap-around. The low 8 bits are dropped
// because they repeat after short periods. The same seed gives the same stream on each run.
uint32_t NextRandom(uint32_t& state) {
  state = state * 1103515245u + 12345u;
  return state >> 8;
}

}  // namespace

// A command must write exactly the file named beside it, since the tests open that name. An empty
// command marks a stream that StreamFolder builds itself, so its name must also appear in the
// table there.
const std::vector<TestStream>& TestStreams() {
  static const std::vector<TestStream> kStreams = {
      {"l3_32k_32kbps_stereo.mp3",
       "lame --quiet --resample 32 -b 32 -m s sweep.wav l3_32k_32kbps_stereo.mp3"},
      {"l3_64kbps_stereo.mp3",
       "lame --quiet --resample 44.1 -b 64 -m s tone.wav l3_64kbps_stereo.mp3"},
      {"l3_128kbps_stereo.mp3", "lame --quiet -b 128 -m s noise.wav l3_128kbps_stereo.mp3"},
      {"l3_192kbps_stereo.mp3", "lame --quiet -b 192 -m s sweep.wav l3_192kbps_stereo.mp3"},
      {"l3_320kbps_stereo.mp3", "lame --quiet -b 320 -m s noise.wav l3_320kbps_stereo.mp3"},
      {"l3_128kbps_joint_noise.mp3",
       "lame --quiet -b 128 -m j noise.wav l3_128kbps_joint_noise.mp3"},
      {"l3_128kbps_joint_tone.mp3", "lame --quiet -b 128 -m j tone.wav l3_128kbps_joint_tone.mp3"},
      {"l3_96kbps_forced_mono.mp3", "lame --quiet -b 96 -m m sweep.wav l3_96kbps_forced_mono.mp3"},
      {"l3_64kbps_mono_source.mp3", "lame --quiet -b 64 mono.wav l3_64kbps_mono_source.mp3"},
      {"l3_48k_160kbps_joint.mp3",
       "lame --quiet --resample 48 -b 160 -m j noise.wav l3_48k_160kbps_joint.mp3"},
      {"l3_32k_96kbps_joint.mp3",
       "lame --quiet --resample 32 -b 96 -m j noise.wav l3_32k_96kbps_joint.mp3"},
      {"l3_clicks_128kbps_joint.mp3",
       "lame --quiet -b 128 -m j clicks.wav l3_clicks_128kbps_joint.mp3"},
      {"l3_clicks_320kbps_stereo.mp3",
       "lame --quiet -b 320 -m s clicks.wav l3_clicks_320kbps_stereo.mp3"},
      {"l3_vbr_v2.mp3", "lame --quiet -V 2 noise.wav l3_vbr_v2.mp3"},
      {"l3_vbr_v6_sweep.mp3", "lame --quiet -V 6 sweep.wav l3_vbr_v6_sweep.mp3"},
      {"l3_lsf_16k_32kbps_joint.mp3",
       "lame --quiet --resample 16 -b 32 -m j noise.wav l3_lsf_16k_32kbps_joint.mp3"},
      {"l3_lsf_22k_64kbps_joint.mp3",
       "lame --quiet --resample 22.05 -b 64 -m j sweep.wav l3_lsf_22k_64kbps_joint.mp3"},
      {"l3_lsf_24k_64kbps_stereo.mp3",
       "lame --quiet --resample 24 -b 64 -m s sweep.wav l3_lsf_24k_64kbps_stereo.mp3"},
      {"l3_lsf_22k_32kbps_mono.mp3",
       "lame --quiet --resample 22.05 -b 32 -m m tone.wav l3_lsf_22k_32kbps_mono.mp3"},
      {"l3_lsf_24k_clicks.mp3",
       "lame --quiet --resample 24 -b 48 -m j clicks.wav l3_lsf_24k_clicks.mp3"},
      {"l3_lsf_22k_vbr.mp3", "lame --quiet --resample 22.05 -V 5 noise.wav l3_lsf_22k_vbr.mp3"},
      {"l2_ffmpeg_192kbps.mp2",
       "ffmpeg -loglevel error -y -i noise.wav -c:a mp2 -b:a 192k l2_ffmpeg_192kbps.mp2"},
      {"l2_ffmpeg_384kbps.mp2",
       "ffmpeg -loglevel error -y -i sweep.wav -c:a mp2 -b:a 384k l2_ffmpeg_384kbps.mp2"},
      {"l2_twolame_mono_64kbps.mp2",
       "twolame --quiet -b 64 -m m mono.wav l2_twolame_mono_64kbps.mp2"},
      {"l2_twolame_joint_256kbps.mp2",
       "twolame --quiet -b 256 -m j noise.wav l2_twolame_joint_256kbps.mp2"},
      {"l2_twolame_joint_96kbps.mp2",
       "twolame --quiet -b 96 -m j tone.wav l2_twolame_joint_96kbps.mp2"},
      {"l2_twolame_48k_64kbps.mp2", "twolame --quiet -b 64 noise48.wav l2_twolame_48k_64kbps.mp2"},
      {"l2_twolame_32k_64kbps.mp2", "twolame --quiet -b 64 noise32.wav l2_twolame_32k_64kbps.mp2"},
      {"l2_twolame_lsf_22k_64kbps.mp2",
       "twolame --quiet -b 64 noise22.wav l2_twolame_lsf_22k_64kbps.mp2"},
      {"l2_twolame_lsf_16k_mono.mp2",
       "twolame --quiet -b 32 -m m sweep16m.wav l2_twolame_lsf_16k_mono.mp2"},
      {"l1_stereo.mp1", ""},
      {"l1_joint_bound8.mp1", ""},
      {"l1_mono.mp1", ""},
  };
  return kStreams;
}

// A file that cannot be opened gives an empty vector, not an error, so callers have to check for
// that.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> MakeLayer1Stream(int mode, int modeExtension, int frames, uint32_t seed) {
  const int channels = mode == 3 ? 1 : 2;
  // From this subband up, both channels share one allocation and one set of samples. Joint stereo
  // with extension 1 gives (1 + 1) * 4 = 8; the other modes get 32, which means no sharing.
  const int bound = mode == 3 ? 32 : mode == 1 ? (modeExtension + 1) * 4 : 32;
  // The division must truncate before the multiplication: 104 slots of 4 bytes make 416 bytes, or
  // 3328 bits.
  const size_t frameBits = static_cast<size_t>(12 * 384000 / 44100) * 4 * 8;
  std::vector<uint8_t> out;
  uint32_t rng = seed;
  for (int f = 0; f < frames; ++f) {
    BitWriter w;
    // Sync, MPEG-1, Layer I, no CRC; 384 kbit/s, 44.1 kHz, no padding.
    w.Put(0xFFF, 12);
    w.Put(1, 1);
    w.Put(3, 2);
    w.Put(1, 1);
    w.Put(12, 4);
    w.Put(0, 2);
    w.Put(0, 2);
    w.Put(static_cast<uint32_t>(mode), 2);
    w.Put(static_cast<uint32_t>(modeExtension), 2);
    w.Put(0, 4);
    // Random allocations (1..14) in the lower subbands, within the frame's bits.
    int allocation[2][32] = {};
    // Sets aside the header and 4 allocation bits for each subband and channel: 3328 - 32 - 256 =
    // 3040 bits in stereo. Shared subbands need fewer allocation bits, which just leaves more
    // filling at the end.
    size_t budget = frameBits - 32 - 32 * 4 * static_cast<size_t>(channels);
    // The top two subbands stay empty. Subband 31 has to, because the reference decoder silences
    // it and any signal there would count as a difference.
    for (int sb = 0; sb < 30; ++sb) {
      for (int ch = 0; ch < (sb < bound ? channels : 1); ++ch) {
        int a = static_cast<int>(NextRandom(rng) % 15);
        // An allocation of a means a + 1 bits for each of 12 samples, plus a 6-bit scale factor.
        // With a = 3 that is 6 + 48 = 54 bits, or 60 in a shared stereo subband, where each
        // channel has its own scale factor.
        size_t cost = a ? static_cast<size_t>(6 * (sb < bound ? 1 : channels) + 12 * (a + 1)) : 0;
        // Tested before the subtraction because budget is unsigned and would wrap. A smaller
        // allocation further up may still fit.
        if (cost > budget) a = 0, cost = 0;
        budget -= cost;
        allocation[ch][sb] = a;
        // The scale factor loop below visits both channels, so the second one needs a copy of the
        // shared allocation.
        if (sb >= bound) allocation[1][sb] = a;
      }
    }
    for (int sb = 0; sb < 32; ++sb) {
      for (int ch = 0; ch < (sb < bound ? channels : 1); ++ch)
        w.Put(static_cast<uint32_t>(allocation[ch][sb]), 4);
    }
    // Scale factors are written for each channel even in shared subbands, unlike the allocations
    // and samples. The three sections must keep this order, as the decoder learns from the
    // allocations which fields follow.
    for (int sb = 0; sb < 32; ++sb) {
      for (int ch = 0; ch < channels; ++ch) {
        // Scale factors 18..62 keep each subband at or below 2^-5 of full scale.
        if (allocation[ch][sb]) w.Put(18 + NextRandom(rng) % 45, 6);
      }
    }
    for (int s = 0; s < 12; ++s) {
      for (int sb = 0; sb < 32; ++sb) {
        for (int ch = 0; ch < (sb < bound ? channels : 1); ++ch) {
          int bits = allocation[ch][sb] + 1;
          if (bits == 1) continue;
          // All ones is not a valid sample code.
          w.Put(NextRandom(rng) % ((1u << bits) - 1), bits);
        }
      }
    }
    while (w.Bits() < frameBits) w.Put(0, 1);
    // The zero bits bring the frame to exactly 416 bytes, so the next sync word stands where the
    // header's frame length says.
    out.insert(out.end(), w.Bytes().begin(), w.Bytes().end());
  }
  return out;
}

const std::string& StreamFolder() {
  // The initialiser runs once per process and every test shares its result. A failure is kept too,
  // as an empty string, so later tests do not try again.
  static const std::string folder = [] {
    namespace fs = std::filesystem;
    std::string dir = TSUMUGI_MPEG_STREAM_DIR;
    // With an error code the call does not throw. A folder that could not be made shows up as a
    // failing cd in the first command.
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Each command runs in a shell of its own, so each one has to change the folder again.
    const std::string cd = "cd '" + dir + "' && ";
    // The order of the list matters: the resampled sources at its end read noise.wav and
    // sweep.wav, which earlier commands write.
    for (const char* source : kSources) {
      if (std::system((cd + source).c_str()) != 0) return std::string();
    }
    for (const TestStream& s : TestStreams()) {
      if (*s.command && std::system((cd + s.command).c_str()) != 0) return std::string();
    }
    const struct {
      const char* name;
      int mode, extension;
    } layer1[] = {{"l1_stereo.mp1", 0, 0}, {"l1_joint_bound8.mp1", 1, 1}, {"l1_mono.mp1", 3, 0}};
    // Each stream gets a different seed, but the seeds are the same on every run, so a failure can
    // be repeated.
    uint32_t seed = 1;
    for (const auto& l : layer1) {
      std::vector<uint8_t> bytes = MakeLayer1Stream(l.mode, l.extension, 120, seed++);
      std::ofstream(dir + "/" + l.name, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    }
    return dir;
  }();
  return folder;
}

}  // namespace tsumugi::mpeg::test
