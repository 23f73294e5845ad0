// The three scrolls. A scroll keeps its picture as a bitmap of its own size and draws the 640x480
// window of it into the layer surface at each composition; the window position lives in the
// engine state, which a damaged state file may fill with any value, so every use of it is
// brought back into the picture first.
#include "gfx/scrolls.h"

#include <cstdio>

#include "base/back_buffer.h"
#include "base/error_report.h"
#include "base/parameters.h"
#include "base/pixels.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "base/variable_store.h"
#include "gfx/picture_files.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

using platform::Surface;

// ScrollPicture1 .. ScrollPicture3.
std::unique_ptr<Surface> sPicture[kScrollLayerCount];

// One layer's scroll variables and the texts its commands report with.
struct Scroll {
  int& on;
  int& x;
  int& y;
  int& stepX;
  int& stepY;
  int& width;
  int& height;
  int& loop;
  int& clickWait;
  char (&fileName)[256];
  int& shown;
  const char* notScrolling;
  const char* clickHint;
  VariableParameterTexts xTexts;
  VariableParameterTexts yTexts;
};

Scroll ScrollOf(int n) {
  switch (n) {
    case 1:
      return {g.scr1_s,
              g.scr1_x,
              g.scr1_y,
              g.scr1_sx,
              g.scr1_sy,
              g.scr1_MX,
              g.scr1_MY,
              g.scr1_rupu,
              g.scr1_cle_f,
              g.scr1_fname,
              g.hyo_hai,
              u8"絵画面はスクロールしていません"_sj,
              u8"＃絵スクロールクリック命令はスクロール中に有効です"_sj,
              {"", "", u8"絵スクロールのＸを代入する 変数 が宣言されていません"_sj},
              {u8"絵スクロールのＹを代入する変数が"_sj, u8"指定されていません"_sj,
               u8"絵スクロールのＹを代入する 変数 が宣言されていません"_sj}};
    case 2:
      return {g.scr2_s,
              g.scr2_x,
              g.scr2_y,
              g.scr2_sx,
              g.scr2_sy,
              g.scr2_MX,
              g.scr2_MY,
              g.scr2_rupu,
              g.scr2_cle_f,
              g.scr2_fname,
              g.hyo_char,
              u8"人物画面はスクロールしていません"_sj,
              u8"＃人物スクロールクリック命令はスクロール中に有効です"_sj,
              {"", "", u8"人物スクロールのＸを代入する 変数 が宣言されていません"_sj},
              {u8"人物スクロールのＹを代入する変数が"_sj, u8"指定されていません"_sj,
               u8"人物スクロールのＹを代入する 変数 が宣言されていません"_sj}};
    default:
      return {g.scr3_s,
              g.scr3_x,
              g.scr3_y,
              g.scr3_sx,
              g.scr3_sy,
              g.scr3_MX,
              g.scr3_MY,
              g.scr3_rupu,
              g.scr3_cle_f,
              g.scr3_fname,
              g.hyo_zen,
              u8"前景画面はスクロールしていません"_sj,
              u8"＃前景スクロールクリック命令はスクロール中に有効です"_sj,
              {"", "", u8"前景スクロールのＸを代入する 変数 が宣言されていません"_sj},
              {u8"前景スクロールのＹを代入する変数が"_sj, u8"指定されていません"_sj,
               u8"前景スクロールのＹを代入する 変数 が宣言されていません"_sj}};
  }
}

bool ValidLayer(int n) { return n >= 1 && n <= kScrollLayerCount; }

// A window coordinate brought into 0 .. size of a picture that size wide (or high): below 0 it
// comes in from the far edge, beyond size it starts again from 0. Size is positive.
int Wrap(long long value, int size) {
  if (value < 0) return static_cast<int>(size + value % size);
  if (value > size) return static_cast<int>(value % size);
  return static_cast<int>(value);
}

void StartScroll(int n, const char* commandLine) {
  const Scroll s = ScrollOf(n);
  // The running scroll's picture goes first. A start that fails below leaves the scroll off,
  // not on over a picture that is gone; the layer keeps the last window drawn into it.
  StopScroll(n);
  const char* name = NextLine();
  std::snprintf(s.fileName, sizeof s.fileName, "%s",
                PictureFileName(PictureForm::kRelative, name, "").c_str());
  PictureBitmap picture = LoadPictureBitmap(PictureForm::kRelative, name);
  // A JPEG that is there but does not decode has no size to wrap around: it is refused as a
  // picture that is not there.
  // The step lines are passed over when the start fails, so that they do not run as scenario
  // lines of their own.
  if (picture.bitmap == nullptr) {
    ErrorReport(u8"スクロールのファイル名が違います"_sj, ScenarioLine(g.CurrentLine));
    g.CurrentLine += 2;
    return;
  }
  s.width = picture.bitmap->Width();
  s.height = picture.bitmap->Height();
  if (!NextIntegerParameter(u8"スクロールの移動距離（Ｘ）が指定されていません"_sj, "", s.stepX)) {
    if (ScenarioLine(g.CurrentLine)[0] != '\0') g.CurrentLine += 1;
    return;
  }
  if (!NextIntegerParameter(u8"スクロールの移動距離（Ｙ）が指定されていません"_sj, "", s.stepY)) {
    return;
  }
  // A scroll moving left or up starts at the far edge. A picture narrower or lower than the
  // screen would start before its own edge; the start wraps into it like every later step.
  s.x = Wrap(s.stepX < 0 ? static_cast<long long>(s.width) - kPictureWidth : 0, s.width);
  s.y = Wrap(s.stepY < 0 ? static_cast<long long>(s.height) - kPictureHeight : 0, s.height);
  sPicture[n - 1] = std::move(picture.bitmap);
  s.on = 1;
  s.loop = FindText(commandLine, u8"ループオフ"_sj) >= 0 ? 0 : 1;
  s.shown = 1;
}

