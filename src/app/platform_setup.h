// Choosing the platform services of a run: the SDL window, message boxes and real clock, or
// headless the null window, the virtual clock and message boxes on stderr; the FreeType text
// renderer and the libjpeg decoder in both; the sound services on the SDL audio device, or
// headless (and whenever there is no device, or a capture is asked for) on the null output that
// follows the clock.
#pragma once

#include <memory>

#include "app/options.h"
#include "platform/audio_log.h"
#include "platform/clock.h"
#include "platform/jpeg_decoder.h"
#include "platform/message_box.h"
#include "platform/movie.h"
#include "platform/text.h"
#include "platform/text_input_box.h"
#include "platform/window.h"

namespace tsumugi::platform {
class AudioSystem;
class PacedClock;
class Beeper;
}  // namespace tsumugi::platform

namespace tsumugi {

/// The services of one run; installs them into Plat() and removes them when destroyed.
class PlatformServices {
 public:
  ~PlatformServices();

  /// Makes and installs the services for the options: headless (and the sweeper) without a
  /// window, otherwise the SDL window, whose video starts here. nullptr, with the reason on
  /// stderr, when a window run has no display to show its window on, or the audio log or
  /// capture cannot be written.
  static std::unique_ptr<PlatformServices> Install(const Options& options);

 private:
  PlatformServices() = default;
  bool InstallAudio(const Options& options, bool headless);

  std::unique_ptr<platform::Window> mWindow;
  std::unique_ptr<platform::Clock> mClock;
  std::unique_ptr<platform::MessageBoxes> mBoxes;
  std::unique_ptr<platform::TextRenderer> mText;
  std::unique_ptr<platform::JpegDecoder> mJpeg;
  std::unique_ptr<platform::TextInputBox> mTextInput;
  std::unique_ptr<platform::MovieDecoder> mMovie;
  std::unique_ptr<platform::AudioLog> mAudioLog;
  std::unique_ptr<platform::AudioSystem> mAudio;
  std::unique_ptr<platform::PacedClock> mPacedClock;
  void (*mSetBeeper)(platform::Window*, platform::Beeper*) = nullptr;
};

}  // namespace tsumugi
