// The drawn message box on SDL: the same modal loop over the game window's picture or in a box
// window of its own. The loop sleeps in SDL_WaitEvent and draws only when the box changed or
// its window needs it.
#include "platform/sdl/drawn_message_box.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_window.h"

namespace tsumugi::platform {

namespace {

// Where the box is shown.
class BoxHost {
 public:
  virtual ~BoxHost() = default;
  /// The SDL id of the window whose mouse events reach the box.
  virtual Uint32 WindowId() const = 0;
  /// The box's top-left corner in the window's logical coordinates.
  virtual int OriginX() const = 0;
  virtual int OriginY() const = 0;
  /// Draws the box and shows it.
  virtual void Show(const MessageBoxPanel& panel) = 0;
  /// Resizing, exposure and renderer resets; Show follows.
  virtual void DisplayEvent(const SDL_Event& event) = 0;
};

// Over the picture of the game window, centred; the picture comes back afterwards.
class OwnerHost : public BoxHost {
 public:
  OwnerHost(SdlWindow& owner, const MessageBoxPanel& panel) : mOwner(owner) {
    mX = std::max(0, (kPictureWidth - panel.Width()) / 2);
    mY = std::max(0, (kPictureHeight - panel.Height()) / 2);
  }
  ~OwnerHost() override { mOwner.ShowLastPresented(); }

  Uint32 WindowId() const override { return SDL_GetWindowID(mOwner.Handle()); }
  int OriginX() const override { return mX; }
  int OriginY() const override { return mY; }

  void Show(const MessageBoxPanel& panel) override {
    const Surface* last = mOwner.LastPresented();
    if (last != nullptr && last->Width() == kPictureWidth && last->Height() == kPictureHeight) {
      std::memcpy(mFrame.Pixels(), last->Pixels(),
                  static_cast<size_t>(kPictureWidth) * kPictureHeight * sizeof(uint16_t));
    } else {
      mFrame.FillAll(0);
    }
    panel.Draw(mFrame, mX, mY);
    mOwner.ShowOverlay(mFrame);
  }

  void DisplayEvent(const SDL_Event& event) override { mOwner.HandleDisplayEvent(event); }

 private:
  SdlWindow& mOwner;
  Surface mFrame{kPictureWidth, kPictureHeight};
  int mX = 0;
  int mY = 0;
};

// A window of the box's own size (at the scale the game window would open at), for the boxes
// of start-up, before the game window exists.
class OwnWindowHost : public BoxHost {
 public:
  ~OwnWindowHost() override {
    if (mTexture != nullptr) SDL_DestroyTexture(mTexture);
    if (mRenderer != nullptr) SDL_DestroyRenderer(mRenderer);
    if (mWindow != nullptr) SDL_DestroyWindow(mWindow);
    if (mVideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Open(std::string_view captionUtf8, const MessageBoxPanel& panel) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    mVideoStarted = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Closing the box answers it; it must not also leave a quit request for the game.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    const int scale = DesktopFitScale();
    const std::string caption(captionUtf8);
    mWindow = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               panel.Width() * scale, panel.Height() * scale, 0);
    if (mWindow == nullptr) return false;
    mRenderer = SDL_CreateRenderer(mWindow, -1, 0);
    if (mRenderer == nullptr) mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
    if (mRenderer == nullptr) return false;
    SDL_RenderSetLogicalSize(mRenderer, panel.Width(), panel.Height());
    mFrame = std::make_unique<Surface>(panel.Width(), panel.Height());
    // Keys are taken as presses; no input method is wanted in a box.
    SDL_StopTextInput();
    SDL_RaiseWindow(mWindow);
    return true;
  }

  Uint32 WindowId() const override { return SDL_GetWindowID(mWindow); }
  int OriginX() const override { return 0; }
  int OriginY() const override { return 0; }

  void Show(const MessageBoxPanel& panel) override {
    if (mTexture == nullptr) {
      mTexture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                   mFrame->Width(), mFrame->Height());
    }
    panel.Draw(*mFrame, 0, 0);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
    if (mTexture != nullptr && CopyFrameToTexture(mTexture, *mFrame)) {
      SDL_RenderCopy(mRenderer, mTexture, nullptr, nullptr);
    }
    SDL_RenderPresent(mRenderer);
  }

  void DisplayEvent(const SDL_Event& event) override {
    // The texture went with the device; Show makes a new one.
    if (event.type == SDL_RENDER_DEVICE_RESET) mTexture = nullptr;
  }

 private:
  bool mVideoStarted = false;
  SDL_Window* mWindow = nullptr;
  SDL_Renderer* mRenderer = nullptr;
  SDL_Texture* mTexture = nullptr;
  std::unique_ptr<Surface> mFrame;
};

std::optional<MessageAnswer> WaitForAnswer(MessageBoxPanel& panel, BoxHost& host) {
  host.Show(panel);
  const Uint32 id = host.WindowId();
  for (;;) {
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0) return std::nullopt;
    PanelInput input;
    switch (event.type) {
      case SDL_QUIT:
        // An interrupt or termination signal: the box closes, and the request stays queued
        // for the game window, whose quit path ends the run.
        SDL_PushEvent(&event);
        return panel.CloseAnswer();
      case SDL_WINDOWEVENT:
        if (event.window.windowID != id) break;
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return panel.CloseAnswer();
        host.DisplayEvent(event);
        input.redraw = true;
        break;
      case SDL_RENDER_DEVICE_RESET:
      case SDL_RENDER_TARGETS_RESET:
        host.DisplayEvent(event);
        input.redraw = true;
        break;
      case SDL_KEYDOWN:
        // Alt combinations belong to the window manager, as with a system box. A key held
        // down since the box before must not answer this one by its repeats.
        if ((event.key.keysym.mod & KMOD_ALT) != 0 || event.key.repeat != 0) break;
        input = panel.KeyDown(VirtualKeyFromSdl(event.key.keysym.sym));
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.windowID != id || event.button.button != SDL_BUTTON_LEFT) break;
        input = panel.MouseDown(event.button.x - host.OriginX(), event.button.y - host.OriginY());
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.windowID != id || event.button.button != SDL_BUTTON_LEFT) break;
        input = panel.MouseUp(event.button.x - host.OriginX(), event.button.y - host.OriginY());
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.windowID != id) break;
        input = panel.MouseMove(event.motion.x - host.OriginX(), event.motion.y - host.OriginY());
        break;
      default:
        break;
    }
    if (input.answer) return input.answer;
    if (input.redraw) host.Show(panel);
  }
}

}  // namespace

std::optional<MessageAnswer> RunDrawnMessageBox(MessageBoxPanel& panel,
                                                std::string_view captionUtf8, SdlWindow* owner) {
  if (owner != nullptr && owner->Handle() != nullptr && !owner->Destroyed()) {
    OwnerHost host(*owner, panel);
    return WaitForAnswer(panel, host);
  }
  OwnWindowHost host;
  if (!host.Open(captionUtf8, panel)) return std::nullopt;
  return WaitForAnswer(panel, host);
}

}  // namespace tsumugi::platform
