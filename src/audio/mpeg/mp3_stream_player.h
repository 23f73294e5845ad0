// The MP3 stream player: opens a file, finds its audio data and first frame, and plays it on a
// decoding thread of its own that decodes frame by frame into a PCM output.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/mpeg/mpeg_decoder.h"
#include "audio/pcm_output.h"

namespace tsumugi {

/// What open learns about a file: the tags and the stream's figures.
struct Mp3Info {
  char title[128] = {};   ///< ID3 version 1 title or RIFF "INAM", trailing blanks removed
  char artist[128] = {};  ///< ID3 version 1 artist or RIFF "IART"
  int channels = 0;
  int bitRate = 0;     ///< kbit/s of the first frame
  int sampleRate = 0;  ///< Hz
  int seconds = 0;     ///< data size / bytes per second of the bit rate
};

/// The copy's file name and the record that open fills; kept while the music plays.
struct Mp3TrackInfo {
  std::string fileName;  ///< game file name (Shift-JIS)
  Mp3Info info;
};

/// Called by the player with (kind, value, context): kind 2 with the whole seconds played,
/// kind 1 at the natural end. Runs on the decoding thread.
using PlayerNotification = int (*)(int kind, int value, void* context);

/// Notification kinds.
inline constexpr int kNotifyEnd = 1;
inline constexpr int kNotifyPosition = 2;

/// Player states.
inline constexpr int kPlayerStopped = 0;
inline constexpr int kPlayerPlaying = 1;
inline constexpr int kPlayerPaused = 2;

/// The operations of a stream player, in slot order. 1 success, 0 failure unless said.
class StreamPlayer {
 public:
  virtual ~StreamPlayer() = default;
  /// Sets the PCM output; refused while playing.
  virtual int SetOutput(PcmOutput* output) = 0;
  /// Sets the notification function and its context; refused while playing.
  virtual int SetNotification(PlayerNotification function, void* context) = 0;
  /// Opens a game file (Shift-JIS name) and finds its audio data and first frame; fills info
  /// when given. Refused when a file is open.
  virtual int Open(const char* fileName, Mp3Info* info) = 0;
  /// Stops, then closes the file; 0 when no file is open.
  virtual int Close() = 0;
  /// kPlayerStopped, kPlayerPlaying or kPlayerPaused.
  virtual int State() = 0;
  /// Starts the decoding thread from the beginning of the data; refused while playing or
  /// without output or notification. Returns once the thread has written its first block (or
  /// ended), so that the music starts at the same moment of the output's time in every run.
  virtual int Play() = 0;
  /// Asks the thread to stop and waits for it; 1 at once when stopped.
  virtual int Stop() = 0;
  /// Asks the thread to pause (only while playing).
  virtual int Pause() = 0;
  /// Asks the thread to resume (only while paused).
  virtual int Resume() = 0;
  /// Asks the thread to go on from a time in whole seconds (only while playing or paused).
  virtual int Seek(int seconds) = 0;
  /// Passed to the output.
  virtual int SetVolume(int leftPercent, int rightPercent) = 0;
};

/// The player over our own MPEG audio decoder.
class Mp3StreamPlayer : public StreamPlayer {
 public:
  Mp3StreamPlayer();
  ~Mp3StreamPlayer() override;
  Mp3StreamPlayer(const Mp3StreamPlayer&) = delete;
  Mp3StreamPlayer& operator=(const Mp3StreamPlayer&) = delete;

  int SetOutput(PcmOutput* output) override;
  int SetNotification(PlayerNotification function, void* context) override;
  int Open(const char* fileName, Mp3Info* info) override;
  int Close() override;
  int State() override;
  int Play() override;
  int Stop() override;
  int Pause() override;
  int Resume() override;
  int Seek(int seconds) override;
  int SetVolume(int leftPercent, int rightPercent) override;

  /// Milliseconds the decoding thread rests after each refill of its input (10 unless set;
  /// 0 where nothing real plays and the output paces the thread anyway).
  void SetRefillPause(int ms) { mRefillPause = ms; }
  /// True while a file is open.
  bool HasFile() const { return mFile != nullptr; }
  /// Where the audio data begins in the open file and how many bytes it holds.
  int64_t DataStart() const { return mDataStart; }
  int64_t DataSize() const { return mDataSize; }

 private:
  enum class MessageKind { kStop, kPause, kResume, kSeek };
  struct Message {
    MessageKind kind;
    int seconds;
    uint64_t id;
  };

  int Ask(MessageKind kind, int seconds);
  void JoinFinishedThread();
  void ThreadMain();
  bool Refill();
  bool WriteBlock();
  bool HandleMessage(const Message& message);
  void DoSeek(int seconds);
  void Finish(bool resetOutput);
  void Notify(int kind, int value);
  int BytesPerSecond() const;

  // Set by the main thread while stopped.
  PcmOutput* mOutput = nullptr;
  PlayerNotification mNotify = nullptr;
  void* mNotifyContext = nullptr;
  std::FILE* mFile = nullptr;
  mpeg::FrameHeader mHeader;
  mpeg::StreamFormat mFormat;
  int64_t mDataStart = 0;
  int64_t mDataSize = 0;
  int mRefillPause = 10;

  // Moved by the decoding thread alone while it runs.
  mpeg::MpegDecoder mDecoder;
  std::vector<uint8_t> mInput;
  size_t mReadPos = 0;
  size_t mUnread = 0;
  size_t mRefillThreshold = 0;
  int64_t mDataLeft = 0;  // bytes of the data not yet read from the file
  std::vector<int16_t> mOutputBuffer;
  size_t mFill = 0;
  size_t mWriteThreshold = 0;
  int64_t mTotal = 0;
  int mSeconds = 0;

  // Shared between the threads.
  std::atomic<int> mState{kPlayerStopped};
  std::atomic<bool> mStopAsked{false};
  std::atomic<bool> mFinishing{false};  // the data is written; the output plays out
  std::thread mThread;
  std::mutex mMutex;
  std::condition_variable mWake;  // messages for the thread, acknowledgements for the caller
  std::deque<Message> mMessages;
  uint64_t mNextId = 1;
  uint64_t mHandled = 0;  // id of the last message handled
  bool mThreadRunning = false;
  bool mFirstBlockWritten = false;  // the thread has handed its first block to the output
};

}  // namespace tsumugi
