// The display: the window in its mode, the depth checks, and the shutdown release.
#include "host/display.h"

#include <cstdio>

#include "base/back_buffer.h"
#include "base/pixel_format.h"
#include "host/engine_lifecycle.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

DisplayOptions sOptions;
int sCursorVisible = -1;  // -1: not set yet

// "現在の画面は N ビットです…", with the number between these two pieces.
constexpr const char* kDepthMessageHead = u8"現在の画面は"_sj;
constexpr const char* kDepthMessageTail =
    u8"ビットです\nこのソフトは１６ビットカラーでお楽しみください\n\n安全の為終了します。"_sj;
constexpr const char* kDisplayFailureMessage =
    u8"ダイレクトドローの生成に失敗しました\n\n●このマシンにダイレクトＸ５が入っていないか\n  "_sj
    u8"ビデオボードが16ビットカラーに対応していない。\n  可能性があります。\n"_sj;

bool WindowAlive() { return !platform::Plat().window->Destroyed(); }

void ShowBox(const char* text) {
  platform::Plat().messageBoxes->Show(g.WindowTitle, text, platform::MessageButtons::kOk);
}

}  // namespace

void SetDisplayOptions(const DisplayOptions& options) { sOptions = options; }

void ResetDisplaySettings() {
  sOptions = DisplayOptions{};
  sCursorVisible = -1;
}

int CreateMainWindow() {
  platform::Window* window = platform::Plat().window;
  platform::WindowOptions options;
  options.fullscreen = g.WindowMode == 0;
  options.scale = sOptions.scale;
  sCursorVisible = -1;
  return window->Create(g.WindowTitle, options) ? 1 : 0;
}

int CreateDisplay() { return CreateBackBuffer() && ReadPixelFormat() ? 1 : 0; }

int CheckDesktopDepth() { return CheckDepth(BackBuffer().Masks().bitsPerPixel); }

int CheckDepth(int bitsPerPixel) {
  if (bitsPerPixel == 16) return 1;
  char text[256];
  std::snprintf(text, sizeof text, "%s %d%s", kDepthMessageHead, bitsPerPixel, kDepthMessageTail);
  ShowBox(text);
  return 0;
}

int DisplayFailure() {
  ShutdownRelease();
  ShowBox(kDisplayFailureMessage);
  if (WindowAlive()) platform::Plat().window->Destroy();
  return 0;
}

void ShowColorMap(const platform::Surface& colorMap) {
  if (WindowAlive()) PresentSurface(colorMap);
}

void ToPictureCoordinates(int clientX, int clientY, int clientWidth, int clientHeight, int& x,
                          int& y) {
  // The platform reports positions in a 640x480 client, so this is normally the identity.
  x = clientWidth > 0 ? clientX * kPictureWidth / clientWidth : clientX;
  y = clientHeight > 0 ? clientY * kPictureHeight / clientHeight : clientY;
}

void SetSystemCursorVisible(bool visible) {
  if (sCursorVisible == (visible ? 1 : 0) || !WindowAlive()) return;
  platform::Plat().window->SetCursorVisible(visible);
  sCursorVisible = visible ? 1 : 0;
}

void UpdateMouseInside() {
  if (g.Mouse_Cursol_1F != 1 || g.WindowMode != 1) return;
  // Outside clears the flag; inside leaves it as it is (the next window message sets it).
  if (WindowAlive() && !platform::Plat().window->MouseInsideWindow()) g.MouseInWindow = 0;
}

void ShutdownRelease() { ReleaseAll(); }

}  // namespace tsumugi
