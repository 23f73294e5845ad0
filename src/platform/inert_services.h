// Services that do nothing, for every slot of the platform set that no device fills: no window
// (never created, counts as destroyed), a clock standing at 0, message boxes that answer OK or
// yes unseen, text that draws nothing, multimedia devices that cannot be opened (no MCI
// device, no sound, no wave-out device), a JPEG decoder that decodes nothing, a text input box
// that never opens and a movie decoder that opens nothing. They keep no state, so one instance
// serves all.
#pragma once

#include <memory>
#include <string>
#include <string_view>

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

/// A window that cannot be created: it has no messages and shows nothing.
class InertWindow : public Window {
 public:
  bool Create(std::string_view, const WindowOptions&) override { return false; }
  bool PollMessage(WindowMessage&) override { return false; }
  void PostMessage(const WindowMessage&) override {}
  void Present(const Surface&) override {}
  void SetCursorVisible(bool) override {}
  bool MouseInsideWindow() override { return true; }
  void Destroy() override {}
  /// A window that never existed counts as gone, so nothing is drawn into it or destroyed.
  bool Destroyed() const override { return true; }
  void Beep() override {}
  const Surface* LastPresented() const override { return nullptr; }
};

/// A clock that stands still at 0 and never sleeps.
class InertClock : public Clock {
 public:
  uint32_t Ticks() override { return 0; }
  void Sleep(uint32_t) override {}
  uint32_t Seconds() override { return 0; }
};

/// Message boxes nobody sees: OK boxes answer kOk, yes/no boxes kYes.
class InertMessageBoxes : public MessageBoxes {
 public:
  MessageAnswer Show(std::string_view, std::string_view, MessageButtons buttons) override {
    return buttons == MessageButtons::kYesNo ? MessageAnswer::kYes : MessageAnswer::kOk;
  }
};

/// Text that draws nothing and measures nothing; no font can be made or added.
class InertTextRenderer : public TextRenderer {
 public:
  std::unique_ptr<Font> CreateFont(const FontRequest&) override { return nullptr; }
  const Font* DefaultFont() override { return nullptr; }
  void TextOut(Surface&, int, int, std::string_view, const Font*, const TextStyle&) override {}
  TextSize TextExtent(std::string_view, const Font*) override { return {}; }
  bool AddFontFile(const std::string&) override { return false; }
  void RemoveAddedFonts() override {}
};

/// A JPEG decoder without a library: every decode fails before the header.
class InertJpegDecoder : public JpegDecoder {
 public:
  JpegOutcome Decode(const uint8_t*, size_t, JpegRowSink&) override {
    JpegOutcome outcome;
    outcome.message = "no JPEG decoder";
    return outcome;
  }
};

/// No MCI device: every command fails as with no sound hardware, status queries answer empty.
class InertMci : public Mci {
 public:
  uint32_t SendString(std::string_view, std::string& reply) override {
    reply.clear();
    return kMciErrNoDriver;
  }
  std::string ErrorText(uint32_t) override { return "no multimedia device"; }
};

/// No sound: nothing plays; stopping succeeds.
class InertSoundCall : public SoundCall {
 public:
  bool PlaySound(std::string_view fileSjis, unsigned) override { return fileSjis.empty(); }
};

/// No wave-out device.
class InertWaveOut : public WaveOut {
 public:
  int DeviceCount() override { return 0; }
  std::unique_ptr<WaveOutDevice> Open(const WaveFormat&, WaveOutCallback, void*,
                                      WaveOutResult* result) override {
    if (result) *result = WaveOutResult::kNoDevice;
    return nullptr;
  }
};

/// A text input box that never opens: it takes no message and is never entered.
class InertTextInputBox : public TextInputBox {
 public:
  void Open(int) override {}
  void Close() override {}
  bool IsOpen() const override { return false; }
  bool TakeMessage(const WindowMessage&) override { return false; }
  bool TakeEntered(std::string&) override { return false; }
  void DrawOver(Surface&) override {}
};

/// No movie decoder: every file counts as unreadable.
class InertMovieDecoder : public MovieDecoder {
 public:
  std::unique_ptr<MovieStream> Open(const std::string&, MovieOpenError& error) override {
    error = MovieOpenError::kUnreadable;
    return nullptr;
  }
};

}  // namespace tsumugi::platform
