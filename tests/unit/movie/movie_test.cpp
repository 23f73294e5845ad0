// Movies: the FFmpeg decoder over files that Debian's ffmpeg writes in the old games' formats,
// the player's clock (the sound's position, or the ticks), and ＃ムービー with its messages and
// its tick.
extern "C" {
#include <libavcodec/avcodec.h>
}

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/back_buffer.h"
#include "base/quit.h"
#include "base/scenario_text.h"
#include "dispatch/interpreter.h"
#include "movie/movie_commands.h"
#include "movie/movie_player.h"
#include "platform/ffmpeg/ffmpeg_movie.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"
#include "support/headless_test.h"

namespace tsumugi {
namespace {

using platform::MovieFrameResult;
using platform::MovieOpenError;

// A movie of three seconds: red, green, blue, one second each, with a tone unless the audio
// arguments are empty. Written by ffmpeg from its own test sources.
bool MakeMovie(const std::string& path, const std::string& size, int rate, const std::string& video,
               const std::string& audio, const std::string& format) {
  std::string colours;
  // These must be full-strength colours: FFmpeg's "green" is only half bright (0, 128, 0) and
  // would miss the threshold of 180 in MeanColour, so "lime" stands in for it.
  const char* names[] = {"red", "lime", "blue"};
  for (const char* c : names) {
    colours += " -f lavfi -i color=c=" + std::string(c) + ":s=" + size +
               ":r=" + std::to_string(rate) + ":d=1";
  }
  std::string command = "ffmpeg -nostdin -v error -y" + colours;
  // The tone has to be the fourth input, because "-map 3" below counts inputs from zero after the
  // three pictures. Its 22050 Hz and single channel are what the decoder tests and SoundBytes
  // calculate with.
  if (!audio.empty()) command += " -f lavfi -i sine=frequency=440:duration=3:sample_rate=22050";
  command += " -filter_complex '[0][1][2]concat=n=3:v=1:a=0[v]' -map '[v]'";
  // The audio string is pasted in after the mapping, so a caller can add filters to it as well as
  // a codec, such as "-af atrim=end=1" for a sound shorter than the picture.
  command += audio.empty() ? " -an" : " -map 3 " + audio;
  command += " " + video + " -f " + format + " '" + path + "' >/dev/null 2>&1";
  // ffmpeg's messages are thrown away, so a missing encoder or an unwritable folder shows up only
  // as false here. Callers assert on the result before they open the file.
  return std::system(command.c_str()) == 0;
}

// Which of red, green and blue the mean of a rectangle is closest to ('?' when none leads).
char MeanColour(const platform::Surface& s, int left, int top, int right, int bottom) {
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      // Pixels are 16 bits wide: five bits of red on top, six of green, five of blue. Each channel
      // is stretched to 0..255 so that one pair of thresholds serves all three; 0xF800 gives 31 *
      // 255 / 31 = 255 red and nothing else.
      const uint16_t p = s.Row(y)[x];
      r += (p >> 11) * 255.0 / 31;
      g += ((p >> 5) & 63) * 255.0 / 63;
      b += (p & 31) * 255.0 / 31;
      ++n;
    }
  }
  r /= n;
  g /= n;
  b /= n;
  // The wide gap between 70 and 180 leaves room for the colour errors of lossy codecs. A rectangle
  // half red and half blue averages about 128 in both channels and gives '?', as does plain black.
  if (r > 180 && g < 70 && b < 70) return 'R';
  if (g > 180 && r < 70 && b < 70) return 'G';
  if (b > 180 && r < 70 && g < 70) return 'B';
  return '?';
}

// The whole picture and its four corners have one colour.
std::string Colours(const platform::Surface& s) {
  const int w = s.Width();
  const int h = s.Height();
  // The three letters are the mean of the whole surface, then its top left and bottom right 4x4
  // blocks. "RRR" therefore also shows that the picture reaches those corners; a black border
  // there would give '?' in the second or third place.
  std::string out(1, MeanColour(s, 0, 0, w, h));
  out += MeanColour(s, 0, 0, 4, 4);
  out += MeanColour(s, w - 4, h - 4, w, h);
  return out;
}

