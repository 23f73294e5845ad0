// The MP3 stream player and the wave-out sink: what reaches the device (sample for sample the
// decoder's own output of the audio data, tags and other chunks left out), open's refusals,
// and the waits: a full sink, a stop on a stalled device, closing while blocks still play.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "audio/mpeg/mp3_stream_player.h"
#include "audio/mpeg/stream_decode.h"
#include "audio/wave_out_sink.h"
#include "audio_fixture.h"

namespace tsumugi::test {
namespace {

// Plays MP3 streams through the player and the sink into a fake device and compares the bytes that
// arrive with a direct decode of the same stream. A player test opens a file, calls Play, then
// waits for kPlayerStopped or calls Stop; TearDown closes a file still open. With autoPlay on, the
// device finishes each write at once. With it off, blocks stay queued until the test calls
// PlayOne, which makes a full queue, a stall and a slow drain repeatable. The last two tests use
// the sink without the player.
int Quiet(int, int, void*) { return 0; }

// Shifting instead of copying memory puts the low byte first on any host: 40 becomes 28 00 00 00
// in hex.
std::string Le32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
  return s;
}

// Takes exactly four characters of the id, so short names need their blank, as in "fmt ". The size
// counts the content only, not the eight bytes before it: a content of "x" gives size 1 and nine
// bytes in all.
std::string Chunk(const char* id, const std::string& content) {
  return std::string(id, 4) + Le32(static_cast<uint32_t>(content.size())) + content;
}

// The decoder's output for the whole stream, as bytes.
std::string DecodedPcm(const std::string& mp3) {
  mpeg::MpegDecoder decoder;
  std::vector<int16_t> pcm;
  mpeg::StreamSummary summary;
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in a
  // function that returns a string.
  EXPECT_TRUE(mpeg::DecodeStream(decoder, reinterpret_cast<const uint8_t*>(mp3.data()), mp3.size(),
                                 &pcm, &summary));
  return std::string(reinterpret_cast<const char*>(pcm.data()), pcm.size() * sizeof(int16_t));
}

class PlayerTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    ASSERT_FALSE(ToneMp3().empty()) << "sox and lame make the test streams";
    mPlayer.SetRefillPause(0);
    mPlayer.SetOutput(&mSink);
    // Play refuses to start without a notification, so tests that don't care about the notes get
    // one that does nothing.
    mPlayer.SetNotification(&Quiet, nullptr);
  }
  void TearDown() override {
    // The player has to let go of its output while the fakes of the fixture are still installed.
    // The result is ignored, since a test may have closed the file already.
    mPlayer.Close();
    AudioTest::TearDown();
  }
  // Waits (bounded) until the player has stopped.
  bool WaitStopped() {
    for (int i = 0; i < 10000 && mPlayer.State() != kPlayerStopped; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return mPlayer.State() == kPlayerStopped;
  }

  // Declared before the player, which holds a pointer to it, so that it is destroyed after the
  // player.
  WaveOutSink mSink;
  Mp3StreamPlayer mPlayer;
};

