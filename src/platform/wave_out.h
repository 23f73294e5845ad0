// Wave-out devices: PCM blocks queued to an output device that tells a callback when each has
// been played. The blocks stay the caller's memory; the device reads them while they are
// queued. Real: a voice of the mixer of platform/sdl; headless the same voice consumed at the
// clock's rate (platform/null).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace tsumugi::platform {

/// Results of the wave-out calls.
enum class WaveOutResult {
  kOk,
  kError,         ///< a bad argument or a device that has been closed
  kNoDevice,      ///< no device (DeviceCount() is 0)
  kBadFormat,     ///< the PCM format cannot be played
  kStillPlaying,  ///< the buffer (Unprepare) or a buffer (Close) is still queued to the device
  kUnprepared,    ///< Write of a buffer that has not been prepared
};

/// A PCM format: integer samples, interleaved channels.
struct WaveFormat {
  int channels = 2;              ///< 1 or 2
  int bitsPerSample = 16;        ///< 8 (unsigned) or 16 (signed little-endian)
  int samplesPerSecond = 44100;  ///< 8000 .. 192000
};

/// Flag bits of WaveBuffer::flags, set by the device.
enum WaveBufferFlags : uint32_t {
  kWaveBufferPrepared = 0x02,  ///< Prepare has been called (until Unprepare)
  kWaveBufferDone = 0x01,      ///< the device has finished with it (played or returned by Reset)
  kWaveBufferQueued = 0x10,    ///< written and not yet done
};

/// One block of PCM, as the caller fills it. data and length are the caller's; the device
/// reads data between Write and the done notification, and only length bytes of it.
struct WaveBuffer {
  const uint8_t* data = nullptr;
  uint32_t length = 0;   ///< bytes; whole frames are played, a partial frame is dropped
  void* user = nullptr;  ///< for the caller
  /// Set by the device (kWaveBuffer... bits); readable from any thread.
  std::atomic<uint32_t> flags{0};
  /// The device's own record of the buffer (room for the converted samples); do not touch.
  void* deviceData = nullptr;
};

/// What the callback is told.
enum class WaveOutMessage {
  kOpen,   ///< the device has been opened (during Open, on the opening thread)
  kDone,   ///< a buffer has been played or returned by Reset (on the device's thread)
  kClose,  ///< the device has been closed (during Close, on the closing thread)
};

/// The callback: message, the buffer for kDone (nullptr otherwise), the context given to
/// Open. kDone arrives on a thread of the platform, once per written buffer, in the order the
/// buffers were written. It must not call into the device; it may release a semaphore, set an
/// event or post a window message.
using WaveOutCallback = void (*)(WaveOutMessage message, WaveBuffer* buffer, void* context);

/// An open device. Its calls may come from any one thread at a time (the decoding thread of a
/// player, or the main thread). Destroying it resets and closes it.
class WaveOutDevice {
 public:
  virtual ~WaveOutDevice() = default;
  /// Makes a buffer ready for writing (sets kWaveBufferPrepared). The buffer's length at
  /// prepare time is the most it will hold.
  virtual WaveOutResult Prepare(WaveBuffer& buffer) = 0;
  /// Undoes Prepare. kStillPlaying, leaving the buffer prepared, while it is queued.
  virtual WaveOutResult Unprepare(WaveBuffer& buffer) = 0;
  /// Queues a prepared buffer (length at most its prepared length); playback starts with the
  /// first write unless paused. Clears kWaveBufferDone, sets kWaveBufferQueued.
  virtual WaveOutResult Write(WaveBuffer& buffer) = 0;
  /// Stops output at once: every queued buffer is marked done and reported (kDone), the
  /// position goes back to 0, a pause is lifted.
  virtual WaveOutResult Reset() = 0;
  /// Holds output where it is (queued buffers stay queued).
  virtual WaveOutResult Pause() = 0;
  /// Goes on after Pause.
  virtual WaveOutResult Restart() = 0;
  /// Volume: the left channel in the low 16 bits, the right in the high 16 bits, each
  /// 0..0xFFFF (unity).
  virtual WaveOutResult SetVolume(uint32_t volume) = 0;
  /// The volume last set (unity at open).
  virtual uint32_t Volume() const = 0;
  /// Bytes of the caller's PCM played since open or Reset.
  virtual uint64_t PositionBytes() = 0;
  /// Closes the device (kClose to the callback). kStillPlaying, leaving it open, while buffers
  /// are queued; after kOk every call but the destructor fails with kError.
  virtual WaveOutResult Close() = 0;
};

/// The wave-out service.
class WaveOut {
 public:
  virtual ~WaveOut() = default;
  /// Number of wave-out devices (--wave-out-devices; 2 by default; 0 without any output).
  virtual int DeviceCount() = 0;
  /// Opens the default device for a format with a callback (may be nullptr) and its context.
  /// nullptr, with the reason in result when given, on failure.
  virtual std::unique_ptr<WaveOutDevice> Open(const WaveFormat& format, WaveOutCallback callback,
                                              void* context, WaveOutResult* result = nullptr) = 0;
};

}  // namespace tsumugi::platform
