// What the audio backends share below the engine's services (platform/mci.h, sound_call.h,
// wave_out.h): the mix format, the decoders that feed stream voices, the beep, and the output
// that takes the mix (the SDL device of platform/sdl, or the null output of platform/null that
// follows the clock). No outside library here.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tsumugi::platform {

/// The mix: 44 100 frames a second, two float channels interleaved, unity = 1.0.
inline constexpr int kMixRate = 44100;
inline constexpr int kMixChannels = 2;
/// Frames of one period of the SDL device (about 23 ms).
inline constexpr int kMixPeriodFrames = 1024;

/// The PCM a decoder delivers: float samples, interleaved.
struct PcmShape {
  int channels = 2;
  int samplesPerSecond = kMixRate;
};

/// A decoder that delivers the sound of a stream voice (a CD track, MIDI music, an MPEG file)
/// on the voice's producer thread. Made and opened on the main thread; Produce and the
/// destructor run on the producer thread or, after the thread has ended, on the main thread.
class PcmProducer {
 public:
  virtual ~PcmProducer() = default;
  /// The shape of what Produce writes.
  virtual PcmShape Shape() const = 0;
  /// Writes up to frames frames (Shape().channels floats each) and returns how many; 0 at the
  /// end of the stream or on an error (the voice ends).
  virtual size_t Produce(float* out, size_t frames) = 0;
};

/// Something that can sound the system's beep.
class Beeper {
 public:
  virtual ~Beeper() = default;
  /// Sounds a short tone of its own (a voice of the mix, never the sound call's channel).
  virtual void Beep() = 0;
};

/// The mix as an output pulls it.
class MixSource {
 public:
  virtual ~MixSource() = default;
  /// Renders frames frames of the mix into out (kMixChannels floats a frame, overwritten).
  /// mayWait: the caller follows a virtual clock and may wait (bounded) for a stream's producer
  /// so that the mix is the same in every run; false on a device's callback, which never waits.
  virtual void Render(float* out, size_t frames, bool mayWait) = 0;
};

/// Where the mix goes: an output device, or the null output that renders up to the clock.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  /// Called on the main thread whenever the clock has moved (frame ticks, sleeps), with the
  /// clock's milliseconds: the null output renders the mix up to that time here.
  virtual void Advance(uint32_t nowMs) = 0;
  /// True once the device has gone away (unplugged, server ended); the mix then moves to the
  /// null output on the real clock.
  virtual bool Lost() { return false; }
};

}  // namespace tsumugi::platform
