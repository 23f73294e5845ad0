// The real window over SDL2: a resizable window showing the 640x480 frame through a streaming
// texture of 8 bits a channel (logical size 640x480, integer scaling when it fits, letterboxing
// otherwise, nearest-neighbour), vsync-paced presentation, SDL events turned into messages.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "platform/audio_out.h"
#include "platform/window.h"

namespace tsumugi::platform {

/// The picture size the window shows.
inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 480;

/// The largest integer scale of the picture that fits the desktop (with room for the title bar
/// and borders), at least 1. Video must be started.
int DesktopFitScale();

/// Copies a frame into a streaming texture of its size with 8 bits a channel
/// (SDL_PIXELFORMAT_RGB888), expanded exactly as screenshots expand it. False when the texture
/// cannot be locked.
bool CopyFrameToTexture(SDL_Texture* texture, const Surface& frame);

/// The window of a run with a screen. SDL video starts only when Create is called, so a
/// headless run never touches SDL. PostMessage may be called from any thread; everything else
/// belongs to the main thread.
class SdlWindow : public Window {
 public:
  SdlWindow() = default;
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// Starts SDL video (Create does it too). False, with the reason in error, when SDL cannot
  /// start or when it has fallen back to its offscreen or dummy driver without SDL_VIDEODRIVER
  /// asking for it: then there is no display, and a window would run unseen.
  bool StartVideo(std::string& error);
  /// Opens the window: full screen on the desktop's mode, or windowed at options.scale (0: the
  /// largest integer scale that fits the desktop). False when SDL or the renderer fails.
  bool Create(std::string_view titleSjis, const WindowOptions& options) override;
  /// Queued messages first, then SDL events translated (events without a message are handled
  /// here: Alt+Enter, exposure, resizing). SIGINT, SIGTERM and SIGHUP arrive as close requests.
  bool PollMessage(WindowMessage& msg) override;
  void PostMessage(const WindowMessage& msg) override;
  /// Uploads the frame and shows it, waiting for the vertical blank (or pacing to 60 Hz where
  /// the renderer does not wait). A frame equal to the one on screen is not shown again: the
  /// window keeps it, and exposure, resizing and mode changes redraw it by themselves.
  void Present(const Surface& frame) override;
  void IdleUntilNextFrame() override;
  void SetCursorVisible(bool visible) override;
  /// True when the pointer is within the window's outer rectangle (edges included).
  bool MouseInsideWindow() override;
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
  void SetTextInputActive(bool active) override;
  /// Places the input method's candidate list by the rectangle (picture coordinates mapped
  /// through the renderer's scale and letterbox).
  void SetTextInputRect(int x, int y, int w, int h) override;

  /// Switches between windowed and desktop full screen (what Alt+Enter does).
  void ToggleFullscreen();
  bool Fullscreen() const { return mFullscreen; }
  /// The SDL window (nullptr before Create and after Destroy), for owned message boxes.
  SDL_Window* Handle() const { return mWindow; }
  /// The scale the window opened at.
  int Scale() const { return mScale; }

  /// Shows a frame over the picture (a message box drawn by the player) without making it the
  /// last presented frame; the next Present shows its frame whether or not it changed.
  void ShowOverlay(const Surface& frame);
  /// Shows the last presented frame again (black before the first), as after an overlay.
  void ShowLastPresented();
  /// Handles an event that concerns only the display (resizing, exposure, renderer resets) as
  /// PollMessage would; the picture, or the overlay, is drawn again.
  void HandleDisplayEvent(const SDL_Event& event);
  /// How often a frame was uploaded and how often the window was drawn (for tests).
  int Uploads() const { return mUploads; }
  int Draws() const { return mDraws; }

 private:
  void Translate(const SDL_Event& event);
  void Queue(WindowMessage msg);
  void UpdateScaling();
  // Hands the text input rectangle, mapped to window coordinates, to the input method.
  void PlaceTextInputRect();
  void Draw();
  bool Upload(const Surface& frame);
  void Release();

  SDL_Window* mWindow = nullptr;
  SDL_Renderer* mRenderer = nullptr;
  SDL_Texture* mTexture = nullptr;
  int mTextureWidth = 0;
  int mTextureHeight = 0;
  bool mVideoStarted = false;
  bool mCatchesHangup = false;  // SIGHUP becomes a close request (see CatchHangup)
  bool mDestroyed = false;
  bool mFullscreen = false;
  bool mVsync = false;
  bool mMouseInside = true;
  int mScale = 1;
  int mBeeps = 0;
  Beeper* mBeeper = nullptr;
  int mUploads = 0;
  int mDraws = 0;
  // The texture holds the last presented frame (not an overlay, not lost with its device).
  bool mTextureHoldsLast = false;
  uint64_t mLastPresent = 0;
  bool mPresentedSinceIdle = false;
  std::unique_ptr<Surface> mLast;
  // The text input rectangle in picture coordinates, placed again when the scaling changes.
  SDL_Rect mTextInputRect{};
  bool mHasTextInputRect = false;
  std::mutex mQueueLock;
  std::deque<WindowMessage> mQueue;
};

}  // namespace tsumugi::platform
