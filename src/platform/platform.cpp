// The process-wide platform service set.
#include "platform/platform.h"

#include "platform/inert_services.h"

namespace tsumugi::platform {

// Every service is a function-local static, built on the first call, so no start-up order between
// source files matters. The first Plat() call builds the Platform, whose member defaults call the
// inert accessors below; those instances are complete before it is and so outlive it at exit.
Platform& Plat() {
  static Platform platform;
  return platform;
}

Window& InertWindowService() {
  static InertWindow window;
  return window;
}

TextRenderer& InertTextService() {
  static InertTextRenderer text;
  return text;
}

Clock& InertClockService() {
  static InertClock clock;
  return clock;
}

MessageBoxes& InertMessageBoxService() {
  static InertMessageBoxes boxes;
  return boxes;
}

JpegDecoder& InertJpegService() {
  static InertJpegDecoder decoder;
  return decoder;
}

MovieDecoder& InertMovieService() {
  static InertMovieDecoder decoder;
  return decoder;
}

Mci& InertMciService() {
  static InertMci mci;
  return mci;
}

SoundCall& InertSoundCallService() {
  static InertSoundCall sound;
  return sound;
}

WaveOut& InertWaveOutService() {
  static InertWaveOut waveOut;
  return waveOut;
}

// Later Platform{} sets point at this same instance.
TextInputBox& InertTextInputService() {
  static InertTextInputBox box;
  return box;
}

}  // namespace tsumugi::platform