// One row of arguments for MakeMovie; the video, audio and container strings go into the ffmpeg
// command line unchanged, so they may hold several options.
struct Format {
  const char* name;
  const char* size;
  int rate;
  const char* video;
  const char* audio;
  const char* container;
};

// The small pictures have to be enlarged to fill the 640x480 target, while the 800x600 one has to
// be shrunk, so the table covers scaling in both directions.
constexpr Format kFormats[] = {
    {"MPEG-1 program stream", "160x120", 25, "-c:v mpeg1video", "-c:a mp2", "mpeg"},
    {"AVI Cinepak, PCM", "160x120", 15, "-c:v cinepak", "-c:a pcm_s16le", "avi"},
    {"AVI MS Video 1, MS ADPCM", "160x120", 15, "-c:v msvideo1 -pix_fmt rgb555le", "-c:a adpcm_ms",
     "avi"},
    {"WMV 8, WMA 2", "160x120", 15, "-c:v wmv2", "-c:a wmav2", "asf"},
    {"AVI MS-MPEG4 v3, MP3", "800x600", 15, "-c:v msmpeg4", "-c:a libmp3lame", "avi"},
};

class MovieDecoderTest : public test::TempGameFolder {
 protected:
  std::unique_ptr<platform::MovieStream> Open(const std::string& name, MovieOpenError& error) {
    return mDecoder.Open(Host(name), error);
  }
  platform::FfmpegMovieDecoder mDecoder;
};

TEST_F(MovieDecoderTest, EveryOldFormatShowsItsFramesAtTheirTimesAndFillsThePicture) {
  platform::Surface target(640, 480);
  const platform::Rect all{0, 0, 640, 480};
  for (const Format& f : kFormats) {
    SCOPED_TRACE(f.name);
    // Every format is written under the same name, so the decoder can learn nothing from the
    // extension and has to recognise the container by its content. Each round overwrites the file
    // of the one before.
    const std::string path = Host("m.sa1");
    ASSERT_TRUE(MakeMovie(path, f.size, f.rate, f.video, f.audio, f.container));
    MovieOpenError error = MovieOpenError::kNone;
    auto movie = Open("m.sa1", error);
    ASSERT_TRUE(movie) << static_cast<int>(error);
    EXPECT_TRUE(movie->HasSound());
    EXPECT_EQ(movie->SoundFormat().channels, 1);
    EXPECT_EQ(movie->SoundFormat().samplesPerSecond, 22050);
    // The previous format left the target blue. Clearing it makes sure that the colours found
    // below were drawn by this movie.
    target.FillAll(0);
    // The times 500, 1500 and 2500 ms lie in the middle of each colour's second, so a frame shown
    // slightly early or late does not change the result.
    EXPECT_EQ(movie->ShowFrame(500, target, all), MovieFrameResult::kNew);
    EXPECT_EQ(Colours(target), "RRR");
    EXPECT_EQ(movie->ShowFrame(500, target, all), MovieFrameResult::kSame);
    movie->ShowFrame(1500, target, all);
    EXPECT_EQ(Colours(target), "GGG");
    movie->ShowFrame(2500, target, all);
    EXPECT_EQ(Colours(target), "BBB");
    MovieFrameResult last = MovieFrameResult::kNew;
    // The end may take several calls to be reported, even at a time past the last frame. The limit
    // of 20 turns a stream that never ends into a failed test instead of a hang.
    for (int i = 0; i < 20 && last != MovieFrameResult::kEnded; ++i) {
      last = movie->ShowFrame(3100, target, all);
    }
    EXPECT_EQ(last, MovieFrameResult::kEnded);
    // About three seconds of sound, read in pieces.
    std::vector<int16_t> sound(4096);
    size_t frames = 0;
    // Sound is read only after the picture has run out, so showing frames must not lose the sound
    // that lies between them in the file.
    for (int i = 0; i < 1000 && !movie->SoundEnded(); ++i) {
      frames += movie->ReadSound(sound.data(), sound.size());
    }
    EXPECT_TRUE(movie->SoundEnded());
    // With one channel a frame is one sample, so three seconds are 66150 frames. The tolerance of
    // 0.15 s, about 3300 frames, allows for the padding that codecs add at the start and end.
    EXPECT_NEAR(static_cast<double>(frames) / 22050, 3.0, 0.15);
  }
}

