// The SDL2 window: creation and scaling, presentation, event translation.
#include "platform/sdl/sdl_window.h"

#include <signal.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/sdl/sdl_keys.h"

namespace tsumugi::platform {

namespace {

// Room left for the title bar and borders when choosing the window's scale.
constexpr int kDecorationAllowance = 48;

uint64_t Now() { return SDL_GetPerformanceCounter(); }

uint64_t Milliseconds(uint64_t ms) { return SDL_GetPerformanceFrequency() * ms / 1000; }

// SDL turns SIGINT and SIGTERM into its quit event. A hang-up (the terminal the player was
// started from going away) ends the run the same way, as a close request that runs the quit
// path, instead of killing the program before its temporaries are gone.
volatile sig_atomic_t sHangupPending = 0;

void OnHangup(int) { sHangupPending = 1; }

// Installs the hang-up handler unless the signal is already handled or ignored (nohup); true
// when it was installed.
bool CatchHangup() {
  struct sigaction previous {};
  if (sigaction(SIGHUP, nullptr, &previous) != 0 || previous.sa_handler != SIG_DFL) return false;
  struct sigaction action {};
  action.sa_handler = &OnHangup;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  return sigaction(SIGHUP, &action, nullptr) == 0;
}

int ClampX(int x) { return std::clamp(x, 0, kPictureWidth - 1); }
int ClampY(int y) { return std::clamp(y, 0, kPictureHeight - 1); }

// SDL's drivers that show nothing: it falls back to them when no display can be reached.
bool ShowsNothing(const char* driver) {
  return driver != nullptr &&
         (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

}  // namespace

int DesktopFitScale() {
  SDL_Rect usable{0, 0, kPictureWidth, kPictureHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  return std::max(
      1, std::min(usable.w / kPictureWidth, (usable.h - kDecorationAllowance) / kPictureHeight));
}

bool CopyFrameToTexture(SDL_Texture* texture, const Surface& frame) {
  // The frame is expanded to 8 bits a channel here, exactly as screenshots expand it, rather
  // than handing the renderer a 5-6-5 texture: renderers round the expansion differently, and
  // the window must show the very pixels of the headless golden frames.
  static const std::vector<uint32_t> kExpand = [] {
    std::vector<uint32_t> table(65536);
    for (uint32_t p = 0; p < table.size(); ++p) {
      int r, g, b;
      Rgb565ToRgb(static_cast<uint16_t>(p), r, g, b);
      table[p] = (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
                 static_cast<uint32_t>(b);
    }
    return table;
  }();
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  for (int y = 0; y < frame.Height(); ++y) {
    const uint16_t* in = frame.Row(y);
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) +
                                            static_cast<ptrdiff_t>(y) * pitch);
    for (int x = 0; x < frame.Width(); ++x) out[x] = kExpand[in[x]];
  }
  SDL_UnlockTexture(texture);
  return true;
}

SdlWindow::~SdlWindow() {
  Release();
  if (mCatchesHangup) signal(SIGHUP, SIG_DFL);
  if (mVideoStarted) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last SDL user releases the library's own state too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
}

bool SdlWindow::StartVideo(std::string& error) {
  if (mVideoStarted) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  // The hint also reads SDL_VIDEODRIVER from the environment: a driver named there was chosen on
  // purpose (a test, a screen recorder) and is used whatever it is.
  const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (ShowsNothing(driver) && (requested == nullptr || *requested == '\0')) {
    error = std::string("no display: SDL found no X11 or Wayland display and chose its \"") +
            driver +
            "\" video driver, which shows nothing. Set DISPLAY or WAYLAND_DISPLAY, play "
            "without a window with --headless, or set SDL_VIDEODRIVER to use that driver "
            "anyway.";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  mVideoStarted = true;
  mCatchesHangup = CatchHangup();
  return true;
}

bool SdlWindow::Create(std::string_view titleSjis, const WindowOptions& options) {
  if (mWindow != nullptr) return true;
  // Hints that make the window behave like the original one: closing the window is a close
  // request for the engine to handle, not a quit; the click that activates the window counts.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
  std::string error;
  if (!StartVideo(error)) return false;

  mScale = options.scale > 0 ? options.scale : DesktopFitScale();
  mScale = std::clamp(mScale, 1, 16);
  mFullscreen = options.fullscreen;
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  int x = SDL_WINDOWPOS_CENTERED;
  int y = SDL_WINDOWPOS_CENTERED;
  int w = kPictureWidth * mScale;
  int h = kPictureHeight * mScale;
  if (mFullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Made at the desktop's place and size from the start: without a window manager, a window
    // that is only switched to full screen afterwards can keep its old place.
    SDL_Rect desktop{};
    if (SDL_GetDisplayBounds(0, &desktop) == 0) {
      x = desktop.x;
      y = desktop.y;
      w = desktop.w;
      h = desktop.h;
    }
  }
  const std::string title = SjisToUtf8(titleSjis);
  mWindow = SDL_CreateWindow(title.c_str(), x, y, w, h, flags);
  if (mWindow == nullptr) return false;
  SDL_SetWindowMinimumSize(mWindow, kPictureWidth / 2, kPictureHeight / 2);

  mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_PRESENTVSYNC);
  if (mRenderer == nullptr) mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
  if (mRenderer == nullptr) {
    Release();
    return false;
  }
  SDL_RendererInfo info{};
  mVsync = SDL_GetRendererInfo(mRenderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  SDL_RenderSetLogicalSize(mRenderer, kPictureWidth, kPictureHeight);
  UpdateScaling();
  // Text input is opened only by the text-input box.
  SDL_StopTextInput();
  SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
  SDL_RenderClear(mRenderer);
  SDL_RenderPresent(mRenderer);
  mDestroyed = false;
  mLastPresent = Now();
  return true;
}

void SdlWindow::UpdateScaling() {
  if (mRenderer == nullptr) return;
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(mRenderer, &w, &h);
  // Whole multiples keep every picture pixel the same size; below 1x that cannot be had, and
  // the picture is scaled down with letterboxing instead.
  SDL_RenderSetIntegerScale(mRenderer,
                            w >= kPictureWidth && h >= kPictureHeight ? SDL_TRUE : SDL_FALSE);
  PlaceTextInputRect();
}

void SdlWindow::Queue(WindowMessage msg) {
  std::lock_guard<std::mutex> lock(mQueueLock);
  mQueue.push_back(std::move(msg));
}

void SdlWindow::PostMessage(const WindowMessage& msg) { Queue(msg); }

bool SdlWindow::PollMessage(WindowMessage& msg) {
  while (true) {
    {
      std::lock_guard<std::mutex> lock(mQueueLock);
      if (!mQueue.empty()) {
        msg = std::move(mQueue.front());
        mQueue.pop_front();
        return true;
      }
    }
    if (!mVideoStarted) return false;
    if (sHangupPending != 0) {
      sHangupPending = 0;
      WindowMessage close;
      close.type = MessageType::kClose;
      Queue(close);
      continue;
    }
    SDL_Event event;
    if (SDL_PollEvent(&event) == 0) return false;
    Translate(event);
  }
}

void SdlWindow::Translate(const SDL_Event& event) {
  WindowMessage msg;
  switch (event.type) {
    case SDL_QUIT:
      msg.type = MessageType::kClose;
      Queue(msg);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          msg.type = MessageType::kClose;
          Queue(msg);
          break;
        case SDL_WINDOWEVENT_LEAVE:
          mMouseInside = false;
          msg.type = MessageType::kMouseLeave;
          Queue(msg);
          break;
        case SDL_WINDOWEVENT_ENTER:
          mMouseInside = true;
          break;
        default:
          HandleDisplayEvent(event);
          break;
      }
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
      if (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
        if (!event.key.repeat) ToggleFullscreen();
        break;
      }
      // Alt combinations and F10 are system keys on Windows: the window procedure never sees
      // them as key presses.
      if (alt || key == SDLK_LALT || key == SDLK_RALT || key == SDLK_F10) break;
      const int vk = VirtualKeyFromSdlPress(event.key.keysym);
      if (vk == 0) break;
      msg.type = MessageType::kKeyDown;
      msg.key = vk;
      Queue(msg);
      break;
    }
    case SDL_MOUSEMOTION:
      // The renderer has already mapped the position to picture coordinates; the letterbox
      // bands map outside and are clamped to the picture's edge.
      mMouseInside = true;
      msg.type = MessageType::kMouseMove;
      msg.x = ClampX(event.motion.x);
      msg.y = ClampY(event.motion.y);
      Queue(msg);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) break;
      msg.type = event.button.button == SDL_BUTTON_LEFT ? MessageType::kLButtonDown
                                                        : MessageType::kRButtonDown;
      msg.x = ClampX(event.button.x);
      msg.y = ClampY(event.button.y);
      Queue(msg);
      break;
    case SDL_TEXTINPUT:
      msg.type = MessageType::kTextInput;
      msg.text = event.text.text;
      Queue(msg);
      break;
    case SDL_TEXTEDITING:
      msg.type = MessageType::kTextEditing;
      msg.text = event.edit.text;
      msg.x = event.edit.start;
      msg.y = event.edit.length;
      Queue(msg);
      break;
    case SDL_RENDER_DEVICE_RESET:
    case SDL_RENDER_TARGETS_RESET:
      HandleDisplayEvent(event);
      break;
    default:
      break;
  }
}

void SdlWindow::HandleDisplayEvent(const SDL_Event& event) {
  if (event.type == SDL_RENDER_DEVICE_RESET) {
    // The texture went with the device: a new one is made and the last frame shown in it (a
    // message box over the picture draws itself again).
    mTexture = nullptr;
    mTextureWidth = mTextureHeight = 0;
    mTextureHoldsLast = false;
    ShowLastPresented();
    return;
  }
  if (event.type == SDL_RENDER_TARGETS_RESET) {
    Draw();
    return;
  }
  if (event.type != SDL_WINDOWEVENT) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      UpdateScaling();
      Draw();
      break;
    // Frames that did not change are not presented again, so whatever uncovers or brings back
    // the window must draw it.
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      Draw();
      break;
    default:
      break;
  }
}

