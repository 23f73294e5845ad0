// FFmpeg movie decoding: two demuxers over the one file, each keeping only its own stream, so
// that the sound can be decoded ahead of the picture without queueing the other's packets.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/ffmpeg/ffmpeg_movie.h"

namespace tsumugi::platform {

namespace {

// Packets one call may read: every call returns after a bounded amount of work, whatever the
// file holds; the next call goes on where this one stopped.
constexpr int kPacketsPerCall = 256;
// Frames one ShowFrame may decode (a decoder may make several frames of one packet).
constexpr int kFramesPerCall = 64;
// A timestamp further than this past the previous frame is taken as damage: the frame follows
// at the stream's rate instead, so that a broken file cannot hold the game.
constexpr int64_t kLargestJumpUs = 5'000'000;
// The frame rate of a stream that states none.
constexpr int64_t kFallbackFrameUs = 40'000;
// The largest sound frame that is converted (sample frames); larger ones are damage.
constexpr int kLargestSoundFrame = 1 << 20;
// The target of the scaler check at open.
constexpr int kCheckWidth = 640;
constexpr int kCheckHeight = 480;

enum class Got { kFrame, kEnd, kBudget };

// One demuxer and decoder of the first stream of a type.
class StreamReader {
 public:
  StreamReader() = default;
  StreamReader(const StreamReader&) = delete;
  StreamReader& operator=(const StreamReader&) = delete;
  ~StreamReader() {
    if (mPacket) av_packet_free(&mPacket);
    if (mFrame) av_frame_free(&mFrame);
    if (mCodec) avcodec_free_context(&mCodec);
    if (mFormat) avformat_close_input(&mFormat);
  }

  MovieOpenError Open(const std::string& path, AVMediaType type) {
    mFormat = avformat_alloc_context();
    if (!mFormat) return MovieOpenError::kNoContext;
    // On failure the library frees the context and clears the pointer.
    if (avformat_open_input(&mFormat, path.c_str(), nullptr, nullptr) != 0) {
      return MovieOpenError::kUnreadable;
    }
    if (avformat_find_stream_info(mFormat, nullptr) < 0) return MovieOpenError::kUnreadable;
    for (unsigned i = 0; i < mFormat->nb_streams; ++i) {
      const AVStream* s = mFormat->streams[i];
      if (s->codecpar->codec_type != type) continue;
      if (s->disposition & AV_DISPOSITION_ATTACHED_PIC) continue;  // a cover, not the movie
      mStream = static_cast<int>(i);
      break;
    }
    if (mStream < 0) return MovieOpenError::kUnreadable;
    for (unsigned i = 0; i < mFormat->nb_streams; ++i) {
      if (static_cast<int>(i) != mStream) mFormat->streams[i]->discard = AVDISCARD_ALL;
    }
    const AVCodecParameters* par = mFormat->streams[mStream]->codecpar;
    const AVCodec* decoder = avcodec_find_decoder(par->codec_id);
    if (!decoder) return MovieOpenError::kUnreadable;
    mCodec = avcodec_alloc_context3(decoder);
    if (!mCodec) return MovieOpenError::kNoContext;
    if (avcodec_parameters_to_context(mCodec, par) < 0) return MovieOpenError::kUnreadable;
    // Decoding stays on the calling thread.
    mCodec->thread_count = 1;
    if (avcodec_open2(mCodec, decoder, nullptr) < 0) return MovieOpenError::kUnreadable;
    mPacket = av_packet_alloc();
    mFrame = av_frame_alloc();
    if (!mPacket || !mFrame) return MovieOpenError::kNoContext;
    return MovieOpenError::kNone;
  }