TEST_F(PlayerTest, PlaysExactlyTheAudioData) {
  const std::string& mp3 = ToneMp3();
  std::string id3v1(128, '\0');
  // The title field starts at byte 3 and the artist at byte 33. The blanks after "A title" are
  // part of the field, and the expected title without them shows that they are trimmed.
  std::memcpy(id3v1.data(), "TAGA title   ", 13);
  std::memcpy(id3v1.data() + 33, "Someone", 7);
  // Sync patterns in the tags and chunks around the data must never reach the decoder.
  std::string id3v2 = std::string("ID3\x03\x00\x00", 6) + std::string("\x00\x00\x02\x00", 4) +
                      std::string(256, '\xFF');
  const std::string info =
      "INFO" + Chunk("INAM", "Riff Title") + Chunk("IART", "Riff Artist") + Chunk("ISFT", "x");
  // The audio sits between a format chunk and two further chunks, one of them full of FF bytes, so
  // the player has to end at the data chunk's size and not at the end of the file. The outer size
  // covers "WAVE" and the chunks but not the first eight bytes.
  const std::string riff = [&] {
    std::string body = "WAVE" + Chunk("fmt ", std::string(30, '\x01')) + Chunk("data", mp3) +
                       Chunk("LIST", info) + Chunk("junk", std::string(64, '\xFF'));
    return "RIFF" + Le32(static_cast<uint32_t>(body.size())) + body;
  }();
  // The size in an ID3 version 2 header has seven bits to the byte: 00 00 02 00 is 2 * 128 = 256,
  // the number of FF bytes that follow it.
  const struct {
    const char* label;
    std::string file;
    const char* title;
    const char* artist;
  } cases[] = {
      {"plain", mp3, "", ""},
      {"ID3 version 2", id3v2 + mp3, "", ""},
      {"ID3 version 1", mp3 + id3v1, "A title", "Someone"},
      {"both tags", id3v2 + mp3 + id3v1, "A title", "Someone"},
      {"RIFF", riff, "Riff Title", "Riff Artist"},
  };
  // Decoded once from the bare stream, so each wrapping has to yield the same samples.
  const std::string expected = DecodedPcm(mp3);
  for (const auto& c : cases) {
    Put("MP3_DECO", c.file);
    mWaveOut.played.clear();
    Mp3Info info;
    ASSERT_EQ(mPlayer.Open("MP3_DECO", &info), 1) << c.label;
    EXPECT_STREQ(info.title, c.title) << c.label;
    EXPECT_STREQ(info.artist, c.artist) << c.label;
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.bitRate, 128);
    EXPECT_EQ(info.sampleRate, 44100);
    // 128 kbit/s is 16000 bytes a second, and the division drops the remainder. DataSize is used
    // because the file's own size would count the tags.
    EXPECT_EQ(info.seconds, static_cast<int>(mPlayer.DataSize() / 16000));
    ASSERT_EQ(mPlayer.Play(), 1) << c.label;
    ASSERT_TRUE(WaitStopped()) << c.label;
    EXPECT_EQ(mWaveOut.lastFormat.channels, 2);
    EXPECT_EQ(mWaveOut.lastFormat.bitsPerSample, 16);
    EXPECT_EQ(mWaveOut.lastFormat.samplesPerSecond, 44100);
    // Every frame up to the last is played, and nothing else.
    EXPECT_EQ(mWaveOut.played.size(), expected.size()) << c.label;
    // The line above gives both lengths on a failure; this one compares the content without
    // printing it.
    EXPECT_TRUE(mWaveOut.played == expected) << c.label;
    // A file left open would make the next case's Open answer 0.
    EXPECT_EQ(mPlayer.Close(), 1);
  }
}

TEST_F(PlayerTest, MonoLowRateStream) {
  const std::string& mp3 = ToneMp3(true);
  ASSERT_FALSE(mp3.empty());
  Put("MP3_DECO", mp3);
  ASSERT_EQ(mPlayer.Open("MP3_DECO", nullptr), 1);
  ASSERT_EQ(mPlayer.Play(), 1);
  ASSERT_TRUE(WaitStopped());
  // The device is opened with the stream's own channels and rate, not with a fixed format.
  EXPECT_EQ(mWaveOut.lastFormat.channels, 1);
  EXPECT_EQ(mWaveOut.lastFormat.samplesPerSecond, 22050);
  EXPECT_TRUE(mWaveOut.played == DecodedPcm(mp3));
}

TEST_F(PlayerTest, OpenAndPlayRefusals) {
  const std::string& mp3 = ToneMp3();
  // The last two cases hold real frames that must not be found. An ID3 size of 7F 7F 7F 7F is
  // 268435455, far past the end, and the frames of the RIFF case lie in a chunk other than the
  // empty data chunk.
  const struct {
    const char* label;
    std::string file;
  } bad[] = {
      {"no frame header", std::string(20000, 'a')},
      {"empty", ""},
      {"ID3 size past the end", std::string("ID3\x03\x00\x00\x7F\x7F\x7F\x7F", 10) + mp3},
      {"RIFF data chunk with nothing in it",
       "RIFF" + Le32(40) + "WAVE" + Chunk("data", "") + Chunk("junk", mp3.substr(0, 2000))},
  };
  for (const auto& c : bad) {
    Put("MP3_DECO", c.file);
    EXPECT_EQ(mPlayer.Open("MP3_DECO", nullptr), 0) << c.label;
  }
  EXPECT_EQ(mPlayer.Open("nosuch", nullptr), 0);
  // Shows that none of the refused opens left a file behind.
  EXPECT_EQ(mPlayer.Close(), 0);
  EXPECT_EQ(mPlayer.Play(), 0);

  Put("MP3_DECO", mp3);
  ASSERT_EQ(mPlayer.Open("MP3_DECO", nullptr), 1);
  EXPECT_EQ(mPlayer.Open("MP3_DECO", nullptr), 0);  // a file is open
  mPlayer.SetNotification(nullptr, nullptr);
  EXPECT_EQ(mPlayer.Play(), 0);
  mPlayer.SetNotification(&Quiet, nullptr);
  mWaveOut.refuse = true;
  EXPECT_EQ(mPlayer.Play(), 0);  // no output device
  EXPECT_EQ(mPlayer.State(), kPlayerStopped);
}

