// Choosing the platform services of a run.
#include "app/platform_setup.h"

#include <cstdio>
#include <string>

#include "platform/edit_box.h"
#include "platform/ffmpeg/ffmpeg_movie.h"
#include "platform/freetype/freetype_text.h"
#include "platform/jpeg/libjpeg_decoder.h"
#include "platform/null/headless_message_boxes.h"
#include "platform/null/null_audio_out.h"
#include "platform/null/null_window.h"
#include "platform/null/virtual_clock.h"
#include "platform/paced_clock.h"
#include "platform/platform.h"
#include "platform/real_clock.h"
#include "platform/sdl/audio_system.h"
#include "platform/sdl/sdl_audio_out.h"
#include "platform/sdl/sdl_message_boxes.h"
#include "platform/sdl/sdl_window.h"

namespace tsumugi {

PlatformServices::~PlatformServices() {
  platform::Plat() = platform::Platform{};
  // The window may outlive the sound; its beep stops here.
  if (mSetBeeper) mSetBeeper(mWindow.get(), nullptr);
}

namespace {

// A lost device's replacement: the null output on the real clock.
std::unique_ptr<platform::AudioOutput> RealClockNullOutput(platform::AudioSystem& system) {
  return std::make_unique<platform::NullAudioOut>(system.Mixer(), platform::Plat().clock->Ticks(),
                                                  false);
}

}  // namespace

bool PlatformServices::InstallAudio(const Options& options, bool headless) {
  if (!options.audioLog.empty()) {
    mAudioLog = std::make_unique<platform::AudioLog>();
    std::string error;
    if (!mAudioLog->Open(options.audioLog, error)) {
      std::fprintf(stderr, "tsumugi: %s\n", error.c_str());
      return false;
    }
  }
  platform::AudioOptions audio;
  audio.waveOutDevices = options.waveOutDevices;
  audio.soundFont = options.soundFont;
  audio.log = mAudioLog.get();
  mAudio = std::make_unique<platform::AudioSystem>(audio);
  mAudio->SetFallbackOutput(&RealClockNullOutput);
  const uint32_t start = mClock->Ticks();
  if (headless || !options.audioCapture.empty()) {
    // Headless the mix follows the virtual clock and waits for its decoders, so that a capture
    // is the same in every run; a window run with a capture renders on the real clock.
    auto out = std::make_unique<platform::NullAudioOut>(mAudio->Mixer(), start, headless);
    if (!options.audioCapture.empty()) {
      std::string error;
      if (!out->Capture(options.audioCapture, error)) {
        std::fprintf(stderr, "tsumugi: %s\n", error.c_str());
        return false;
      }
    }
    mAudio->SetOutput(std::move(out));
  } else {
    std::string error;
    std::unique_ptr<platform::SdlAudioOut> device =
        platform::SdlAudioOut::Open(mAudio->Mixer(), error);
    if (device) {
      mAudio->SetOutput(std::move(device));
    } else {
      std::fprintf(stderr, "tsumugi: no audio device (%s); playing on without sound\n",
                   error.c_str());
      mAudio->SetOutput(RealClockNullOutput(*mAudio));
    }
  }
  mPacedClock = std::make_unique<platform::PacedClock>(
      *mClock, &platform::AudioSystem::AdvanceFunction, mAudio.get(), headless);
  return true;
}

std::unique_ptr<PlatformServices> PlatformServices::Install(const Options& options) {
  std::unique_ptr<PlatformServices> services(new PlatformServices());
  // The sweeper shows no window, like a headless run.
  const bool headless = options.headless || options.sweeper;
  if (headless) {
    services->mWindow = std::make_unique<platform::NullWindow>();
    services->mSetBeeper = [](platform::Window* w, platform::Beeper* b) {
      static_cast<platform::NullWindow*>(w)->SetBeeper(b);
    };
    services->mClock = std::make_unique<platform::VirtualClock>(options.tickMs);
    services->mBoxes = std::make_unique<platform::HeadlessMessageBoxes>(options.answerYes);
  } else {
    auto window = std::make_unique<platform::SdlWindow>();
    // Video starts now rather than with the window, so that a run without a display ends
    // before the start-up questions, which nobody could see either.
    std::string error;
    if (!window->StartVideo(error)) {
      std::fprintf(stderr, "tsumugi: %s\n", error.c_str());
      return nullptr;
    }
    if (!options.sweeper) services->mText = platform::CreateFreeTypeTextRenderer();
    if (options.scriptPath.empty()) {
      // Boxes shown once the window exists belong to it, as the display-failure box does.
      // Where the system cannot show a box, it is drawn with the player's own text.
      services->mBoxes =
          std::make_unique<platform::SdlMessageBoxes>(window.get(), services->mText.get());
    } else {
      // A scripted run has nobody to click a box away: they answer as headless ones do.
      services->mBoxes = std::make_unique<platform::HeadlessMessageBoxes>(options.answerYes);
    }
    services->mWindow = std::move(window);
    services->mSetBeeper = [](platform::Window* w, platform::Beeper* b) {
      static_cast<platform::SdlWindow*>(w)->SetBeeper(b);
    };
    services->mClock = std::make_unique<platform::RealClock>();
  }
  // The sweeper draws nothing.
  if (!options.sweeper && !services->mText) {
    services->mText = platform::CreateFreeTypeTextRenderer();
  }
  services->mJpeg = std::make_unique<platform::LibjpegDecoder>();
  services->mTextInput = std::make_unique<platform::EditBox>();
  services->mMovie = std::make_unique<platform::FfmpegMovieDecoder>();
  // A slot left empty (no text renderer for the sweeper, or no face at all) keeps its inert
  // service.

  // The sweeper makes no sound.
  if (!options.sweeper && !services->InstallAudio(options, headless)) return nullptr;

  platform::Platform& plat = platform::Plat();
  plat = platform::Platform{};
  plat.window = services->mWindow.get();
  plat.clock = services->mClock.get();
  if (services->mAudio) {
    plat.clock = services->mPacedClock.get();
    plat.mci = services->mAudio.get();
    plat.sound = services->mAudio.get();
    plat.waveOut = &services->mAudio->WaveOutService();
    services->mSetBeeper(services->mWindow.get(), services->mAudio.get());
  }
  plat.messageBoxes = services->mBoxes.get();
  if (services->mText) plat.text = services->mText.get();
  plat.jpeg = services->mJpeg.get();
  plat.textInput = services->mTextInput.get();
  plat.movie = services->mMovie.get();
  return services;
}

}  // namespace tsumugi