TEST_F(MovieDecoderTest, WhatIsNoMovieIsRefusedAsUnreadable) {
  // A valid sound file without any picture: FFmpeg can read it, yet it must not count as a movie.
  ASSERT_EQ(std::system(("ffmpeg -nostdin -v error -y -f lavfi -i sine=duration=1 -f wav '" +
                         Host("tone.sa1") + "'")
                            .c_str()),
            0);
  // This one is a real video, but 4100 pixels wide, and it must be refused for its size. The
  // height of 4 keeps the file small.
  ASSERT_EQ(std::system(("ffmpeg -nostdin -v error -y -f lavfi -i color=s=4100x4:d=0.2 "
                         "-c:v rawvideo -pix_fmt bgr24 -f avi '" +
                         Host("wide.sa1") + "' 2>/dev/null")
                            .c_str()),
            0);
  Put("empty.sa1", "");
  Put("text.sa1", u8"this is a scenario, not a movie\r\n＃セリフ\r\n"_sj);
  // A missing file gives the same error as a damaged one, so a caller that wants to tell them
  // apart has to check for the file itself.
  for (const char* name : {"missing.sa1", "empty.sa1", "text.sa1", "tone.sa1", "wide.sa1"}) {
    MovieOpenError error = MovieOpenError::kNone;
    EXPECT_FALSE(Open(name, error)) << name;
    EXPECT_EQ(error, MovieOpenError::kUnreadable) << name;
  }
}

TEST_F(MovieDecoderTest, AMovieCutShortEndsAfterItsLastWholeFrame) {
  ASSERT_TRUE(MakeMovie(Host("whole.sa1"), "160x120", 25, "-c:v mpeg1video", "-c:a mp2", "mpeg"));
  const std::string whole = Get("whole.sa1");
  platform::Surface target(640, 480);
  for (size_t cut : {whole.size() / 2, whole.size() / 5, size_t{4000}}) {
    Put("cut.sa1", whole.substr(0, cut));
    MovieOpenError error = MovieOpenError::kNone;
    auto movie = Open("cut.sa1", error);
    if (!movie) continue;  // too little left to find the stream: refused
    int steps = 0;
    // Steps of 20 ms are half the 40 ms that a frame lasts at 25 frames per second, so no frame is
    // jumped over. The limit of 400 steps, 8 seconds of movie time, stops the loop if the end
    // never comes.
    for (int64_t ms = 0; steps < 400; ms += 20, ++steps) {
      if (movie->ShowFrame(ms, target, {0, 0, 640, 480}) == MovieFrameResult::kEnded) break;
    }
    EXPECT_LT(steps, 200) << cut;  // ends before the uncut movie would (3 s)
  }
}

