// The MP3 stream player: open finds the audio data (after an ID3 version 2 tag, before an ID3
// version 1 tag, or the "data" chunk of a RIFF file) and its first frame; play starts a
// decoding thread that reads the data in large blocks, decodes frame by frame and writes
// batches of frames to the PCM output, which paces it. The main thread talks to the thread only
// through the message queue below and the acknowledgement of each message.
#include "audio/mpeg/mp3_stream_player.h"

#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <system_error>

#include "platform/files.h"

namespace tsumugi {

namespace {

constexpr int kInputFrames = 12;       // input buffer: 12 frames of the largest length
constexpr int kRefillFrames = 8;       // refill when no more than 8 frames are unread
constexpr int kOutputFrames = 8;       // output buffer and each output block: 8 frames
constexpr int kWriteFrames = 6;        // write once 6 frames are decoded
constexpr size_t kHeaderScan = 10240;  // bytes searched for the first frame header
// The main thread waits this long at most for a thread that has played everything out and is
// only closing its output.
constexpr auto kFinishWait = std::chrono::seconds(2);

uint32_t LittleEndian32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

bool ReadAt(std::FILE* f, int64_t offset, void* buffer, size_t length) {
  if (fseeko(f, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  return std::fread(buffer, 1, length, f) == length;
}

// Copies a fixed-width tag field, without its trailing blanks (and the NULs that pad it).
void CopyTagField(char (&to)[128], const uint8_t* from, size_t length) {
  size_t n = 0;
  while (n < length && from[n] != 0) ++n;
  while (n > 0 && from[n - 1] == ' ') --n;
  std::memcpy(to, from, n);
  to[n] = 0;
}

// Reads an entry of a RIFF "INFO" list into a field, at most 127 characters.
void ReadInfoEntry(std::FILE* f, int64_t offset, uint32_t size, char (&to)[128]) {
  const size_t n = std::min<size_t>(size, sizeof to - 1);
  uint8_t text[128] = {};
  if (!ReadAt(f, offset, text, n)) return;
  size_t end = 0;
  while (end < n && text[end] != 0) ++end;
  std::memcpy(to, text, end);
  to[end] = 0;
}

// The RIFF walk: the "data" chunk is the audio data; a "LIST" chunk of the "INFO" kind after
// it gives the title and artist. Sizes that run past the end of the file end the walk.
void WalkRiff(std::FILE* f, int64_t fileSize, int64_t* dataStart, int64_t* dataSize,
              Mp3Info* info) {
  bool dataFound = false;
  int64_t pos = 12;
  while (pos + 8 <= fileSize) {
    uint8_t chunk[8];
    if (!ReadAt(f, pos, chunk, sizeof chunk)) return;
    const uint32_t size = LittleEndian32(chunk + 4);
    const int64_t content = pos + 8;
    if (!dataFound && std::memcmp(chunk, "data", 4) == 0) {
      dataFound = true;
      *dataStart = content;
      *dataSize = std::min<int64_t>(size, fileSize - content);
    } else if (dataFound && std::memcmp(chunk, "LIST", 4) == 0 && size >= 4) {
      uint8_t kind[4];
      if (ReadAt(f, content, kind, 4) && std::memcmp(kind, "INFO", 4) == 0) {
        const int64_t end = std::min<int64_t>(content + size, fileSize);
        int64_t entry = content + 4;
        while (entry + 8 <= end) {
          uint8_t head[8];
          if (!ReadAt(f, entry, head, sizeof head)) break;
          const uint32_t entrySize = LittleEndian32(head + 4);
          if (entry + 8 + entrySize > end) break;
          if (info != nullptr && std::memcmp(head, "INAM", 4) == 0) {
            ReadInfoEntry(f, entry + 8, entrySize, info->title);
          } else if (info != nullptr && std::memcmp(head, "IART", 4) == 0) {
            ReadInfoEntry(f, entry + 8, entrySize, info->artist);
          }
          entry += 8 + entrySize;
        }
      }
      return;
    }
    pos = content + size;
  }
}

}  // namespace

Mp3StreamPlayer::Mp3StreamPlayer() { mpeg::MpegDecoder::InitDecoder(); }

Mp3StreamPlayer::~Mp3StreamPlayer() { Close(); }

int Mp3StreamPlayer::SetOutput(PcmOutput* output) {
  if (mState != kPlayerStopped) return 0;
  mOutput = output;
  return 1;
}

int Mp3StreamPlayer::SetNotification(PlayerNotification function, void* context) {
  if (mState != kPlayerStopped) return 0;
  mNotify = function;
  mNotifyContext = context;
  return 1;
}

int Mp3StreamPlayer::Open(const char* fileName, Mp3Info* info) {
  if (mFile != nullptr) return 0;
  std::FILE* f = platform::OpenRegularFile(platform::ResolveGamePath(fileName));
  if (f == nullptr) return 0;
  if (info != nullptr) *info = Mp3Info{};

  int64_t fileSize = 0;
  if (fseeko(f, 0, SEEK_END) == 0) fileSize = static_cast<int64_t>(ftello(f));
  if (fileSize < 0) fileSize = 0;
  int64_t dataStart = 0;
  int64_t dataSize = fileSize;

  uint8_t tail[128];
  if (fileSize >= 128 && ReadAt(f, fileSize - 128, tail, sizeof tail) &&
      std::memcmp(tail, "TAG", 3) == 0) {
    dataSize -= 128;
    if (info != nullptr) {
      CopyTagField(info->title, tail + 3, 30);
      CopyTagField(info->artist, tail + 33, 30);
    }
  }
  uint8_t head[12] = {};
  const bool headRead = fileSize >= 12 ? ReadAt(f, 0, head, 12) : ReadAt(f, 0, head, fileSize);
  if (headRead && fileSize >= 10 && std::memcmp(head, "ID3", 3) == 0) {
    const int64_t tag = static_cast<int64_t>(head[6] & 0x7F) << 21 |
                        static_cast<int64_t>(head[7] & 0x7F) << 14 |
                        static_cast<int64_t>(head[8] & 0x7F) << 7 | (head[9] & 0x7F);
    dataStart = 10 + tag;
    dataSize -= dataStart;
  } else if (headRead && fileSize >= 12 && std::memcmp(head, "RIFF", 4) == 0) {
    WalkRiff(f, fileSize, &dataStart, &dataSize, info);
  }
  // A tag size past the end leaves no data.
  if (dataStart > fileSize) dataStart = fileSize;
  dataSize = std::clamp<int64_t>(dataSize, 0, fileSize - dataStart);

  std::vector<uint8_t> scan(static_cast<size_t>(std::min<int64_t>(dataSize, kHeaderScan)));
  size_t offset = 0;
  mpeg::FrameHeader header;
  mpeg::StreamFormat format;
  if (scan.empty() || !ReadAt(f, dataStart, scan.data(), scan.size()) ||
      !mpeg::MpegDecoder::FindFrameHeader(scan.data(), scan.size(), &offset, &header) ||
      !mpeg::MpegDecoder::OutputFormat(header, &format)) {
    std::fclose(f);
    return 0;
  }
  mFile = f;
  mHeader = header;
  mFormat = format;
  mDataStart = dataStart + static_cast<int64_t>(offset);
  mDataSize = dataSize - static_cast<int64_t>(offset);
  if (info != nullptr) {
    info->channels = format.channels;
    info->bitRate = header.bitRate;
    info->sampleRate = header.sampleRate;
    info->seconds = static_cast<int>(mDataSize / BytesPerSecond());
  }
  return 1;
}

int Mp3StreamPlayer::Close() {
  if (mFile == nullptr) return 0;
  Stop();
  std::fclose(mFile);
  mFile = nullptr;
  return 1;
}

int Mp3StreamPlayer::State() {
  // A thread that has written all its data stays "playing" until its output has played it
  // out; once nothing is queued any more it is only closing the output, and the caller waits
  // for that, so that the end is seen at the same moment of the output's time in every run.
  if (mState != kPlayerStopped && mFinishing && mOutput != nullptr &&
      mOutput->QueuedBlocks() == 0) {
    std::unique_lock<std::mutex> lock(mMutex);
    mWake.wait_for(lock, kFinishWait, [this] { return !mThreadRunning; });
  }
  return mState;
}

int Mp3StreamPlayer::Play() {
  if (mState != kPlayerStopped || mOutput == nullptr || mNotify == nullptr || mFile == nullptr) {
    return 0;
  }
  JoinFinishedThread();
  if (fseeko(mFile, static_cast<off_t>(mDataStart), SEEK_SET) != 0) return 0;
  if (!mDecoder.StartDecoder(mHeader)) return 0;

  const size_t frameIn = static_cast<size_t>(mFormat.largestFrameBytes);
  const size_t frameOut = static_cast<size_t>(mFormat.outputBytes);
  mTotal = 0;
  mSeconds = 0;
  mDataLeft = mDataSize;
  mInput.assign(kInputFrames * frameIn, 0);
  mReadPos = 0;
  mUnread = 0;
  mRefillThreshold = kRefillFrames * frameIn;
  mOutputBuffer.assign(kOutputFrames * frameOut / sizeof(int16_t), 0);
  mFill = 0;
  mWriteThreshold = kWriteFrames * frameOut;

  PcmFormat pcm;
  pcm.channels = static_cast<uint32_t>(mFormat.channels);
  pcm.bitsPerSample = static_cast<uint32_t>(mFormat.bitsPerSample);
  pcm.samplesPerSecond = static_cast<uint32_t>(mFormat.samplesPerSecond);
  pcm.bufferBytes = static_cast<uint32_t>(kOutputFrames * frameOut);
  if (mOutput->Open(pcm) == 0) return 0;

  {
    std::lock_guard<std::mutex> lock(mMutex);
    mMessages.clear();
    mThreadRunning = true;
    mFirstBlockWritten = false;
  }
  mStopAsked = false;
  mFinishing = false;
  // The state is playing from here on, not only once the thread has begun, so that a poll
  // right after play never takes the new music for ended.
  mState = kPlayerPlaying;
  try {
    mThread = std::thread(&Mp3StreamPlayer::ThreadMain, this);
  } catch (const std::system_error&) {
    {
      std::lock_guard<std::mutex> lock(mMutex);
      mThreadRunning = false;
    }
    mState = kPlayerStopped;
    mOutput->Close();
    return 0;
  }
  std::unique_lock<std::mutex> lock(mMutex);
  mWake.wait_for(lock, kFinishWait, [this] { return mFirstBlockWritten || !mThreadRunning; });
  return 1;
}

int Mp3StreamPlayer::Stop() {
  if (mState != kPlayerStopped) {
    // A thread blocked in a write (or playing out its last blocks) on a stalled device would
    // never get to the message; the output's waits wake at once.
    mStopAsked = true;
    if (mOutput != nullptr) mOutput->Interrupt();
    Ask(MessageKind::kStop, 0);
  }
  JoinFinishedThread();
  return 1;
}

int Mp3StreamPlayer::Pause() {
  if (mState != kPlayerPlaying) return 0;
  return Ask(MessageKind::kPause, 0);
}

int Mp3StreamPlayer::Resume() {
  if (mState != kPlayerPaused) return 0;
  return Ask(MessageKind::kResume, 0);
}

int Mp3StreamPlayer::Seek(int seconds) {
  if (mState == kPlayerStopped) return 0;
  return Ask(MessageKind::kSeek, seconds);
}

int Mp3StreamPlayer::SetVolume(int leftPercent, int rightPercent) {
  if (mOutput == nullptr) return 0;
  return mOutput->SetVolume(leftPercent, rightPercent);
}

int Mp3StreamPlayer::Ask(MessageKind kind, int seconds) {
  std::unique_lock<std::mutex> lock(mMutex);
  if (!mThreadRunning) return 0;  // no thread to post to, nothing to wait for
  const uint64_t id = mNextId++;
  mMessages.push_back({kind, seconds, id});
  mWake.notify_all();
  mWake.wait(lock, [&] { return mHandled >= id || !mThreadRunning; });
  return 1;
}

void Mp3StreamPlayer::JoinFinishedThread() {
  if (mThread.joinable()) mThread.join();
}

int Mp3StreamPlayer::BytesPerSecond() const { return std::max(1, mHeader.bitRate * 1000 / 8); }

void Mp3StreamPlayer::Notify(int kind, int value) {
  if (mNotify != nullptr) mNotify(kind, value, mNotifyContext);
}

bool Mp3StreamPlayer::Refill() {
  std::memmove(mInput.data(), mInput.data() + mReadPos, mUnread);
  mReadPos = 0;
  // Only the audio data is read: a tag or chunk after it never reaches the decoder.
  const size_t room = mInput.size() - mUnread;
  const size_t wanted =
      static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(room), mDataLeft));
  size_t got = 0;
  if (wanted > 0) {
    got = std::fread(mInput.data() + mUnread, 1, wanted, mFile);
    if (got < wanted && std::ferror(mFile)) return false;
    if (got < wanted) mDataLeft = static_cast<int64_t>(got);  // the file is shorter than it said
    mDataLeft -= static_cast<int64_t>(got);
    mUnread += got;
  }
  if (got == 0) {
    if (mUnread == 0) return false;
    // The rest is decoded and written frame by frame.
    mRefillThreshold = 0;
    mWriteThreshold = 0;
  }
  if (mRefillPause > 0) std::this_thread::sleep_for(std::chrono::milliseconds(mRefillPause));
  return true;
}

void Mp3StreamPlayer::ThreadMain() {
  mState = kPlayerPlaying;
  Notify(kNotifyPosition, 0);
  const int bytesPerSecond = BytesPerSecond();
  while (true) {
    if (mUnread <= mRefillThreshold && !Refill()) break;
    int16_t* out = mOutputBuffer.data() + mFill / sizeof(int16_t);
    const mpeg::DecodeResult r = mDecoder.DecodeFrame(mInput.data() + mReadPos, mUnread, out);
    if (r.consumed == 0 || r.consumed > mUnread) break;
    mReadPos += r.consumed;
    mUnread -= r.consumed;
    mTotal += static_cast<int64_t>(r.consumed);
    mFill += r.produced;
    const int seconds = static_cast<int>(mTotal / bytesPerSecond);
    if (seconds != mSeconds) {
      mSeconds = seconds;
      Notify(kNotifyPosition, seconds);
    }
    if (mFill >= mWriteThreshold) {
      if (!WriteBlock()) break;
      mFill = 0;
    }

    Message message{};
    bool have = false;
    {
      std::lock_guard<std::mutex> lock(mMutex);
      if (!mMessages.empty()) {
        message = mMessages.front();
        mMessages.pop_front();
        have = true;
      }
    }
    if (have) HandleMessage(message);
    while (mState == kPlayerPaused) {
      std::unique_lock<std::mutex> lock(mMutex);
      mWake.wait(lock, [this] { return !mMessages.empty(); });
      message = mMessages.front();
      mMessages.pop_front();
      lock.unlock();
      HandleMessage(message);
    }
    if (mState == kPlayerStopped) break;
  }

  if (mState != kPlayerStopped) {
    if (mStopAsked) {
      Finish(true);
    } else {
      // The frames decoded since the last batch are played too.
      if (mFill > 0) WriteBlock();
      mFill = 0;
      Finish(false);
      Notify(kNotifyEnd, 0);
    }
  }
  std::lock_guard<std::mutex> lock(mMutex);
  // Messages that came too late are answered as handled: the thread is gone.
  while (!mMessages.empty()) {
    mHandled = std::max(mHandled, mMessages.front().id);
    mMessages.pop_front();
  }
  mThreadRunning = false;
  mWake.notify_all();
}

bool Mp3StreamPlayer::WriteBlock() {
  const int written = mOutput->Write(mOutputBuffer.data(), static_cast<uint32_t>(mFill));
  if (!mFirstBlockWritten) {
    std::lock_guard<std::mutex> lock(mMutex);
    mFirstBlockWritten = true;
    mWake.notify_all();
  }
  return written != 0;
}

bool Mp3StreamPlayer::HandleMessage(const Message& message) {
  switch (message.kind) {
    case MessageKind::kStop:
      Finish(true);
      break;
    case MessageKind::kPause:
      mOutput->Pause();
      mState = kPlayerPaused;
      break;
    case MessageKind::kResume:
      mOutput->Restart();
      mState = kPlayerPlaying;
      break;
    case MessageKind::kSeek:
      DoSeek(message.seconds);
      break;
  }
  std::lock_guard<std::mutex> lock(mMutex);
  mHandled = std::max(mHandled, message.id);
  mWake.notify_all();
  return true;
}

void Mp3StreamPlayer::DoSeek(int seconds) {
  mOutput->Reset();
  const int bytesPerSecond = BytesPerSecond();
  const int64_t end = mDataStart + mDataSize;
  int64_t pos = mDataStart;
  mTotal = 0;
  while (mTotal / bytesPerSecond < seconds && pos + mpeg::kHeaderBytes <= end) {
    uint8_t header[mpeg::kHeaderBytes];
    if (!ReadAt(mFile, pos, header, sizeof header)) break;
    const size_t length = mDecoder.FrameLength(header, sizeof header);
    if (length == 0) break;
    mTotal += static_cast<int64_t>(length);
    pos += static_cast<int64_t>(length);
  }
  if (pos > end) pos = end;
  fseeko(mFile, static_cast<off_t>(pos), SEEK_SET);
  mDataLeft = end - pos;
  mReadPos = 0;
  mUnread = 0;
  mFill = 0;
  mRefillThreshold = kRefillFrames * static_cast<size_t>(mFormat.largestFrameBytes);
  mWriteThreshold = kWriteFrames * static_cast<size_t>(mFormat.outputBytes);
  mDecoder.ResetDecoder();
  mSeconds = static_cast<int>(mTotal / bytesPerSecond);
  Notify(kNotifyPosition, mSeconds);
}

void Mp3StreamPlayer::Finish(bool resetOutput) {
  if (resetOutput) {
    mOutput->Reset();
  } else {
    mFinishing = true;
  }
  mOutput->Close();
  mState = kPlayerStopped;
  Notify(kNotifyPosition, 0);
}

}  // namespace tsumugi
