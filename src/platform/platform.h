// The set of platform services the engine runs on, chosen once at start (SDL window or
// headless, the JPEG and movie decoders) and reached through Plat().
#pragma once

#include "platform/clock.h"
#include "platform/jpeg_decoder.h"
#include "platform/mci.h"
#include "platform/message_box.h"
#include "platform/movie.h"
#include "platform/sound_call.h"
#include "platform/text.h"
#include "platform/text_input_box.h"
#include "platform/wave_out.h"
#include "platform/window.h"

namespace tsumugi::platform {

/// The shared inert services (platform/inert_services.h), one instance each.
Window& InertWindowService();
TextRenderer& InertTextService();
Clock& InertClockService();
MessageBoxes& InertMessageBoxService();
Mci& InertMciService();
SoundCall& InertSoundCallService();
WaveOut& InertWaveOutService();
JpegDecoder& InertJpegService();
TextInputBox& InertTextInputService();
MovieDecoder& InertMovieService();

/// The services in use. Every pointer always points at a working service: a fresh set (and
/// Platform{}) holds the inert services of platform/inert_services.h, which do nothing, so the
/// engine never tests for a missing one. Users replace a service; they never store nullptr.
struct Platform {
  Window* window = &InertWindowService();
  TextRenderer* text = &InertTextService();
  Clock* clock = &InertClockService();
  MessageBoxes* messageBoxes = &InertMessageBoxService();
  Mci* mci = &InertMciService();
  SoundCall* sound = &InertSoundCallService();
  WaveOut* waveOut = &InertWaveOutService();
  JpegDecoder* jpeg = &InertJpegService();
  TextInputBox* textInput = &InertTextInputService();
  MovieDecoder* movie = &InertMovieService();
};

/// The services in use (set by the entry point or a test).
Platform& Plat();

}  // namespace tsumugi::platform