// A timestamp that leaps far ahead (damage) is taken as the next frame at the stream's rate, so
// the movie still ends after three seconds; an elementary stream without a container plays by
// its frame rate.
TEST_F(MovieDecoderTest, LeapingOrMissingContainerTimestampsFollowTheFrameRate) {
  const struct {
    const char* filter;
    const char* format;
  } cases[] = {
      {",setpts='if(gte(N,25),PTS+100/TB,PTS)'", "mpeg"},
      {"", "mpeg1video"},
  };
  platform::Surface target(640, 480);
  const platform::Rect all{0, 0, 640, 480};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    std::string command = "ffmpeg -nostdin -v error -y";
    for (const char* colour : {"red", "lime", "blue"}) {
      command += std::string(" -f lavfi -i color=c=") + colour + ":s=160x120:r=25:d=1";
    }
    // The filter goes in double quotes because the setpts expression has single quotes of its own.
    // Passthrough keeps the leap in the file; a constant frame rate would have ffmpeg fill the gap
    // with repeated frames.
    command += std::string(" -filter_complex \"[0][1][2]concat=n=3:v=1:a=0") + c.filter +
               "[v]\" -map '[v]' -fps_mode passthrough -c:v mpeg1video -f " + c.format + " '" +
               Host("t.sa1") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    MovieOpenError error = MovieOpenError::kNone;
    auto movie = Open("t.sa1", error);
    ASSERT_TRUE(movie);
    EXPECT_FALSE(movie->HasSound());
    movie->ShowFrame(500, target, all);
    EXPECT_EQ(Colours(target), "RRR");
    movie->ShowFrame(1500, target, all);
    EXPECT_EQ(Colours(target), "GGG");
    movie->ShowFrame(2500, target, all);
    EXPECT_EQ(Colours(target), "BBB");
    MovieFrameResult last = MovieFrameResult::kNew;
    for (int i = 0; i < 20 && last != MovieFrameResult::kEnded; ++i) {
      last = movie->ShowFrame(3100, target, all);
    }
    EXPECT_EQ(last, MovieFrameResult::kEnded);
  }
}

TEST(MovieDecoders, TheOldFormatsWithoutADebianEncoderCanBeDecoded) {
  // This only asks whether the linked libavcodec contains each decoder and decodes nothing. It
  // fails, with the decoder's name, on an FFmpeg built without one of them.
  for (const char* name :
       {"indeo2",     "indeo3",  "indeo4",    "indeo5",    "wmv1",     "wmv2",
        "wmv3",       "vc1",     "msmpeg4v1", "msmpeg4v2", "msmpeg4",  "mpeg4",
        "mjpeg",      "cinepak", "msvideo1",  "msrle",     "rawvideo", "mpeg1video",
        "mpeg2video", "wmav1",   "wmav2",     "wmapro",    "adpcm_ms", "adpcm_ima_wav",
        "mp1",        "mp2",     "mp3",       "pcm_s16le", "pcm_u8"}) {
    EXPECT_NE(avcodec_find_decoder_by_name(name), nullptr) << name;
  }
}

// A wave-out device whose position the test sets; its buffers stay queued.
class PositionedDevice : public platform::WaveOutDevice {
 public:
  platform::WaveOutResult Prepare(platform::WaveBuffer& b) override {
    b.flags |= platform::kWaveBufferPrepared;
    return platform::WaveOutResult::kOk;
  }
  platform::WaveOutResult Unprepare(platform::WaveBuffer& b) override {
    b.flags &= ~platform::kWaveBufferPrepared;
    return platform::WaveOutResult::kOk;
  }
  platform::WaveOutResult Write(platform::WaveBuffer& b) override {
    *written += b.length;
    if (instant) {
      // Played at once: the position moves on and the buffer is free again.
      *position += b.length;
      // Queued and done are swapped together, so a buffer never carries both flags; the prepared
      // flag is left alone for Unprepare to clear.
      b.flags = (b.flags & ~platform::kWaveBufferQueued) | platform::kWaveBufferDone;
    } else {
      b.flags = (b.flags & ~platform::kWaveBufferDone) | platform::kWaveBufferQueued;
    }
    return platform::WaveOutResult::kOk;
  }
  platform::WaveOutResult Reset() override {
    // Only the call is counted. Buffers keep their flags and the position stays where it was,
    // unlike on a real device.
    ++*resets;
    return platform::WaveOutResult::kOk;
  }
  platform::WaveOutResult Pause() override { return platform::WaveOutResult::kOk; }
  platform::WaveOutResult Restart() override { return platform::WaveOutResult::kOk; }
  platform::WaveOutResult SetVolume(uint32_t) override { return platform::WaveOutResult::kOk; }
  uint32_t Volume() const override { return 0xFFFFFFFF; }
  uint64_t PositionBytes() override { return *position; }
  platform::WaveOutResult Close() override {
    ++*closes;
    return platform::WaveOutResult::kOk;
  }