TEST_F(PlayerTest, StopReturnsWhileTheDeviceHasStalled) {
  // Set before Play, because a device keeps the flag it was constructed with.
  mWaveOut.autoPlay = false;
  Put("MP3_DECO", ToneMp3());
  ASSERT_EQ(mPlayer.Open("MP3_DECO", nullptr), 1);
  ASSERT_EQ(mPlayer.Play(), 1);
  ASSERT_NE(mWaveOut.last, nullptr);
  // Four blocks queued, the thread waits for a fifth; the device never plays one.
  ASSERT_TRUE(mWaveOut.last->WaitQueued(WaveOutSink::kBlocks));
  EXPECT_EQ(mPlayer.State(), kPlayerPlaying);
  // No block has been played, so a Stop that waited for the queue to drain would never return. The
  // empty record below shows that the queued blocks were dropped.
  EXPECT_EQ(mPlayer.Stop(), 1);
  EXPECT_EQ(mPlayer.State(), kPlayerStopped);
  EXPECT_FALSE(mSink.IsOpen());
  EXPECT_TRUE(mWaveOut.played.empty());
  // Playing again works after the interrupted run.
  mWaveOut.autoPlay = true;
  ASSERT_EQ(mPlayer.Play(), 1);
  ASSERT_TRUE(WaitStopped());
  EXPECT_TRUE(mWaveOut.played == DecodedPcm(ToneMp3()));
}

TEST_F(PlayerTest, TheEndPlaysOutBeforeTheOutputCloses) {
  mWaveOut.autoPlay = false;
  Put("MP3_DECO", ToneMp3());
  ASSERT_EQ(mPlayer.Open("MP3_DECO", nullptr), 1);
  ASSERT_EQ(mPlayer.Play(), 1);
  FakeWaveDevice* device = mWaveOut.last;
  ASSERT_NE(device, nullptr);
  // The device plays a block whenever one is queued; the player stays "playing" until the
  // last one is played.
  int played = 0;
  // WaitQueued gives up after 100 ms, so the loop keeps looking at the state when no more blocks
  // come. The device pointer stays valid after the output closes, as mWaveOut owns the device.
  for (int i = 0; i < 200000 && mPlayer.State() != kPlayerStopped; ++i) {
    if (device->WaitQueued(1, 100) && device->PlayOne()) ++played;
  }
  EXPECT_EQ(mPlayer.State(), kPlayerStopped);
  // More blocks played than the sink can queue means that finished blocks were filled again.
  EXPECT_GT(played, WaveOutSink::kBlocks);
  EXPECT_TRUE(mWaveOut.played == DecodedPcm(ToneMp3()));
  EXPECT_FALSE(mSink.IsOpen());
  // A count above zero would mean the sink tried to unprepare a block the device still held.
  EXPECT_EQ(device->stillPlayingAnswers, 0);
}

