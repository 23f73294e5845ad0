// The sound services on the null output: MCI devices, the sound call, CD tracks, wave-out
// devices and the beep, on a virtual clock, with the mix captured and compared against what
// sox and fluidsynth make of the same files.
#include "platform/sdl/audio_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/sdl/sdl_audio_out.h"
#include "platform/sync.h"
#include "support/headless_audio.h"
#include "support/temp_folder.h"

namespace tsumugi::platform {
namespace {

using test::HeadlessAudio;

bool RunCommand(const std::string& command) { return std::system(command.c_str()) == 0; }

std::vector<int16_t> ReadRaw(const std::string& path, size_t skip = 0) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> out;
  if (bytes.size() < skip) return out;
  out.resize((bytes.size() - skip) / 2);
  std::memcpy(out.data(), bytes.data() + skip, out.size() * 2);
  return out;
}

// The capture's samples (our capture's header is 44 bytes).
std::vector<int16_t> ReadCapture(const std::string& path) { return ReadRaw(path, 44); }

// First and last frame with sound in interleaved stereo samples; -1 when silent.
// The first and last frame holding a sample louder than threshold.
std::pair<long, long> SoundingSpan(const std::vector<int16_t>& s, int threshold = 0) {
  long first = -1, last = -1;
  for (size_t i = 0; i < s.size(); ++i) {
    if (std::abs(s[i]) > threshold) {
      if (first < 0) first = static_cast<long>(i / 2);
      last = static_cast<long>(i / 2);
    }
  }
  return {first, last};
}

class AudioSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game folder becomes the current folder; the one before comes back at the end, since
    // the temporary folder goes away.
    ASSERT_NE(getcwd(mOldCwd, sizeof mOldCwd), nullptr);
    ASSERT_TRUE(SetGameFolder(mGame.Path()));
    if (std::system("command -v sox >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is missing";
  }
  // A sine of seconds, written by sox with the given format options.
  std::string MakeWave(const std::string& name, const std::string& format, double seconds) {
    const std::string path = mGame.At(name);
    char command[512];
    std::snprintf(command, sizeof command,
                  "sox -R -D -n %s '%s' synth %.3f sine 440 vol 0.5 2>/dev/null", format.c_str(),
                  path.c_str(), seconds);
    EXPECT_TRUE(RunCommand(command)) << command;
    return path;
  }
  void TearDown() override { ASSERT_EQ(chdir(mOldCwd), 0); }
  test::TempFolder mGame{"audio"};
  char mOldCwd[4096] = {};
};

TEST_F(AudioSystemTest, WaveVariantsPlayAsSoxDecodesThem) {
  const struct {
    const char* name;
    const char* format;
    bool exact;  // 44.1 kHz: sample for sample; else onset and length within 1 ms
  } variants[] = {
      {"s16_stereo.wav", "-r 44100 -c 2 -b 16 -e signed", true},
      {"s16_mono.wav", "-r 44100 -c 1 -b 16 -e signed", true},
      {"u8_mono.wav", "-r 44100 -c 1 -b 8 -e unsigned", true},
      {"u8_stereo.wav", "-r 44100 -c 2 -b 8 -e unsigned", true},
      {"ima.wav", "-r 44100 -c 1 -e ima-adpcm", true},
      // Decoders of MS ADPCM differ in the last bits (sox's and FFmpeg's do too): timing only.
      {"ms.wav", "-r 44100 -c 2 -e ms-adpcm", false},
      {"s16_22k.wav", "-r 22050 -c 1 -b 16 -e signed", false},
      {"u8_11k.wav", "-r 11025 -c 2 -b 8 -e unsigned", false},
      {"ima_22k.wav", "-r 22050 -c 1 -e ima-adpcm", false},
      {"mulaw_8k.wav", "-r 8000 -c 1 -e u-law", false},
      {"alaw_11k.wav", "-r 11025 -c 1 -e a-law", false},
      // GSM inside RIFF is beyond SDL: FFmpeg decodes it.
      {"gsm_8k.wav", "-r 8000 -c 1 -e gsm-full-rate", false},
  };
  for (const auto& v : variants) {
    SCOPED_TRACE(v.name);
    const std::string wave = MakeWave(v.name, v.format, 0.25);
    const std::string capture = mGame.At(std::string(v.name) + ".capture.wav");
    {
      HeadlessAudio audio({}, capture);
      ASSERT_TRUE(audio.captureOk);
      ASSERT_EQ(audio.Send(std::string("open ") + v.name + " type waveaudio alias wsnd"), 0u);
      ASSERT_EQ(audio.Send("play wsnd"), 0u);
      audio.Advance(400);
      ASSERT_EQ(audio.Send("status wsnd mode"), 0u);
      EXPECT_EQ(audio.reply, "stopped");
    }
    const std::vector<int16_t> got = ReadCapture(capture);
    ASSERT_EQ(got.size(), size_t{400} * 441 / 10 * 2);
    // Lossy block codecs leave a faint tail after the tone (-62 dBFS here): timing counts
    // what is heard, the exact variants every sample.
    const auto [first, last] = SoundingSpan(got, v.exact ? 0 : 32);
    if (v.exact) {
      const std::string raw = mGame.At(std::string(v.name) + ".raw");
      ASSERT_TRUE(RunCommand("sox '" + wave + "' -t raw -e signed -b 16 -c 2 '" + raw + "'"));
      const std::vector<int16_t> want = ReadRaw(raw);
      ASSERT_LE(want.size(), got.size());
      size_t differ = 0;
      for (size_t i = 0; i < got.size(); ++i) {
        const int16_t expected = i < want.size() ? want[i] : 0;
        if (got[i] != expected) ++differ;
      }
      EXPECT_EQ(differ, 0u);
    } else {
      // Block codecs pad the sound to whole blocks: the length is the sound's own or the
      // padded one that sox decodes.
      const std::string soxi = mGame.At(std::string(v.name) + ".samples");
      ASSERT_TRUE(RunCommand("soxi -s '" + wave + "' > '" + soxi + "'"));
      ASSERT_TRUE(RunCommand("soxi -r '" + wave + "' >> '" + soxi + "'"));
      long samples = 0;
      int rate = 0;
      std::ifstream(soxi) >> samples >> rate;
      ASSERT_GT(rate, 0);
      const long padded = samples * 44100 / rate;
      const long nominal = 44100 / 4;
      EXPECT_GE(first, 0);
      EXPECT_LE(first, 44);
      EXPECT_TRUE(std::labs(last + 1 - nominal) <= 44 || std::labs(last + 1 - padded) <= 44)
          << "sounding " << last + 1 << " frames, not " << nominal << " or " << padded;
    }
  }
}

TEST_F(AudioSystemTest, WaveStatusFollowsTheClockAndClosedAliasesAnswerNothing) {
  MakeWave("se bang.wav", "-r 22050 -c 1 -b 16", 0.1);
  HeadlessAudio audio;
  // The unquoted name with a blank runs up to " type ".
  ASSERT_EQ(audio.Send("open se bang.wav type waveaudio alias wsnd"), 0u);
  EXPECT_EQ(audio.Send("set wsnd time format samples"), 0u);
  EXPECT_EQ(audio.Send("status wsnd mode"), 0u);
  EXPECT_EQ(audio.reply, "stopped");  // open, not yet played
  EXPECT_EQ(audio.Send("status wsnd length"), 0u);
  EXPECT_EQ(audio.reply, "2205");
  ASSERT_EQ(audio.Send("play wsnd"), 0u);
  audio.Advance(99);
  EXPECT_EQ(audio.Send("status wsnd mode"), 0u);
  EXPECT_EQ(audio.reply, "playing");
  audio.Advance(2);
  EXPECT_EQ(audio.Send("status wsnd mode"), 0u);
  EXPECT_EQ(audio.reply, "stopped");
  EXPECT_EQ(audio.Send("close wsnd"), 0u);
  audio.reply = "junk";
  EXPECT_EQ(audio.Send("status wsnd mode"), kMciErrNotOpen);
  EXPECT_EQ(audio.reply, "");
  EXPECT_EQ(audio.Send("close wsnd"), kMciErrNotOpen);
  EXPECT_FALSE(audio.system.ErrorText(kMciErrNotOpen).empty());
}

TEST_F(AudioSystemTest, OpenFailuresHaveTheirCodes) {
  MakeWave("a.wav", "-r 44100 -c 1 -b 16", 0.05);
  mGame.Put("empty.wav", "");
  mGame.Put("junk.wav", std::string(5000, '\x5a'));
  // A header that claims far more data than the file holds, and a chunk size past the end
  // (std::string literals: the bytes hold NULs).
  using namespace std::string_literals;
  std::string lying =
      "RIFF\xff\xff\xff\x7fWAVEfmt "
      "\x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x88\x58\x01\0\x02\0\x10\0data\xff\xff\xff\x7f"s;
  lying += std::string(100, '\x10');
  mGame.Put("lying.wav", lying);
  mGame.Put("garbage.mid", "MThd garbage that is no MIDI file at all");
  mGame.Put("notmidi.mid", "hello");
  std::string id3 = "ID3\x03\0\0\x7f\x7f\x7f\x7f"s;  // a tag far longer than the file
  id3 += std::string(300, '\xff');
  mGame.Put("id3.mp3", id3);
  HeadlessAudio audio;
  EXPECT_EQ(audio.Send("open missing.wav type waveaudio alias wsnd"), kMciErrFileNotFound);
  EXPECT_EQ(audio.Send("open empty.wav type waveaudio alias wsnd"), kMciErrBadFormat);
  EXPECT_EQ(audio.Send("open junk.wav type waveaudio alias wsnd"), kMciErrBadFormat);
  EXPECT_EQ(audio.Send("open \"notmidi.mid\" type sequencer alias MUSIC"), kMciErrBadFormat);
  EXPECT_EQ(audio.Send("open \"id3.mp3\" type MPEGVideo alias MP3"), kMciErrBadFormat);
  EXPECT_EQ(audio.Send("open a.wav type organ alias x"), kMciErrNoDriver);
  ASSERT_EQ(audio.Send("open a.wav type waveaudio alias wsnd"), 0u);
  EXPECT_EQ(audio.Send("open a.wav type waveaudio alias wsnd"), kMciErrAliasInUse);
  // The lying header either opens what is there or fails; it never reads past the file.
  if (audio.Send("open lying.wav type waveaudio alias lie") == 0) {
    EXPECT_EQ(audio.Send("play lie"), 0u);
    audio.Advance(50);
  }
  // Garbage MIDI that begins as MIDI is refused: its tracks cannot be walked, and FluidSynth's
  // own reader may never return from such a file.
  EXPECT_EQ(audio.Send("open \"garbage.mid\" type sequencer alias MUSIC"), kMciErrBadFormat);
}

TEST_F(AudioSystemTest, SoundCallOnceLoopNoStopAndStop) {
  MakeWave("s.wav", "-r 44100 -c 1 -b 16", 0.1);
  HeadlessAudio audio;
  SoundCall& call = audio.system;
  const struct {
    const char* file;
    unsigned flags;
    uint32_t advanceBefore;
    bool result;
  } steps[] = {
      {"s.wav", kSndAsync, 0, true},
      {"s.wav", kSndAsync | kSndNoStop, 50, false},  // still sounding
      {"s.wav", kSndAsync | kSndNoStop, 60, true},   // it ended: starts again
      {"", 0, 10, true},                             // stops it
      {"s.wav", kSndAsync | kSndNoStop, 0, true},
      {"s.wav", kSndAsync | kSndLoop, 0, true},
      {"s.wav", kSndAsync | kSndLoop | kSndNoStop, 350, false},  // the loop goes on
      {"missing.wav", kSndAsync, 0, false},
      {"s.wav", kSndAsync | kSndNoStop, 0, true},  // the failed call stopped the loop
  };
  for (const auto& s : steps) {
    audio.Advance(s.advanceBefore);
    EXPECT_EQ(call.PlaySound(s.file, s.flags), s.result) << s.file << " " << s.flags;
  }
}

TEST_F(AudioSystemTest, CdTracksPlayTheirRangesAndTellTheCodes) {
  HeadlessAudio audio;
  ASSERT_EQ(audio.Send("open cdaudio"), 0u);
  EXPECT_EQ(audio.Send("set cdaudio time format tmsf"), 0u);
  EXPECT_EQ(audio.Send("play cdaudio from 1 to 2"), kMciErrDeviceNotReady);
  EXPECT_EQ(audio.Send("status cdaudio mode"), 0u);
  EXPECT_EQ(audio.reply, "not ready");
  EXPECT_EQ(audio.Send("close cdaudio"), 0u);

  ASSERT_EQ(mkdir(mGame.At("Cd").c_str(), 0755), 0);
  MakeWave("Cd/TRACK01.wav", "-r 44100 -c 2 -b 16", 0.1);
  MakeWave("Cd/track02.cdda.wav", "-r 22050 -c 1 -b 16", 0.2);
  mGame.Put("Cd/track3.flac", "not a flac file");
  ASSERT_EQ(audio.Send("open cdaudio"), 0u);
  ASSERT_EQ(audio.Send("set cdaudio time format tmsf"), 0u);
  EXPECT_EQ(audio.Send("play cdaudio from 1 to 2"), 0u);
  audio.Advance(90);
  EXPECT_EQ(audio.Send("status cdaudio mode"), 0u);
  EXPECT_EQ(audio.reply, "playing");
  audio.Advance(20);
  EXPECT_EQ(audio.Send("status cdaudio mode"), 0u);
  EXPECT_EQ(audio.reply, "stopped");
  // The last track: "to" past it is out of range; "from" alone plays it to the end.
  EXPECT_EQ(audio.Send("play cdaudio from 3 to 4"), kMciErrOutOfRange);
  EXPECT_EQ(audio.Send("play cdaudio from 4 "), kMciErrOutOfRange);
  EXPECT_EQ(audio.Send("play cdaudio from 255"), kMciErrOutOfRange);
  EXPECT_EQ(audio.Send("play cdaudio from 3"), kMciErrBadFormat);
  EXPECT_EQ(audio.Send("play cdaudio from 2 to 3"), 0u);
  audio.Advance(190);
  EXPECT_EQ(audio.Send("status cdaudio mode"), 0u);
  EXPECT_EQ(audio.reply, "playing");
  audio.Advance(20);
  EXPECT_EQ(audio.Send("status cdaudio mode"), 0u);
  EXPECT_EQ(audio.reply, "stopped");
  // Tracks 1 and 2 one after the other, then stopped.
  EXPECT_EQ(audio.Send("play cdaudio from 1 to 3"), 0u);
  audio.Advance(290);
  EXPECT_EQ(audio.Send("status cdaudio mode"), 0u);
  EXPECT_EQ(audio.reply, "playing");
  EXPECT_EQ(audio.Send("stop cdaudio"), 0u);
  EXPECT_EQ(audio.Send("status cdaudio mode"), 0u);
  EXPECT_EQ(audio.reply, "stopped");
}

// What a wave-out test writer counts.
struct WriterState {
  Semaphore free{4, 4};
  std::atomic<int> done{0};
  std::atomic<int> opened{0};
  std::atomic<int> closed{0};
};

void CountingCallback(WaveOutMessage message, WaveBuffer*, void* context) {
  auto* state = static_cast<WriterState*>(context);
  if (message == WaveOutMessage::kDone) {
    state->done++;
    state->free.Release();
  } else if (message == WaveOutMessage::kOpen) {
    state->opened++;
  } else {
    state->closed++;
  }
}

TEST_F(AudioSystemTest, WaveOutQueuesFourBlocksAndTheFifthWriteWaits) {
  HeadlessAudio audio;
  WaveOut& waveOut = audio.system.WaveOutService();
  EXPECT_EQ(waveOut.DeviceCount(), 2);
  WriterState state;
  const WaveFormat format{2, 16, 44100};
  std::unique_ptr<WaveOutDevice> device = waveOut.Open(format, &CountingCallback, &state);
  ASSERT_TRUE(device);
  EXPECT_EQ(state.opened.load(), 1);
  // A second device opens beside it: the mix mixes all.
  WriterState other;
  std::unique_ptr<WaveOutDevice> second = waveOut.Open(format, &CountingCallback, &other);
  EXPECT_TRUE(second);
  second.reset();

  // Five blocks of 0.1 s.
  const uint32_t blockBytes = 4410 * 4;
  std::vector<std::vector<uint8_t>> data(5, std::vector<uint8_t>(blockBytes, 0x10));
  std::vector<WaveBuffer> buffers(5);
  for (size_t i = 0; i < 5; ++i) {
    buffers[i].data = data[i].data();
    buffers[i].length = blockBytes;
    ASSERT_EQ(device->Prepare(buffers[i]), WaveOutResult::kOk);
  }
  std::atomic<int> written{0};
  std::thread writer([&] {
    for (size_t i = 0; i < 5; ++i) {
      if (!state.free.Acquire()) return;
      device->Write(buffers[i]);
      written++;
    }
  });
  for (int i = 0; i < 200 && written.load() < 4; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(written.load(), 4);  // the fifth waits for a free block
  EXPECT_EQ(device->Unprepare(buffers[0]), WaveOutResult::kStillPlaying);
  EXPECT_EQ(device->Close(), WaveOutResult::kStillPlaying);
  audio.Advance(50);
  EXPECT_EQ(device->PositionBytes(), uint64_t{2205} * 4);
  audio.Advance(51);  // the first block has played
  for (int i = 0; i < 200 && written.load() < 5; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(written.load(), 5);
  writer.join();
  EXPECT_EQ(device->Unprepare(buffers[0]), WaveOutResult::kOk);
  EXPECT_EQ(device->Reset(), WaveOutResult::kOk);
  EXPECT_EQ(device->PositionBytes(), 0u);
  EXPECT_EQ(device->Close(), WaveOutResult::kOk);
  // Close delivered every notice before it returned.
  EXPECT_EQ(state.done.load(), 5);
  EXPECT_EQ(state.closed.load(), 1);
  EXPECT_EQ(device->Write(buffers[1]), WaveOutResult::kError);
}

TEST_F(AudioSystemTest, WaveOutWithoutDevices) {
  AudioOptions options;
  options.waveOutDevices = 0;
  HeadlessAudio audio(options);
  WaveOutResult result = WaveOutResult::kOk;
  EXPECT_FALSE(audio.system.WaveOutService().Open({2, 16, 44100}, nullptr, nullptr, &result));
  EXPECT_EQ(result, WaveOutResult::kNoDevice);
  EXPECT_FALSE(audio.system.WaveOutService().Open({3, 16, 44100}, nullptr, nullptr, &result));
}

TEST(Semaphore, InterruptWakesABlockedWait) {
  Semaphore semaphore(0, 4);
  std::atomic<int> outcome{-1};
  std::thread waiter([&] { outcome = semaphore.Acquire() ? 1 : 0; });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(outcome.load(), -1);
  semaphore.Interrupt();
  waiter.join();
  EXPECT_EQ(outcome.load(), 0);
  semaphore.ClearInterrupt();
  EXPECT_TRUE(semaphore.Release());
  EXPECT_TRUE(semaphore.Acquire());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(semaphore.Release());
  EXPECT_FALSE(semaphore.Release());  // the maximum
}

TEST_F(AudioSystemTest, BeepIsAVoiceOfItsOwn) {
  MakeWave("s.wav", "-r 44100 -c 1 -b 16", 0.1);
  const std::string capture = mGame.At("beep.wav");
  {
    HeadlessAudio audio({}, capture);
    audio.Advance(10);
    audio.system.Beep();
    // The sound call's channel is free: a no-stop call plays.
    EXPECT_TRUE(audio.system.PlaySound("s.wav", kSndAsync | kSndNoStop));
    EXPECT_TRUE(audio.system.PlaySound("", 0));
    audio.Advance(300);
  }
  const std::vector<int16_t> got = ReadCapture(capture);
  const auto [first, last] = SoundingSpan(got);
  EXPECT_NEAR(first, 441, 2);
  EXPECT_NEAR(last, 441 + 44100 * 15 / 100.0, 2);
}

// A standard MIDI file: format 0, 480 ticks a quarter (0.5 s at the default tempo), a chord
// of piano notes for one beat, then a rest of one beat.
std::string SmallMidi() {
  std::string track;
  auto delta = [&](uint32_t ticks) {
    char bytes[4];
    int n = 0;
    bytes[n++] = static_cast<char>(ticks & 0x7F);
    while (ticks >>= 7) bytes[n++] = static_cast<char>(0x80 | (ticks & 0x7F));
    while (n--) track += bytes[n];
  };
  auto event = [&](uint32_t ticks, std::initializer_list<int> data) {
    delta(ticks);
    for (int b : data) track += static_cast<char>(b);
  };
  event(0, {0xC0, 0});
  event(0, {0x90, 60, 100});
  event(0, {0x90, 64, 100});
  event(480, {0x80, 60, 0});
  event(0, {0x80, 64, 0});
  event(480, {0xFF, 0x2F, 0});
  std::string file = std::string("MThd\0\0\0\x06\0\0\0\x01\x01\xe0", 14);
  file += "MTrk";
  const uint32_t length = static_cast<uint32_t>(track.size());
  for (int shift = 24; shift >= 0; shift -= 8) file += static_cast<char>((length >> shift) & 0xFF);
  return file + track;
}

TEST_F(AudioSystemTest, MidiSoundsAsFluidsynthRendersIt) {
  const char* soundFont = "/usr/share/sounds/sf2/default-GM.sf2";
  if (access(soundFont, R_OK) != 0 || std::system("command -v fluidsynth >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "fluidsynth or the General MIDI sound font is missing";
  }
  mGame.Put("MID_CPY", SmallMidi());
  const std::string reference = mGame.At("reference.wav");
  ASSERT_TRUE(RunCommand(std::string("fluidsynth -ni -q -r 44100 -F '") + reference + "' " +
                         soundFont + " '" + mGame.At("MID_CPY") + "' >/dev/null 2>&1"));
  const std::string capture = mGame.At("midi.wav");
  uint32_t stoppedAfterMs = 0;
  {
    HeadlessAudio audio({}, capture);
    ASSERT_EQ(audio.Send("open \"" + mGame.Path() + "\\MID_CPY\" type sequencer alias MUSIC"), 0u);
    ASSERT_EQ(audio.Send("play MUSIC from 0"), 0u);
    // FluidSynth's player goes on until the last notes have faded, here and in its renderer.
    uint32_t elapsed = 0;
    while (elapsed < 10000) {
      audio.Advance(10);
      elapsed += 10;
      ASSERT_EQ(audio.Send("status MUSIC mode"), 0u);
      if (audio.reply == "stopped") break;
    }
    stoppedAfterMs = elapsed;
    audio.Advance(100);
  }
  const std::vector<int16_t> got = ReadCapture(capture);
  const std::vector<int16_t> want = ReadRaw(reference, 44);
  ASSERT_GT(want.size(), 44100u);
  // "stopped" is answered on the first tick after the music's end.
  EXPECT_NEAR(static_cast<double>(stoppedAfterMs), want.size() / 2.0 / 44.1, 10.0);
  double sum = 0;
  double power = 0;
  for (size_t i = 0; i < want.size(); ++i) {
    const double a = i < got.size() ? got[i] / 32768.0 : 0.0;
    const double b = want[i] / 32768.0;
    sum += (a - b) * (a - b);
    power += b * b;
  }
  const double rmsDb = 10 * std::log10(sum / want.size() + 1e-20);
  EXPECT_GT(power, 0.0);
  RecordProperty("difference_dbfs", std::to_string(rmsDb));
  EXPECT_LE(rmsDb, -60.0);
}

TEST_F(AudioSystemTest, MpegAudioPlaysItsDataOnly) {
  if (std::system("command -v lame >/dev/null 2>&1") != 0) GTEST_SKIP() << "lame is missing";
  const std::string wave = MakeWave("m.wav", "-r 44100 -c 2 -b 16", 0.5);
  ASSERT_TRUE(RunCommand("lame --quiet -b 128 '" + wave + "' '" + mGame.At("m.mp3") + "'"));
  // The same stream with an ID3v1 tag at its end.
  std::string bytes = mGame.Get("m.mp3");
  std::string tag = "TAG";
  tag.resize(128, ' ');
  mGame.Put("MP3_DECO", bytes + tag);
  HeadlessAudio audio;
  ASSERT_EQ(audio.Send("open \"MP3_DECO\" type MPEGVideo alias MP3"), 0u);
  ASSERT_EQ(audio.Send("play MP3 from 0"), 0u);
  audio.Advance(450);
  EXPECT_EQ(audio.Send("status MP3 mode"), 0u);
  EXPECT_EQ(audio.reply, "playing");
  audio.Advance(200);
  EXPECT_EQ(audio.Send("status MP3 mode"), 0u);
  EXPECT_EQ(audio.reply, "stopped");
  EXPECT_EQ(audio.Send("close MP3"), 0u);
}

}  // namespace
}  // namespace tsumugi::platform

namespace tsumugi::platform {
namespace {

// The SDL device output, through SDL's disk driver (which writes the device's stream to a
// file at the pace of real time): the wave plays there sample for sample as in the headless
// capture.
TEST_F(AudioSystemTest, SdlDiskDevicePlaysWhatTheHeadlessCaptureHolds) {
  const std::string wave = MakeWave("d.wav", "-r 44100 -c 2 -b 16 -e signed", 0.2);
  const std::string disk = mGame.At("disk.raw");
  SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
  SDL_setenv("SDL_DISKAUDIOFILE", disk.c_str(), 1);
  {
    AudioSystem system({});
    std::string error;
    std::unique_ptr<SdlAudioOut> out = SdlAudioOut::Open(system.Mixer(), error);
    if (!out) GTEST_SKIP() << "SDL's disk audio driver: " << error;
    system.SetOutput(std::move(out));
    std::string reply;
    ASSERT_EQ(system.SendString("open d.wav type waveaudio alias wsnd", reply), 0u);
    ASSERT_EQ(system.SendString("play wsnd", reply), 0u);
    for (int i = 0; i < 100; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      system.SendString("status wsnd mode", reply);
      if (reply == "stopped") break;
    }
    EXPECT_EQ(reply, "stopped");
  }
  SDL_setenv("SDL_AUDIODRIVER", "", 1);
  std::ifstream in(disk, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> device(bytes.size() / sizeof(float));
  std::memcpy(device.data(), bytes.data(), device.size() * sizeof(float));
  const std::string raw = mGame.At("d.raw");
  ASSERT_TRUE(RunCommand("sox '" + wave + "' -t raw -e signed -b 16 -c 2 '" + raw + "'"));
  const std::vector<int16_t> want = ReadRaw(raw);
  size_t onset = 0;
  while (onset < device.size() && device[onset] == 0.0f) ++onset;
  onset -= onset % 2;
  ASSERT_GE(device.size(), onset + want.size());
  size_t differ = 0;
  for (size_t i = 0; i < want.size(); ++i) {
    if (static_cast<int>(std::lround(device[onset + i] * 32768.0f)) != want[i]) ++differ;
  }
  EXPECT_EQ(differ, 0u);
}

}  // namespace
}  // namespace tsumugi::platform