  // These point into the PositionedWaveOut that opened the device, so the test can move the
  // position during play and still read the counts after the device is gone. Open must set them
  // before any other call, since the methods use them unchecked.
  uint64_t* position = nullptr;
  int* closes = nullptr;
  uint64_t* written = nullptr;
  int* resets = nullptr;
  bool instant = false;
};

class PositionedWaveOut : public platform::WaveOut {
 public:
  int DeviceCount() override { return refuse ? 0 : 2; }
  std::unique_ptr<platform::WaveOutDevice> Open(const platform::WaveFormat& f,
                                                platform::WaveOutCallback, void*,
                                                platform::WaveOutResult* result) override {
    // The refusal covers both ways a player may find out: no devices are counted, and opening one
    // fails with kNoDevice.
    if (refuse) {
      if (result) *result = platform::WaveOutResult::kNoDevice;
      return nullptr;
    }
    format = f;
    auto device = std::make_unique<PositionedDevice>();
    device->position = &position;
    device->written = &written;
    device->resets = &resets;
    // Copied, unlike the pointers around it, so a test has to set instant before the device is
    // opened; a later change does not reach it.
    device->instant = instant;
    device->closes = &closes;
    return device;
  }
  bool refuse = false;
  bool instant = false;  ///< devices play each buffer as it is written
  platform::WaveFormat format;
  uint64_t position = 0;
  uint64_t written = 0;
  int resets = 0;
  int closes = 0;
};

class MoviePlayerTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // Set after the base's SetUp, so that nothing it does to the platform can replace the real
    // decoder and the fake sound output.
    platform::Plat().movie = &mDecoder;
    platform::Plat().waveOut = &mWaveOut;
    // Scripts name a movie without its extension; the command finds "m" as m.sa1 through this
    // setting.
    std::snprintf(g.av_kaku, sizeof g.av_kaku, ".sa1");
  }
  void TearDown() override {
    // A movie started by the command lives on after the test body, and its sound device points
    // into mWaveOut. It has to be released before the fixture's members are destroyed.
    ReleaseMovie();
    HeadlessTest::TearDown();
  }
  // Bytes of the movie's sound (22050 Hz, mono, 16-bit) in ms.
  static uint64_t SoundBytes(int ms) { return static_cast<uint64_t>(ms) * 22050 / 1000 * 2; }

  platform::FfmpegMovieDecoder mDecoder;
  PositionedWaveOut mWaveOut;
};

TEST_F(MoviePlayerTest, TheFrameFollowsTheSoundsPositionNotTheTickCount) {
  ASSERT_TRUE(MakeMovie(Host("m.sa1"), "160x120", 25, "-c:v mpeg1video", "-c:a mp2", "mpeg"));
  MoviePlayer player;
  ASSERT_EQ(player.Open("m.sa1"), 1);
  EXPECT_EQ(mWaveOut.format.channels, 1);
  EXPECT_EQ(mWaveOut.format.samplesPerSecond, 22050);
  ASSERT_EQ(player.Start(), 1);
  // The sound is queued at least 200 ms ahead from the start.
  EXPECT_GE(mWaveOut.written, SoundBytes(200));
  platform::Surface target(640, 480);
  const platform::Rect all{0, 0, 640, 480};
  mPlatform.clock.Advance(2500);  // the ticks say blue
  // 500 ms are 11025 samples of two bytes, so the position becomes 22050 bytes. The picture must
  // be red although the ticks already stand at 2500 ms.
  mWaveOut.position = SoundBytes(500);
  player.Step(target, all);
  EXPECT_EQ(Colours(target), "RRR");
  mWaveOut.position = SoundBytes(1500);
  player.Step(target, all);
  EXPECT_EQ(Colours(target), "GGG");
  EXPECT_EQ(player.IsPlaying(), 1);
  mWaveOut.position = SoundBytes(3100);
  // The position stays fixed past the end during these steps; they only give the player the calls
  // it may need to notice that the last frame is over.
  for (int i = 0; i < 20 && player.IsPlaying() == 1; ++i) player.Step(target, all);
  EXPECT_EQ(player.IsPlaying(), 0);
  player.Stop();
  EXPECT_GE(mWaveOut.resets, 1);  // the sound is cut with the picture's end
  player.Close();
  EXPECT_EQ(player.IsOpen(), 0);
}

