// The key sounds: the chunk walk over wave files, playing from memory on the one shared
// device, the 0x800A message that frees a buffer and closes the device after the last sound,
// and playing from the files.
#include "typing/key_sounds.h"

#include <string>

#include "state/engine_state.h"
#include "typing_fixture.h"

namespace tsumugi::test {
namespace {

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

TEST_F(TypingTest, ChunkWalkFindsFormatAndSound) {
  const std::string format = PcmFormat(1, 8000, 8);
  // A LIST chunk of odd length first: the walk skips it with its pad byte.
  const std::string wave = "junk" + Riff({{"LIST", "INFOx"}, {"fmt ", format}, {"data", "abcd"}});
  WaveChunks chunks;
  ASSERT_TRUE(FindWaveChunks(Bytes(wave), wave.size(), chunks));
  EXPECT_EQ(wave.substr(chunks.formatAt, chunks.formatSize), format);
  EXPECT_EQ(wave.substr(chunks.dataAt, chunks.dataSize), "abcd");

  // A sound cut short keeps what is there.
  const std::string cut = wave.substr(0, wave.size() - 2);
  ASSERT_TRUE(FindWaveChunks(Bytes(cut), cut.size(), chunks));
  EXPECT_EQ(cut.substr(chunks.dataAt, chunks.dataSize), "ab");
}

TEST_F(TypingTest, ChunkWalkRefusesWavesWithoutFormatOrSound) {
  const std::string format = PcmFormat(1, 8000, 8);
  const std::string whole = Riff({{"fmt ", format}, {"data", "abcd"}});
  const std::string refused[] = {
      Riff({{"data", "abcd"}}),                                // no format
      Riff({{"fmt ", format}}),                                // no sound
      Riff({{"fmt ", format.substr(0, 14)}, {"data", "ab"}}),  // a short format
      whole.substr(0, 30),                                     // the format cut off
      whole.substr(0, 20),
      "RIFF",
      "",
      std::string(64, 'x'),
  };
  for (const std::string& wave : refused) {
    // Each in a buffer of its own size, so that a read past its end is caught.
    const std::vector<uint8_t> exact(wave.begin(), wave.end());
    WaveChunks chunks;
    EXPECT_FALSE(FindWaveChunks(exact.data(), exact.size(), chunks)) << wave.size();
  }
}

TEST_F(TypingTest, PlaysTheSoundInItsFormatAndClosesAfterTheLast) {
  const std::string wave = Riff({{"fmt ", PcmFormat(2, 22050, 16)}, {"data", "1234"}});
  PlayKeySound(Bytes(wave), wave.size());
  ASSERT_EQ(mWaveOut.opens, 1);
  EXPECT_EQ(mWaveOut.formats[0].channels, 2);
  EXPECT_EQ(mWaveOut.formats[0].samplesPerSecond, 22050);
  EXPECT_EQ(mWaveOut.formats[0].bitsPerSample, 16);
  EXPECT_EQ(mWaveOut.written, std::vector<std::string>{"1234"});

  // A quick second key cuts the first sound and plays on the same device; the first sound's
  // message does not close the device under the second.
  PlayKeySound(Bytes(wave), wave.size());
  EXPECT_EQ(mWaveOut.opens, 1);
  EXPECT_EQ(mWaveOut.resets, 1);
  RunMessages();
  EXPECT_EQ(KeySoundDeviceOpen(), 1);
  EXPECT_EQ(mWaveOut.device->Queued(), 1u);

  mWaveOut.device->PlayAll();
  RunMessages();
  EXPECT_EQ(KeySoundDeviceOpen(), 0);
  EXPECT_EQ(mWaveOut.closes, 1);
}

TEST_F(TypingTest, NonPcmWavesPlayNothing) {
  std::string format = PcmFormat(1, 8000, 8);
  format[0] = 2;  // ADPCM
  const std::string wave = Riff({{"fmt ", format}, {"data", "1234"}});
  PlayKeySound(Bytes(wave), wave.size());
  const std::string empty;
  PlayKeySound(Bytes(empty), 0);
  EXPECT_EQ(mWaveOut.opens, 0);
}

TEST_F(TypingTest, ASoundOfAnotherFormatOpensTheDeviceAnew) {
  const std::string first = Riff({{"fmt ", PcmFormat(1, 8000, 8)}, {"data", "ab"}});
  const std::string second = Riff({{"fmt ", PcmFormat(1, 11025, 8)}, {"data", "cd"}});
  PlayKeySound(Bytes(first), first.size());
  PlayKeySound(Bytes(second), second.size());
  ASSERT_EQ(mWaveOut.opens, 2);
  EXPECT_EQ(mWaveOut.formats[1].samplesPerSecond, 11025);
  // The first device's message finds its buffer gone and touches nothing.
  RunMessages();
  EXPECT_EQ(KeySoundDeviceOpen(), 1);
  mWaveOut.device->PlayAll();
  RunMessages();
  EXPECT_EQ(KeySoundDeviceOpen(), 0);
}

TEST_F(TypingTest, AnOpenThatFailsStopsTheSoundCallAndTriesAgain) {
  const std::string wave = Riff({{"fmt ", PcmFormat(1, 8000, 8)}, {"data", "ab"}});
  mWaveOut.refusals = 1;
  PlayKeySound(Bytes(wave), wave.size());
  EXPECT_EQ(mSound.calls, std::vector<std::string>{""});
  EXPECT_EQ(mWaveOut.opens, 1);
}

TEST_F(TypingTest, KeySoundsPlayFromMemoryOrFromTheirFiles) {
  Put("hit.wav", Riff({{"fmt ", PcmFormat(1, 8000, 8)}, {"data", "hit!"}}));
  ASSERT_EQ(LoadKeySound(KeySound::kHit, "hit.wav"), 1);
  EXPECT_EQ(LoadKeySound(KeySound::kMiss, "none.wav"), 0);
  // Not set: silent.
  PlayTypingSound(KeySound::kHit);
  EXPECT_TRUE(mWaveOut.written.empty());
  g.tiye_oto_OK = 1;
  PlayTypingSound(KeySound::kHit);
  EXPECT_EQ(mWaveOut.written, std::vector<std::string>{"hit!"});
  // A new file for a sound that still plays stops it before its memory goes.
  ASSERT_EQ(KeySoundDeviceOpen(), 1);
  ASSERT_EQ(LoadKeySound(KeySound::kHit, "hit.wav"), 1);
  EXPECT_EQ(KeySoundDeviceOpen(), 0);

  // After a restore whose load found no data, both sounds play from their files.
  Put("empty.wav", "");
  g.tiye_oto_NO = 1;
  std::snprintf(g.tiye_oto_NO_f_name, sizeof g.tiye_oto_NO_f_name, "empty.wav");
  EXPECT_TRUE(ReloadKeySound(KeySound::kHit, "hit.wav"));
  EXPECT_EQ(KeySoundFromFile(), 0);
  EXPECT_FALSE(ReloadKeySound(KeySound::kMiss, g.tiye_oto_NO_f_name));
  EXPECT_EQ(KeySoundFromFile(), 1);
  // The hit sound loading after it keeps the switch.
  EXPECT_TRUE(ReloadKeySound(KeySound::kHit, "hit.wav"));
  EXPECT_EQ(KeySoundFromFile(), 1);
  PlayTypingSound(KeySound::kMiss);
  EXPECT_EQ(mSound.calls, std::vector<std::string>{"empty.wav"});
}

}  // namespace
}  // namespace tsumugi::test
