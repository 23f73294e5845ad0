// The PCM output the MP3 stream player writes into: its format and its operations. The
// wave-out sink implements it over a wave-out device.
#pragma once

#include <cstdint>

namespace tsumugi {

/// The format a PCM output opens for: four 32-bit fields in this order.
struct PcmFormat {
  uint32_t channels = 0;          ///< 1 or 2
  uint32_t bitsPerSample = 0;     ///< 16 for the MP3 player
  uint32_t samplesPerSecond = 0;  ///< sampling frequency
  uint32_t bufferBytes = 0;       ///< size of each of the output's data blocks
};

/// A stream of PCM blocks played in order. Each operation returns 1 on success, 0 on failure.
/// Open runs before the writing thread exists; write, reset, pause, restart and close then run
/// on that one thread.
class PcmOutput {
 public:
  virtual ~PcmOutput() = default;
  /// Opens the device for the format; fails when already open.
  virtual int Open(const PcmFormat& format) = 0;
  /// Plays out what is queued (or, after Interrupt, drops it), then releases the device.
  /// Fails when not open.
  virtual int Close() = 0;
  /// Waits for a free block, copies at most bufferBytes of data into it and queues it.
  virtual int Write(const void* data, uint32_t length) = 0;
  /// Stops output at once and returns every queued block.
  virtual int Reset() = 0;
  /// Pauses the device.
  virtual int Pause() = 0;
  /// Resumes a paused device.
  virtual int Restart() = 0;
  /// Sets the volume, each channel in percent (0..100).
  virtual int SetVolume(int leftPercent, int rightPercent) = 0;
  /// From any thread: wakes the waits of Write and Close at once; Write then fails and Close
  /// drops what is queued, until the next Open. A stop uses it so that it never waits on a
  /// device that has stalled.
  virtual void Interrupt() = 0;
  /// From any thread: the blocks written and not yet played back.
  virtual int QueuedBlocks() const = 0;
};

}  // namespace tsumugi