void WaitForClick(int n) {
  const Scroll s = ScrollOf(n);
  if (s.on != 1) {
    ErrorReport(s.notScrolling, s.clickHint);
    return;
  }
  s.clickWait = 1;
}

void Step(const Scroll& s) {
  // Without a size (only a damaged state gives one) there is nothing to wrap around.
  if (s.on != 1 || s.width <= 0 || s.height <= 0) return;
  long long x = static_cast<long long>(s.x) + s.stepX;
  long long y = static_cast<long long>(s.y) + s.stepY;
  if (s.loop == 0) {
    bool clamped = false;
    if (x < 0) {
      x = 0;
      clamped = true;
    }
    if (y < 0) {
      y = 0;
      clamped = true;
    }
    if (x + kPictureWidth > s.width) {
      x = static_cast<long long>(s.width) - kPictureWidth;
      clamped = true;
    }
    if (y + kPictureHeight > s.height) {
      y = static_cast<long long>(s.height) - kPictureHeight;
      clamped = true;
    }
    // At the edge the scroll stands still but stays on.
    if (clamped) {
      s.stepX = 0;
      s.stepY = 0;
    }
  }
  s.x = Wrap(x, s.width);
  s.y = Wrap(y, s.height);
}

void Click(int n) {
  const Scroll s = ScrollOf(n);
  StopScroll(n);
  s.stepX = 0;
  s.stepY = 0;
  s.clickWait = 0;
  // The wait left g.CurrentLine on the line after the command: the optional X variable line.
  if (ScenarioLine(g.CurrentLine)[0] != '\0') {
    const int xIndex = NumericVariableParameter(s.xTexts);
    if (xIndex < 0) return;
    SetNumericValue(xIndex, s.x);
    const int yIndex = NextNumericVariableParameter(s.yTexts);
    if (yIndex < 0) return;
    SetNumericValue(yIndex, s.y);
  }
  g.CurrentLine += 1;
}

}  // namespace

void ScrollCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  int n = 3;
  if (BeginsWith(line, u8"＃絵スクロール"_sj)) {
    n = 1;
  } else if (BeginsWith(line, u8"＃人物スクロール"_sj)) {
    n = 2;
  }
  if (FindText(line, u8"クリック"_sj) >= 0) {
    WaitForClick(n);
  } else {
    StartScroll(n, line);
  }
}

void ScrollSteps() {
  for (int n = 1; n <= kScrollLayerCount; ++n) Step(ScrollOf(n));
}

void ScrollClick() {
  for (int n = 1; n <= kScrollLayerCount; ++n) {
    if (ScrollOf(n).clickWait == 1) {
      Click(n);
      return;
    }
  }
}

void DrawScrollWindow(int n, Surface& surface) {
  if (!ValidLayer(n) || ScrollOf(n).on != 1 || sPicture[n - 1] == nullptr) return;
  const Surface& picture = *sPicture[n - 1];
  const Scroll s = ScrollOf(n);
  const int width = picture.Width();
  const int height = picture.Height();
  // The copies are cut at the picture's edges; where a picture smaller than the screen leaves
  // part of the window uncovered, the layer is transparent there rather than showing the
  // window before.
  if (width < kPictureWidth || height < kPictureHeight) {
    const Rgb& mask = MaskColor();
    FillRect(surface, 0, 0, kPictureWidth, kPictureHeight, mask.r, mask.g, mask.b);
  }
  DrawBitmapWrapped(surface, picture, Wrap(s.x, width), Wrap(s.y, height), width, height);
}

void StopScroll(int n) {
  if (!ValidLayer(n)) return;
  ScrollOf(n).on = 0;
  sPicture[n - 1].reset();
}

void StopAllScrolls() {
  for (int n = 1; n <= kScrollLayerCount; ++n) StopScroll(n);
}

const Surface* ScrollPicture(int n) { return ValidLayer(n) ? sPicture[n - 1].get() : nullptr; }

void SetScrollPicture(int n, std::unique_ptr<Surface> picture) {
  if (ValidLayer(n)) sPicture[n - 1] = std::move(picture);
}

bool RestoreScrollPicture(int n, const char* fullName) {
  if (!ValidLayer(n)) return false;
  PictureBitmap picture = LoadPictureBitmap(PictureForm::kFull, fullName);
  if (picture.bitmap == nullptr) {
    StopScroll(n);
    return false;
  }
  // The file may have changed since the save: the window wraps around the picture as it is.
  const Scroll s = ScrollOf(n);
  s.width = picture.bitmap->Width();
  s.height = picture.bitmap->Height();
  sPicture[n - 1] = std::move(picture.bitmap);
  return true;
}

}  // namespace tsumugi