void SdlWindow::Draw() {
  if (mRenderer == nullptr) return;
  ++mDraws;
  SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
  SDL_RenderClear(mRenderer);
  if (mTexture != nullptr) SDL_RenderCopy(mRenderer, mTexture, nullptr, nullptr);
  SDL_RenderPresent(mRenderer);
}

bool SdlWindow::Upload(const Surface& frame) {
  if (mRenderer == nullptr) return false;
  if (mTexture == nullptr || mTextureWidth != frame.Width() || mTextureHeight != frame.Height()) {
    if (mTexture != nullptr) SDL_DestroyTexture(mTexture);
    mTexture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 frame.Width(), frame.Height());
    mTextureWidth = mTexture != nullptr ? frame.Width() : 0;
    mTextureHeight = mTexture != nullptr ? frame.Height() : 0;
    if (mTexture == nullptr) return false;
  }
  if (!CopyFrameToTexture(mTexture, frame)) return false;
  ++mUploads;
  return true;
}

void SdlWindow::Present(const Surface& frame) {
  if (frame.Width() <= 0 || frame.Height() <= 0) return;
  const size_t bytes = static_cast<size_t>(frame.Width()) * frame.Height() * sizeof(uint16_t);
  const bool sameSize =
      mLast && mLast->Width() == frame.Width() && mLast->Height() == frame.Height();
  // A game that waits presents the same frame every tick. Uploading and rendering it again
  // would cost a good part of a core in the driver for nothing; the caller's idle paces the
  // loop instead.
  if (sameSize && mTextureHoldsLast && std::memcmp(mLast->Pixels(), frame.Pixels(), bytes) == 0) {
    return;
  }
  if (!sameSize) mLast = std::make_unique<Surface>(frame.Width(), frame.Height());
  std::memcpy(mLast->Pixels(), frame.Pixels(), bytes);
  mTextureHoldsLast = Upload(frame);
  if (!mTextureHoldsLast) return;
  const uint64_t before = Now();
  Draw();
  const uint64_t after = Now();
  // With vsync the present waits for the blank. Where it does not (no vsync, a hidden window,
  // a virtual display) the frames are paced to 60 Hz so the main loop does not spin.
  const uint64_t frameTime = SDL_GetPerformanceFrequency() / 60;
  if ((!mVsync || after - before < Milliseconds(2)) && after - mLastPresent < frameTime) {
    const uint64_t waitMs =
        (frameTime - (after - mLastPresent)) * 1000 / SDL_GetPerformanceFrequency();
    if (waitMs > 0) SDL_Delay(static_cast<Uint32>(waitMs));
  }
  mLastPresent = Now();
  mPresentedSinceIdle = true;
}

