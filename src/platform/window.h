// The one window and its input: window messages as the engine's window procedure takes them
// (Windows virtual-key codes, picture coordinates), presentation of the back buffer, the
// cursor. Real: SDL2 (platform/sdl/); headless: a message queue fed by the script driver.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/surface.h"

namespace tsumugi::platform {

/// Virtual-key codes the window procedure and the text input box distinguish (values as on
/// Windows).
enum VirtualKey : int {
  kVkBack = 0x08,
  kVkReturn = 0x0D,
  kVkShift = 0x10,
  kVkControl = 0x11,
  kVkEscape = 0x1B,
  kVkSpace = 0x20,
  kVkEnd = 0x23,
  kVkHome = 0x24,
  kVkLeft = 0x25,
  kVkUp = 0x26,
  kVkRight = 0x27,
  kVkDown = 0x28,
  kVkDelete = 0x2E,
  kVkF1 = 0x70,
};

enum class MessageType {
  kKeyDown,      ///< key: virtual-key code
  kMouseMove,    ///< x, y in picture coordinates 0..639, 0..479
  kLButtonDown,  ///< x, y
  kRButtonDown,  ///< x, y
  kMouseLeave,   ///< the mouse left the client area (or capture was lost)
  kClose,        ///< the window's close request
  kDestroy,      ///< the window was destroyed
  kQuit,         ///< the quit message: leave the main loop with code
  kPrivate800A,  ///< a short-sound player's buffer finished (param: opaque pointer)
  kTextInput,    ///< committed text for the text-input box (text, UTF-8)
  kTextEditing,  ///< the input method's text being composed (text, UTF-8; x: cursor, y: length)
};

/// One window message.
struct WindowMessage {
  MessageType type = MessageType::kKeyDown;
  int key = 0;
  int x = 0;
  int y = 0;
  int code = 0;
  void* param = nullptr;
  std::string text;
};

/// How the window is shown.
struct WindowOptions {
  bool fullscreen = false;
  int scale = 0;  ///< 0: the largest integer scale that fits the desktop
};

/// The window service.
class Window {
 public:
  virtual ~Window() = default;
  /// Creates the window with its caption (Shift-JIS). False on failure.
  virtual bool Create(std::string_view titleSjis, const WindowOptions& options) = 0;
  /// Takes the next pending message without waiting. False when none is pending.
  virtual bool PollMessage(WindowMessage& msg) = 0;
  /// Queues a message (the quit message after destroy, private messages).
  virtual void PostMessage(const WindowMessage& msg) = 0;
  /// Shows a 640x480 frame (the back buffer or the colour map).
  virtual void Present(const Surface& frame) = 0;
  /// Shows or hides the system cursor over the window.
  virtual void SetCursorVisible(bool visible) = 0;
  /// True when the mouse pointer is over the window (edges count as inside).
  virtual bool MouseInsideWindow() = 0;
  /// Destroys the window; posts kDestroy, whose handling posts the quit message.
  virtual void Destroy() = 0;
  /// True once the window has been destroyed.
  virtual bool Destroyed() const = 0;
  /// The system's default beep.
  virtual void Beep() = 0;
  /// The last frame presented (for screenshots), or nullptr before the first.
  virtual const Surface* LastPresented() const = 0;
  /// Starts or stops text input (kTextInput / kTextEditing messages, the input method).
  virtual void SetTextInputActive(bool active) {}
  /// Where text is being typed, in picture coordinates: the input method places its candidate
  /// list next to this rectangle.
  virtual void SetTextInputRect(int x, int y, int w, int h) {}
  /// Called by the main loop after a tick that only waited: blocks until a message arrives or
  /// the next frame is due (a frame time after the last present or idle), so that a waiting
  /// game does not spin a processor core. Headless there is nothing to wait for.
  virtual void IdleUntilNextFrame() {}
};

}  // namespace tsumugi::platform