  // The next decoded frame into Frame(). kBudget when budget packets have been read first.
  Got Next(int& budget) {
    for (;;) {
      if (mFlushed) return Got::kEnd;
      const int got = avcodec_receive_frame(mCodec, mFrame);
      if (got == 0) return Got::kFrame;
      if (got == AVERROR_EOF || mInputEnded) {
        // After the end has been sent, anything but a frame is the end.
        mFlushed = true;
        return Got::kEnd;
      }
      // EAGAIN, or a frame the decoder could not make: go on with the next packet.
      if (budget <= 0) return Got::kBudget;
      --budget;
      const int read = av_read_frame(mFormat, mPacket);
      if (read < 0) {
        mInputEnded = true;
        avcodec_send_packet(mCodec, nullptr);
        continue;
      }
      // A packet the decoder refuses is skipped.
      if (mPacket->stream_index == mStream) avcodec_send_packet(mCodec, mPacket);
      av_packet_unref(mPacket);
    }
  }

  AVFormatContext* Format() const { return mFormat; }
  AVCodecContext* Codec() const { return mCodec; }
  AVStream* Stream() const { return mFormat->streams[mStream]; }
  AVFrame* Frame() const { return mFrame; }

 private:
  AVFormatContext* mFormat = nullptr;
  AVCodecContext* mCodec = nullptr;
  AVPacket* mPacket = nullptr;
  AVFrame* mFrame = nullptr;
  int mStream = -1;
  bool mInputEnded = false;
  bool mFlushed = false;
};

bool SideInRange(int side) { return side > 0 && side <= kMaxMovieSide; }

class FfmpegMovie : public MovieStream {
 public:
  FfmpegMovie() = default;
  FfmpegMovie(const FfmpegMovie&) = delete;
  FfmpegMovie& operator=(const FfmpegMovie&) = delete;
  ~FfmpegMovie() override {
    if (mShown) av_frame_free(&mShown);
    if (mNext) av_frame_free(&mNext);
    if (mScale) sws_freeContext(mScale);
    if (mResample) swr_free(&mResample);
  }

  MovieOpenError Open(const std::string& path) {
    av_log_set_level(AV_LOG_QUIET);
    const MovieOpenError video = mVideo.Open(path, AVMEDIA_TYPE_VIDEO);
    if (video != MovieOpenError::kNone) return video;
    AVCodecContext* codec = mVideo.Codec();
    mWidth = codec->width;
    mHeight = codec->height;
    if (!SideInRange(mWidth) || !SideInRange(mHeight)) return MovieOpenError::kUnreadable;

    const int64_t start = mVideo.Format()->start_time;
    mStartUs = start == AV_NOPTS_VALUE ? 0 : start;
    AVStream* stream = mVideo.Stream();
    AVRational rate = stream->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) rate = stream->r_frame_rate;
    mFrameUs = kFallbackFrameUs;
    if (rate.num > 0 && rate.den > 0) {
      const int64_t us = av_rescale(AV_TIME_BASE, rate.den, rate.num);
      if (us >= 1000 && us <= 1'000'000) mFrameUs = us;
    }

    const AVPixelFormat format =
        codec->pix_fmt == AV_PIX_FMT_NONE ? AV_PIX_FMT_YUV420P : codec->pix_fmt;
    mScale = sws_getCachedContext(nullptr, mWidth, mHeight, format, kCheckWidth, kCheckHeight,
                                  AV_PIX_FMT_RGB565LE, SWS_BILINEAR, nullptr, nullptr, nullptr);
    mShown = av_frame_alloc();
    mNext = av_frame_alloc();
    if (!mScale || !mShown || !mNext) return MovieOpenError::kNoScaler;

    OpenSound(path);
    return MovieOpenError::kNone;
  }

  int Width() const override { return mWidth; }
  int Height() const override { return mHeight; }
  bool HasSound() const override { return mResample != nullptr; }
  MovieSoundFormat SoundFormat() const override { return mSoundFormat; }
  bool SoundEnded() const override {
    return !mResample || (mSoundEnded && mPendingRead >= mPending.size());
  }

