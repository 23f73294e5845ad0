// The headless window: a message queue fed by PostMessage (the script driver, the engine), a
// stored copy of the last presented frame, and no screen at all.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "platform/audio_out.h"
#include "platform/window.h"

namespace tsumugi::platform {

/// A window without a screen. PostMessage may be called from any thread.
class NullWindow : public Window {
 public:
  /// Records the caption; always succeeds.
  bool Create(std::string_view titleSjis, const WindowOptions& options) override;
  /// Takes the oldest queued message.
  bool PollMessage(WindowMessage& msg) override;
  /// Appends a message to the queue.
  void PostMessage(const WindowMessage& msg) override;
  /// Copies the frame into the last presented frame.
  void Present(const Surface& frame) override;
  /// Records the request; there is no cursor.
  void SetCursorVisible(bool visible) override { mCursorVisible = visible; }
  /// The pointer counts as inside unless a test says otherwise.
  bool MouseInsideWindow() override { return mMouseInside; }
  /// Marks the window destroyed and queues kDestroy (once).
  void Destroy() override;
  bool Destroyed() const override { return mDestroyed; }
  /// Counts the beep and sounds it through the beeper, when one is set.
  void Beep() override {
    ++mBeeps;
    if (mBeeper) mBeeper->Beep();
  }
  /// Where the beep sounds (the mix of the run), or nullptr.
  void SetBeeper(Beeper* beeper) { mBeeper = beeper; }
  const Surface* LastPresented() const override { return mLast.get(); }

  /// The caption given to Create (Shift-JIS).
  const std::string& Title() const { return mTitle; }
  /// How many frames and beeps there have been.
  int PresentCount() const { return mPresents; }
  int BeepCount() const { return mBeeps; }
  /// The last cursor visibility asked for.
  bool CursorVisible() const { return mCursorVisible; }
  /// Sets what MouseInsideWindow answers.
  void SetMouseInside(bool inside) { mMouseInside = inside; }
  /// Number of queued messages.
  size_t PendingCount() const;

 private:
  mutable std::mutex mQueueLock;
  std::deque<WindowMessage> mQueue;
  std::unique_ptr<Surface> mLast;
  std::string mTitle;
  int mPresents = 0;
  int mBeeps = 0;
  Beeper* mBeeper = nullptr;
  bool mCursorVisible = true;
  bool mMouseInside = true;
  bool mDestroyed = false;
};

}  // namespace tsumugi::platform
