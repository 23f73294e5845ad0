// The notice box, drawn straight onto the back buffer over the composed frame.
#include "text/notice.h"

#include <algorithm>

#include "base/back_buffer.h"
#include "base/frame_hooks.h"
#include "base/pixels.h"
#include "platform/platform.h"

namespace tsumugi {

namespace {

NoticeObserver sNoticeObserver = nullptr;

}  // namespace

void SetNoticeObserver(NoticeObserver observer) { sNoticeObserver = observer; }

void ShowNotice(int width, const char* text1, const char* text2, const char* text3,
                const char* text4) {
  if (sNoticeObserver != nullptr) sNoticeObserver(text1, text2, text3, text4);
  ComposeFrameFromBelow(0);
  // A width beyond the screen either way only moves the box off it; the arithmetic below must
  // not overflow for any value.
  const int w = std::clamp(width, -4096, 4096);
  const int h = text4 != nullptr ? 100 : 80;
  const int x = (640 - w) / 2;
  const int y = (480 - h) / 2;
  platform::Surface& back = BackBuffer();
  FillRect(back, x, y, w, h, 0, 255, 0);
  FillRect(back, x + 4, y + 4, w - 8, h - 8, 255, 255, 255);
  // The back buffer's own device context: the system font, black on opaque white.
  platform::TextRenderer* renderer = platform::Plat().text;
  const platform::Font* font = renderer->DefaultFont();
  const platform::TextStyle style;
  const char* texts[] = {text1, text2, text3, text4};
  for (int i = 0; i < 4; ++i) {
    if (texts[i] == nullptr) continue;
    renderer->TextOut(back, x + 10, y + 10 + 20 * i, texts[i], font, style);
  }
  Present();
}

}  // namespace tsumugi