  size_t ReadSound(int16_t* out, size_t maxFrames) override {
    if (!mResample) return 0;
    const size_t channels = static_cast<size_t>(mSoundFormat.channels);
    size_t done = 0;
    int budget = kPacketsPerCall;
    while (done < maxFrames) {
      if (mPendingRead < mPending.size()) {
        const size_t n = std::min(maxFrames - done, (mPending.size() - mPendingRead) / channels);
        std::memcpy(out + done * channels, mPending.data() + mPendingRead,
                    n * channels * sizeof(int16_t));
        mPendingRead += n * channels;
        done += n;
        continue;
      }
      if (mSoundEnded) break;
      mPending.clear();
      mPendingRead = 0;
      const Got got = mSound.Next(budget);
      if (got == Got::kBudget) break;
      if (got == Got::kEnd) {
        mSoundEnded = true;
        Resample(nullptr, 0);  // the resampler's tail
        continue;
      }
      AVFrame* frame = mSound.Frame();
      // A frame whose shape differs from the stream's is damage; the resampler would read
      // channels that are not there.
      if (frame->ch_layout.nb_channels == mSoundChannels && frame->format == mSoundSampleFormat &&
          frame->sample_rate == mSoundRate && frame->nb_samples > 0 &&
          frame->nb_samples <= kLargestSoundFrame) {
        Resample(frame->extended_data, frame->nb_samples);
      }
      av_frame_unref(frame);
    }
    return done;
  }

  MovieFrameResult ShowFrame(int64_t ms, Surface& target, const Rect& rect) override {
    const int64_t nowUs = ms * 1000;
    int budget = kPacketsPerCall;
    int frames = kFramesPerCall;
    bool fresh = false;
    for (;;) {
      if (!mHaveNext) {
        if (mVideoEnded || frames <= 0) break;
        const Got got = mVideo.Next(budget);
        if (got == Got::kBudget) break;
        if (got == Got::kEnd) {
          mVideoEnded = true;
          break;
        }
        --frames;
        av_frame_unref(mNext);
        av_frame_move_ref(mNext, mVideo.Frame());
        StampNext();
        mHaveNext = true;
      }
      if (mNextUs > nowUs) break;
      std::swap(mShown, mNext);
      av_frame_unref(mNext);
      mHaveNext = false;
      fresh = true;
    }
    if (fresh) Draw(*mShown, target, rect);
    if (mVideoEnded && !mHaveNext && nowUs >= mLastEndUs) return MovieFrameResult::kEnded;
    return fresh ? MovieFrameResult::kNew : MovieFrameResult::kSame;
  }

