// FFmpeg audio decoding into the mix format.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>

#include "platform/ffmpeg/ffmpeg_audio_file.h"

namespace tsumugi::platform {

namespace {

// Decodes the best audio stream of a file into interleaved stereo floats at the mix rate. Open
// must succeed before Produce is called. Produce copies out of mPending and has Decode refill it
// whenever it runs dry; Decode takes frames from the codec, feeds it packets when it asks for
// more, and converts each frame with Resample. DecodeFfmpegAudioFile runs the same stream to its
// end into one vector.
class FfmpegAudio : public PcmProducer {
 public:
  ~FfmpegAudio() override {
    // Open can give up at any step, so each handle is tested and only what was made is freed.
    if (mPacket) av_packet_free(&mPacket);
    if (mFrame) av_frame_free(&mFrame);
    if (mResample) swr_free(&mResample);
    if (mCodec) avcodec_free_context(&mCodec);
    if (mFormat) avformat_close_input(&mFormat);
  }

  bool Open(const std::string& path) {
    av_log_set_level(AV_LOG_QUIET);
    if (avformat_open_input(&mFormat, path.c_str(), nullptr, nullptr) != 0) return false;
    if (avformat_find_stream_info(mFormat, nullptr) < 0) return false;
    const AVCodec* decoder = nullptr;
    mStream = av_find_best_stream(mFormat, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (mStream < 0 || !decoder) return false;
    mCodec = avcodec_alloc_context3(decoder);
    if (!mCodec || avcodec_parameters_to_context(mCodec, mFormat->streams[mStream]->codecpar) < 0 ||
        avcodec_open2(mCodec, decoder, nullptr) < 0) {
      return false;
    }
    if (mCodec->sample_rate <= 0 || mCodec->ch_layout.nb_channels <= 0) return false;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    // A stream may give only a channel count. The resampler needs to know which channel is which,
    // so the default layout for that count is filled in before it is set up.
    if (mCodec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
      av_channel_layout_default(&mCodec->ch_layout, mCodec->ch_layout.nb_channels);
    }
    if (swr_alloc_set_opts2(&mResample, &stereo, AV_SAMPLE_FMT_FLT, kMixRate, &mCodec->ch_layout,
                            mCodec->sample_fmt, mCodec->sample_rate, 0, nullptr) < 0 ||
        swr_init(mResample) < 0) {
      return false;
    }
    mPacket = av_packet_alloc();
    mFrame = av_frame_alloc();
    return mPacket && mFrame;
  }

  PcmShape Shape() const override { return {kMixChannels, kMixRate}; }

  size_t Produce(float* out, size_t frames) override {
    size_t done = 0;
    while (done < frames) {
      if (mPendingPos < mPending.size()) {
        // mPending counts floats, so its rest is divided by the channels to get frames. With 1024
        // frames wanted and 1200 floats pending, 600 frames are copied, and the other 424 come
        // from later decodes.
        const size_t n = std::min(frames - done, (mPending.size() - mPendingPos) / kMixChannels);
        std::memcpy(out + done * kMixChannels, mPending.data() + mPendingPos,
                    n * kMixChannels * sizeof(float));
        mPendingPos += n * kMixChannels;
        done += n;
        continue;
      }
      // A count below frames therefore means that the stream is over.
      if (!Decode()) break;
    }
    return done;
  }

 private:
  // Decodes the next frame (or drains the resampler at the end) into mPending.
  bool Decode() {
    mPending.clear();
    mPendingPos = 0;
    while (!mFlushed) {
      // Frames are fetched before a packet is sent, since one packet may yield several. A packet
      // goes in only after EAGAIN, when the decoder has room for it.
      const int got = avcodec_receive_frame(mCodec, mFrame);
      if (got == 0) {
        Resample(mFrame->extended_data, mFrame->nb_samples);
        av_frame_unref(mFrame);
        // The resampler may hold back a short frame entirely; an empty result is not the end, so
        // the loop goes on.
        if (!mPending.empty()) return true;
        continue;
      }
      if (got == AVERROR_EOF) {
        mFlushed = true;
        break;
      }
      if (got != AVERROR(EAGAIN)) {
        mFlushed = true;  // a broken stream ends where it breaks
        break;
      }
      if (mInputEnded) {
        // The decoder has taken the end; nothing more will come.
        mFlushed = true;
        break;
      }
      const int read = av_read_frame(mFormat, mPacket);
      if (read < 0) {
        mInputEnded = true;
        // A null packet tells the decoder to drain: the frames it still holds come out first, then
        // AVERROR_EOF. A read error takes this same path as the end of the file.
        avcodec_send_packet(mCodec, nullptr);
        continue;
      }
      if (mPacket->stream_index == mStream) avcodec_send_packet(mCodec, mPacket);
      // Each packet read holds a reference that must be dropped, also when it belongs to another
      // stream.
      av_packet_unref(mPacket);
    }
    // The resampler's tail.
    if (!mDrained) {
      // Set first so that the tail is fetched once; every later call returns false, and Produce
      // keeps returning 0.
      mDrained = true;
      Resample(nullptr, 0);
      return !mPending.empty();
    }
    return false;
  }

  void Resample(uint8_t** input, int inFrames) {
    // This is an upper bound that includes samples buffered inside the resampler. The buffer is
    // sized for it and then cut to what was made: room for 1200 frames with 1115 made leaves 2230
    // floats.
    const int outFrames = swr_get_out_samples(mResample, inFrames);
    if (outFrames <= 0) return;
    mPending.resize(static_cast<size_t>(outFrames) * kMixChannels);
    uint8_t* outPlane = reinterpret_cast<uint8_t*>(mPending.data());
    const int made =
        swr_convert(mResample, &outPlane, outFrames, const_cast<const uint8_t**>(input), inFrames);
    mPending.resize(made > 0 ? static_cast<size_t>(made) * kMixChannels : 0);
  }

  AVFormatContext* mFormat = nullptr;
  AVCodecContext* mCodec = nullptr;
  SwrContext* mResample = nullptr;
  AVPacket* mPacket = nullptr;
  AVFrame* mFrame = nullptr;
  int mStream = -1;
  bool mInputEnded = false;
  bool mFlushed = false;
  bool mDrained = false;
  std::vector<float> mPending;
  // An index in floats, not frames; it moves in steps of kMixChannels.
  size_t mPendingPos = 0;
};

}  // namespace

std::unique_ptr<PcmProducer> OpenFfmpegAudio(const std::string& hostPath) {
  auto audio = std::make_unique<FfmpegAudio>();
  if (!audio->Open(hostPath)) return nullptr;
  return audio;
}

bool DecodeFfmpegAudioFile(const std::string& hostPath, std::vector<float>& mix, size_t maxFrames) {
  mix.clear();
  std::unique_ptr<PcmProducer> audio = OpenFfmpegAudio(hostPath);
  if (!audio) return false;
  std::vector<float> chunk(4096 * kMixChannels);
  for (;;) {
    const size_t n = audio->Produce(chunk.data(), 4096);
    if (n == 0) break;
    // Going over the limit is a failure, not a cut: with maxFrames 10000 the third full chunk
    // would make 12288, so the result is false and mix is left with the first 8192 frames.
    if (mix.size() / kMixChannels + n > maxFrames) return false;
    mix.insert(mix.end(), chunk.begin(), chunk.begin() + static_cast<long>(n * kMixChannels));
  }
  // A file that opens but yields no sound also counts as a failure.
  return !mix.empty();
}

}  // namespace tsumugi::platform
