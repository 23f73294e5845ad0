// The dialogue window's commands.
#include "text/dialogue_window.h"

#include <cstdio>
#include <memory>

#include "base/dialogue_frame.h"
#include "base/error_report.h"
#include "base/frame_hooks.h"
#include "base/layer_surfaces.h"
#include "base/parameters.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "platform/sjis_literal.h"
#include "platform/surface.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

bool Has(const char* line, const char* word) { return FindText(line, word) >= 0; }

void SetDefaultRectangle() {
  g.serifu_X = 20;
  g.serifu_Y = 360;
  g.serifu_W = 600;
  g.serifu_H = 100;
}

// A range check of ＃セリフ位置: the message with the value as the second text.
bool Refused(bool outside, const char* message, int value) {
  if (!outside) return false;
  char number[16];
  std::snprintf(number, sizeof number, "%d", value);
  ErrorReport(message, number);
  return true;
}

// The four lines, each read and evaluated before the next is looked at; false after the first
// report.
bool ReadRectangle(int& x, int& y, int& w, int& h) {
  return NextIntegerParameter(u8"＃セリフ位置のＸが指定されていません"_sj, "", x) &&
         NextIntegerParameter(u8"＃セリフ位置のＹが指定されていません"_sj, "", y) &&
         NextIntegerParameter(u8"＃セリフ位置の幅が指定されていません"_sj, "", w) &&
         NextIntegerParameter(u8"＃セリフ位置の高さが指定されていません"_sj, "", h);
}

// The checks in their order; the first that fails is reported.
bool RectangleRefused(int x, int y, int w, int h) {
  const long long right = 640LL - x;
  const long long bottom = 480LL - y;
  return Refused(x < 0 || x > 640, u8"セリフ位置のＸが画面からはみ出ています"_sj, x) ||
         Refused(y < 0 || y > 480, u8"セリフ位置のＹが画面からはみ出ています"_sj, y) ||
         Refused(w < 0 || w > right, u8"セリフ位置の幅がマイナスか、画面からはみ出てしまいます"_sj,
                 w) ||
         Refused(h < 0 || h > bottom,
                 u8"セリフ位置の高さがマイナスか、画面からはみ出てしまいます"_sj, h) ||
         Refused(h > 240, u8"セリフ位置の高さの最大は現在２４０までです"_sj, h);
}

}  // namespace

void DialogueOffCommand() {
  g.hyo_moji = 0;
  ComposeFrameFromBelow(1);
}

void DialogueTranslucencyCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  if (Has(line, u8"オフ"_sj)) {
    g.serifu_han_s = 0;
    return;
  }
  g.serifu_han_s = 1;
  if (Has(line, u8"白"_sj)) {
    g.serifu_han_col = 1;
  } else if (Has(line, u8"黒"_sj)) {
    g.serifu_han_col = 0;
  }
  if (Has(line, u8"純"_sj)) {
    g.serifu_han_kosa = 0;
  } else if (Has(line, u8"薄い"_sj)) {
    g.serifu_han_kosa = 3;
  } else if (Has(line, u8"濃い"_sj)) {
    g.serifu_han_kosa = 1;
  } else {
    g.serifu_han_kosa = 2;
  }
}

void DialoguePositionCommand() {
  if (Has(ScenarioLine(g.CurrentLine), u8"オフ"_sj)) {
    SetDefaultRectangle();
  } else {
    int x = 0, y = 0, w = 0, h = 0;
    if (!ReadRectangle(x, y, w, h) || RectangleRefused(x, y, w, h)) return;
    g.serifu_X = x;
    g.serifu_Y = y;
    g.serifu_W = w;
    g.serifu_H = h;
  }
  if (g.MojiBack_f != 1) DrawDefaultFrame();
}

void DialogueFrameCommand() {
  if (Has(ScenarioLine(g.CurrentLine), u8"オフ"_sj)) {
    DrawDefaultFrame();
    g.MojiBack_f = 0;
    return;
  }
  const char* name = NextLine();
  // The picture is loaded beside the frame and replaces it only once it has loaded, so that a
  // name that does not load leaves the window with the frame it had.
  std::unique_ptr<platform::Surface> picture = platform::CreateSurface(640, 480);
  if (picture == nullptr || LoadBitmapFileFromBelow(*picture, name, 640, 480) == 0) {
    ErrorReport(u8"＃セリフ枠のファイル名が違います"_sj, name);
    return;
  }
  platform::CopySurface(Layer(LayerSurface::MojiBack), 0, 0, *picture,
                        platform::Rect{0, 0, 640, 480}, false);
  g.MojiBack_f = 1;
}

}  // namespace tsumugi