 private:
  void OpenSound(const std::string& path) {
    if (mSound.Open(path, AVMEDIA_TYPE_AUDIO) != MovieOpenError::kNone) return;
    AVCodecContext* codec = mSound.Codec();
    if (codec->ch_layout.nb_channels <= 0 || codec->sample_rate <= 0) return;
    if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
      av_channel_layout_default(&codec->ch_layout, codec->ch_layout.nb_channels);
    }
    mSoundChannels = codec->ch_layout.nb_channels;
    mSoundSampleFormat = codec->sample_fmt;
    mSoundRate = codec->sample_rate;
    mSoundFormat.channels = mSoundChannels == 1 ? 1 : 2;
    mSoundFormat.samplesPerSecond = mSoundRate >= 8000 && mSoundRate <= 192000 ? mSoundRate : 44100;
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, mSoundFormat.channels);
    SwrContext* resample = nullptr;
    if (swr_alloc_set_opts2(&resample, &outLayout, AV_SAMPLE_FMT_S16, mSoundFormat.samplesPerSecond,
                            &codec->ch_layout, codec->sample_fmt, codec->sample_rate, 0,
                            nullptr) < 0 ||
        swr_init(resample) < 0) {
      swr_free(&resample);
      return;
    }
    mResample = resample;
  }

  void Resample(uint8_t** input, int inFrames) {
    const int outFrames = swr_get_out_samples(mResample, inFrames);
    if (outFrames <= 0) return;
    const size_t channels = static_cast<size_t>(mSoundFormat.channels);
    mPending.resize(static_cast<size_t>(outFrames) * channels);
    uint8_t* outPlane = reinterpret_cast<uint8_t*>(mPending.data());
    const int made =
        swr_convert(mResample, &outPlane, outFrames, const_cast<const uint8_t**>(input), inFrames);
    mPending.resize(made > 0 ? static_cast<size_t>(made) * channels : 0);
    mPendingRead = 0;
  }

  // The start time of the frame just decoded into mNext, from the container's start. Missing,
  // backward and far-jumping timestamps follow the previous frame at the stream's rate.
  void StampNext() {
    const int64_t ts = mNext->best_effort_timestamp;
    const AVRational base = mVideo.Stream()->time_base;
    int64_t us = -1;
    if (ts != AV_NOPTS_VALUE && base.num > 0 && base.den > 0) {
      us = av_rescale_q(ts, base, AV_TIME_BASE_Q) - mStartUs;
    }
    int64_t at = 0;
    if (!mStamped) {
      at = us >= 0 && us <= kLargestJumpUs ? us : 0;
    } else if (us <= mPreviousUs || us > mPreviousUs + kLargestJumpUs) {
      at = mPreviousUs + mFrameUs;
    } else {
      at = us;
    }
    int64_t length = mFrameUs;
    if (mNext->pkt_duration > 0 && base.num > 0 && base.den > 0) {
      const int64_t stated = av_rescale_q(mNext->pkt_duration, base, AV_TIME_BASE_Q);
      if (stated > 0 && stated <= kLargestJumpUs) length = stated;
    }
    mStamped = true;
    mPreviousUs = at;
    mNextUs = at;
    mLastEndUs = std::max(mLastEndUs, at + length);
  }

  void Draw(const AVFrame& frame, Surface& target, const Rect& rect) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (rect.left < 0 || rect.top < 0 || width <= 0 || height <= 0 || rect.right > target.Width() ||
        rect.bottom > target.Height()) {
      return;
    }
    if (!SideInRange(frame.width) || !SideInRange(frame.height) || !frame.data[0]) return;
    mScale = sws_getCachedContext(mScale, frame.width, frame.height,
                                  static_cast<AVPixelFormat>(frame.format), width, height,
                                  AV_PIX_FMT_RGB565LE, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!mScale) return;
    uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(target.Row(rect.top) + rect.left), nullptr,
                       nullptr, nullptr};
    const int dstStride[4] = {target.Pitch(), 0, 0, 0};
    sws_scale(mScale, frame.data, frame.linesize, 0, frame.height, dst, dstStride);
  }

  StreamReader mVideo;
  StreamReader mSound;
  SwsContext* mScale = nullptr;
  SwrContext* mResample = nullptr;
  int mWidth = 0;
  int mHeight = 0;
  int64_t mStartUs = 0;
  int64_t mFrameUs = kFallbackFrameUs;

  AVFrame* mShown = nullptr;  // the frame drawn last
  AVFrame* mNext = nullptr;   // decoded ahead, not yet due
  bool mHaveNext = false;
  bool mVideoEnded = false;
  bool mStamped = false;
  int64_t mNextUs = 0;
  int64_t mPreviousUs = 0;
  int64_t mLastEndUs = 0;

  MovieSoundFormat mSoundFormat;
  int mSoundChannels = 0;
  int mSoundSampleFormat = -1;
  int mSoundRate = 0;
  bool mSoundEnded = false;
  std::vector<int16_t> mPending;
  size_t mPendingRead = 0;
};

}  // namespace

std::unique_ptr<MovieStream> FfmpegMovieDecoder::Open(const std::string& hostPath,
                                                      MovieOpenError& error) {
  auto movie = std::make_unique<FfmpegMovie>();
  error = movie->Open(hostPath);
  if (error != MovieOpenError::kNone) return nullptr;
  return movie;
}

}  // namespace tsumugi::platform