TEST_F(PlayerTest, PauseResumeAndSeekGoThroughTheThread) {
  std::vector<std::pair<int, int>> notes;
  std::mutex notesLock;
  struct Context {
    std::vector<std::pair<int, int>>* notes;
    std::mutex* lock;
  } context{&notes, &notesLock};
  mPlayer.SetNotification(
      [](int kind, int value, void* c) {
        auto* ctx = static_cast<Context*>(c);
        // The notes may arrive on another thread than the test's, so both sides take this lock.
        std::lock_guard<std::mutex> lock(*ctx->lock);
        ctx->notes->emplace_back(kind, value);
        return 0;
      },
      &context);
  mWaveOut.autoPlay = false;
  Put("MP3_DECO", ToneMp3());
  ASSERT_EQ(mPlayer.Open("MP3_DECO", nullptr), 1);
  EXPECT_EQ(mPlayer.Pause(), 0);  // not playing yet
  ASSERT_EQ(mPlayer.Play(), 1);
  FakeWaveDevice* device = mWaveOut.last;
  std::atomic<bool> pumping{true};
  // Stands in for a device that keeps playing. Without it the queue would fill and stay full while
  // the commands below are given.
  std::thread pump([&] {
    while (pumping) {
      if (!device->PlayOne()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  EXPECT_EQ(mPlayer.Pause(), 1);
  EXPECT_EQ(mPlayer.State(), kPlayerPaused);
  EXPECT_EQ(mPlayer.Resume(), 1);
  EXPECT_EQ(mPlayer.State(), kPlayerPlaying);
  EXPECT_EQ(mPlayer.Seek(1), 1);
  EXPECT_EQ(mPlayer.Stop(), 1);
  // Cleared only after Stop has returned, so the device plays on through every command before it.
  pumping = false;
  pump.join();
  EXPECT_EQ(mPlayer.Seek(1), 0);  // stopped
  std::lock_guard<std::mutex> lock(notesLock);
  EXPECT_NE(std::find(notes.begin(), notes.end(), std::make_pair(kNotifyPosition, 1)), notes.end());
  // The stop reports position 0, and no note follows it.
  EXPECT_EQ(notes.back(), std::make_pair(kNotifyPosition, 0));
}

TEST_F(PlayerTest, SinkOpensOnceAndItsFifthWriteWaits) {
  mWaveOut.autoPlay = false;
  // The last number is the block size in bytes: 64 is accepted below and 65 is not.
  PcmFormat format{2, 16, 44100, 64};
  ASSERT_EQ(mSink.Open(format), 1);
  EXPECT_EQ(mSink.Open(format), 0);  // the first stays usable
  FakeWaveDevice* device = mWaveOut.last;
  const std::string block(64, 'x');
  for (int i = 0; i < WaveOutSink::kBlocks; ++i) ASSERT_EQ(mSink.Write(block.data(), 64), 1);
  // The queue is full at this point, so the length has to be checked before waiting for a free
  // block; otherwise this call would hang the test.
  EXPECT_EQ(mSink.Write(block.data(), 65), 0);  // longer than a block
  std::atomic<bool> written{false};
  std::thread fifth([&] {
    mSink.Write(block.data(), 64);
    written = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(written);
  device->PlayOne();
  fifth.join();
  EXPECT_TRUE(written);
  // Four queued, one played, and the fifth write put in its place: 4 - 1 + 1.
  EXPECT_EQ(mSink.QueuedBlocks(), 4);

  ASSERT_EQ(mSink.SetVolume(50, 100), 1);
  // The first argument goes to the low word and the second to the high word: 65535 * 50 / 100 is
  // 32767 with the half dropped, and 100 gives the full FFFF.
  EXPECT_EQ(device->volume, 0xFFFFu << 16 | 32767u);

  // Close lets the queued blocks play out: it never frees one the device still holds.
  std::atomic<bool> closed{false};
  // Close blocks until the queue is empty, so it needs a thread of its own while the loop below
  // plays the blocks.
  std::thread closer([&] {
    mSink.Close();
    closed = true;
  });
  while (!closed) {
    if (!device->PlayOne()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  closer.join();
  // Five blocks of 64 bytes, 320 in all; the refused write of 65 added nothing.
  EXPECT_EQ(mWaveOut.played.size(), 5u * 64u);
  EXPECT_EQ(mSink.Close(), 0);
}

TEST_F(PlayerTest, InterruptedSinkResetsInsteadOfDraining) {
  mWaveOut.autoPlay = false;
  ASSERT_EQ(mSink.Open(PcmFormat{1, 16, 22050, 32}), 1);
  FakeWaveDevice* device = mWaveOut.last;
  const std::string block(32, 'y');
  ASSERT_EQ(mSink.Write(block.data(), 32), 1);
  ASSERT_EQ(mSink.Write(block.data(), 32), 1);
  // Only two blocks are queued, so the refused write that follows is due to the interruption and
  // not to a full queue.
  mSink.Interrupt();
  EXPECT_EQ(mSink.Write(block.data(), 32), 0);
  EXPECT_EQ(mSink.Close(), 1);
  EXPECT_GE(device->resets, 1);
  EXPECT_EQ(device->stillPlayingAnswers, 0);
  EXPECT_TRUE(device->closed);
  EXPECT_TRUE(mWaveOut.played.empty());
  // The next open clears the interruption.
  ASSERT_EQ(mSink.Open(PcmFormat{1, 16, 22050, 32}), 1);
  EXPECT_EQ(mSink.Write(block.data(), 32), 1);
}

}  // namespace
}  // namespace tsumugi::test