TEST_F(MoviePlayerTest, WithoutSoundTheTickCountSinceStartIsTheClock) {
  ASSERT_TRUE(MakeMovie(Host("m.sa1"), "160x120", 25, "-c:v mpeg1video", "", "mpeg"));
  MoviePlayer player;
  ASSERT_EQ(player.Open("m.sa1"), 1);
  mPlatform.clock.Advance(5000);  // before Start: not counted
  ASSERT_EQ(player.Start(), 1);
  platform::Surface target(640, 480);
  mPlatform.clock.Advance(1500);
  player.Step(target, {0, 0, 640, 480});
  EXPECT_EQ(Colours(target), "GGG");
  // No sound data may reach the device for a silent movie, so its position could never have driven
  // the clock here.
  EXPECT_EQ(mWaveOut.written, 0u);
}

TEST_F(MoviePlayerTest, AfterASoundShorterThanThePictureTheTicksRunTheClockOn) {
  ASSERT_TRUE(MakeMovie(Host("m.sa1"), "160x120", 25, "-c:v mpeg1video", "-c:a mp2 -af atrim=end=1",
                        "mpeg"));
  // Buffers that stayed queued would never play out, and the clock could not pass from the sound
  // to the ticks. This has to come before Open, since the device copies it.
  mWaveOut.instant = true;
  MoviePlayer player;
  ASSERT_EQ(player.Open("m.sa1"), 1);
  ASSERT_EQ(player.Start(), 1);
  platform::Surface target(640, 480);
  const platform::Rect all{0, 0, 640, 480};
  // Each step queues what it can; the one second of sound is played out within a few.
  for (int i = 0; i < 10; ++i) player.Step(target, all);
  // MP2 stores sound in blocks of 1152 samples, which do not divide 22050 evenly, so one second
  // can come out slightly long.
  EXPECT_NEAR(static_cast<double>(mWaveOut.position) / SoundBytes(1000), 1.0, 0.1);
  EXPECT_EQ(Colours(target), "GGG");  // the clock stands at the sound's end
  // The ticks are added to the sound's end: 1.0 + 1.5 = 2.5 s is blue, and the 600 ms further down
  // bring the clock to 3.1 s, past the last frame. Ticks alone would give 1.5 s, still green.
  mPlatform.clock.Advance(1500);
  player.Step(target, all);
  EXPECT_EQ(Colours(target), "BBB");
  EXPECT_EQ(player.IsPlaying(), 1);
  mPlatform.clock.Advance(600);
  for (int i = 0; i < 20 && player.IsPlaying() == 1; ++i) player.Step(target, all);
  EXPECT_EQ(player.IsPlaying(), 0);
}