void SdlWindow::IdleUntilNextFrame() {
  // A tick that presented was paced by the present itself.
  if (mPresentedSinceIdle) {
    mPresentedSinceIdle = false;
    return;
  }
  if (!mVideoStarted) return;
  const uint64_t frameTime = SDL_GetPerformanceFrequency() / 60;
  const uint64_t now = Now();
  if (now - mLastPresent < frameTime) {
    const uint64_t waitMs =
        (frameTime - (now - mLastPresent)) * 1000 / SDL_GetPerformanceFrequency();
    // Wakes early for any event, so input is taken at once; the event stays queued.
    if (waitMs > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(waitMs));
  }
  mLastPresent = Now();
}

void SdlWindow::SetCursorVisible(bool visible) {
  if (mVideoStarted) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool SdlWindow::MouseInsideWindow() {
  if (mWindow == nullptr) return false;
  int gx = 0;
  int gy = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  SDL_GetWindowPosition(mWindow, &x, &y);
  SDL_GetWindowSize(mWindow, &w, &h);
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  SDL_GetWindowBordersSize(mWindow, &top, &left, &bottom, &right);
  return gx >= x - left && gx <= x + w + right && gy >= y - top && gy <= y + h + bottom;
}

void SdlWindow::SetTextInputActive(bool active) {
  if (!mVideoStarted) return;
  if (active) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void SdlWindow::SetTextInputRect(int x, int y, int w, int h) {
  mTextInputRect = SDL_Rect{x, y, w, h};
  mHasTextInputRect = true;
  PlaceTextInputRect();
}

void SdlWindow::PlaceTextInputRect() {
  if (mRenderer == nullptr || !mHasTextInputRect) return;
  const int x = mTextInputRect.x;
  const int y = mTextInputRect.y;
  const int w = mTextInputRect.w;
  const int h = mTextInputRect.h;
  SDL_Rect viewport{};
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  SDL_RenderGetViewport(mRenderer, &viewport);
  SDL_RenderGetScale(mRenderer, &scaleX, &scaleY);
  SDL_Rect rect;
  rect.x = static_cast<int>((static_cast<float>(viewport.x) + static_cast<float>(x)) * scaleX);
  rect.y = static_cast<int>((static_cast<float>(viewport.y) + static_cast<float>(y)) * scaleY);
  rect.w = static_cast<int>(static_cast<float>(w) * scaleX);
  rect.h = static_cast<int>(static_cast<float>(h) * scaleY);
  SDL_SetTextInputRect(&rect);
}

void SdlWindow::ToggleFullscreen() {
  if (mWindow == nullptr) return;
  const bool target = !mFullscreen;
  if (SDL_SetWindowFullscreen(mWindow, target ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    mFullscreen = target;
  }
  UpdateScaling();
  Draw();
}

void SdlWindow::ShowOverlay(const Surface& frame) {
  mTextureHoldsLast = false;
  if (Upload(frame)) Draw();
}

void SdlWindow::ShowLastPresented() {
  if (mRenderer == nullptr) return;
  if (mLast) {
    mTextureHoldsLast = Upload(*mLast);
  } else if (mTexture != nullptr) {
    // Nothing was presented yet: the window is black, as it was made.
    SDL_DestroyTexture(mTexture);
    mTexture = nullptr;
    mTextureWidth = mTextureHeight = 0;
  }
  Draw();
}

void SdlWindow::Release() {
  if (mTexture != nullptr) SDL_DestroyTexture(mTexture);
  if (mRenderer != nullptr) SDL_DestroyRenderer(mRenderer);
  if (mWindow != nullptr) SDL_DestroyWindow(mWindow);
  mTexture = nullptr;
  mRenderer = nullptr;
  mWindow = nullptr;
  mTextureWidth = mTextureHeight = 0;
  mTextureHoldsLast = false;
}

void SdlWindow::Destroy() {
  if (mDestroyed) return;
  if (mVideoStarted) SDL_StopTextInput();
  Release();
  mDestroyed = true;
  WindowMessage msg;
  msg.type = MessageType::kDestroy;
  Queue(msg);
}

}  // namespace tsumugi::platform