TEST_F(MoviePlayerTest, TheCommandPlaysTheMovieUntilItsEndAndTheTickDropsIt) {
  // Writing any file into mv creates the folder, which ffmpeg would not do by itself.
  Put("mv/placeholder", "");
  ASSERT_TRUE(MakeMovie(Host("mv/m.sa1"), "160x120", 25, "-c:v mpeg1video", "-c:a mp2", "mpeg"));
  // The script writes its folder with a backslash, as on Windows, while the file lies under mv/ on
  // the host. The command has to join folder, name and extension and still find it.
  SetLines({u8"＃ムービーのパス"_sj, "mv\\", u8"＃ムービー"_sj, "m", "next"});
  g.CurrentLine = 0;
  ExecuteLine();
  EXPECT_STREQ(g.av_path, "mv\\");
  g.CurrentLine = 2;
  ExecuteLine();
  // The command takes the next line as its argument and leaves CurrentLine on it, at 3 and not yet
  // on "next".
  EXPECT_EQ(g.CurrentLine, 3);
  EXPECT_EQ(g.move_F, 1);
  EXPECT_TRUE(Pages().empty());
  mWaveOut.position = SoundBytes(1500);
  MovieTick();
  EXPECT_EQ(Colours(BackBuffer()), "GGG");
  EXPECT_EQ(g.move_F, 1);
  mWaveOut.position = SoundBytes(3100);
  // move_F is the flag that the script side sees: it stays 1 while the movie runs, and the tick
  // that finds the end sets it back to 0.
  for (int i = 0; i < 20 && g.move_F == 1; ++i) MovieTick();
  EXPECT_EQ(g.move_F, 0);
  // move_F set again without a movie (a damaged state file) is cleared by the next tick.
  g.move_F = 1;
  MovieTick();
  EXPECT_EQ(g.move_F, 0);
}

TEST_F(MoviePlayerTest, TheQuitPathStopsAPlayingMovie) {
  ASSERT_TRUE(MakeMovie(Host("m.sa1"), "160x120", 25, "-c:v mpeg1video", "-c:a mp2", "mpeg"));
  SetLines({u8"＃ムービー"_sj, "m"});
  g.CurrentLine = 0;
  ExecuteLine();
  ASSERT_EQ(g.move_F, 1);
  QuitProgram();
  EXPECT_GE(mWaveOut.resets, 1);
  // Exactly one close: the quit path must neither leave the device open nor close it a second
  // time.
  EXPECT_EQ(mWaveOut.closes, 1);
}

TEST_F(MoviePlayerTest, EachFailureHasItsMessageAndTheGameGoesOn) {
  ASSERT_TRUE(MakeMovie(Host("m.sa1"), "160x120", 25, "-c:v mpeg1video", "-c:a mp2", "mpeg"));
  Put("text.sa1", "not a movie\r\n");
  // The three names fail at different stages: no such file, a file that is no movie, and a good
  // movie for which no sound device can be opened.
  SetLines({u8"＃ムービー"_sj, "nothing", u8"＃ムービー"_sj, "text", u8"＃ムービー"_sj, "m"});
  g.CurrentLine = 0;
  ExecuteLine();
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"ムービーのファイル名が違います"_sj);
  EXPECT_EQ(Pages()[0].secondText, "nothing");
  g.CurrentLine = 2;
  ExecuteLine();
  // Refused only now, so that the second failure comes from the file alone and the third from the
  // sound alone.
  mWaveOut.refuse = true;
  g.CurrentLine = 4;
  ExecuteLine();
  EXPECT_EQ(g.CurrentLine, 5);
  // A movie whose sound cannot be opened is not played silently; move_F stays 0 and the script can
  // go on.
  EXPECT_EQ(g.move_F, 0);
  const auto& boxes = mPlatform.messageBoxes.Shown();
  // Only two boxes for three failures, because the missing file is reported on a message page
  // instead.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].captionSjis, "FATAL ERROR");
  EXPECT_EQ(boxes[0].textSjis, u8"ファイルを開けませんでした！"_sj);
  EXPECT_EQ(boxes[1].captionSjis, "FATAL ERROR");
  EXPECT_EQ(boxes[1].textSjis, u8"デフォルトサウンドレンダラを追加できませんでした！"_sj);
}

}  // namespace
}  // namespace tsumugi
