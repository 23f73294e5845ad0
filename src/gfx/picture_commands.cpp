// The picture commands of the main layers and their common loader.
#include "gfx/picture_commands.h"

#include <algorithm>
#include <cstdio>

#include "base/back_buffer.h"
#include "base/error_report.h"
#include "base/evaluator.h"
#include "base/layer_surfaces.h"
#include "base/parameters.h"
#include "base/pixels.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "gfx/blends.h"
#include "gfx/composition.h"
#include "gfx/picture_files.h"
#include "gfx/scrolls.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

using platform::Surface;

bool LineHas(const char* line, const char* word) { return FindText(line, word) >= 0; }

// The command's name followed by a fixed tail, as the loader's messages read.
struct Message {
  char text[256];
  Message(const char* commandText, const char* tail) {
    std::snprintf(text, sizeof text, "%s%s", commandText, tail);
  }
};

// A position line of LoadLayerPicture: false after reporting an empty line; an expression
// error is reported and counts as 0.
bool NextPositionLine(const char* commandText, const char* missingTail, const char* pictureName,
                      int limit, int& value) {
  const char* line = NextLine();
  if (line[0] == '\0') {
    ErrorReport(Message(commandText, missingTail).text, pictureName);
    return false;
  }
  if (!EvaluateIntegerOrReport(line, line, value)) value = 0;
  value = std::min(value, limit);
  return true;
}

// Whatever lies left of or above the surface is cut: the source starts that far in.
void CopyAtPosition(Surface& target, const Surface& picture, int x, int y) {
  // A position of -640 or less leaves nothing; the bound keeps the negation inside int.
  x = std::max(x, -kPictureWidth);
  y = std::max(y, -kPictureHeight);
  const platform::Rect source{x < 0 ? -x : 0, y < 0 ? -y : 0,
                              x < 0 ? kPictureWidth : kPictureWidth - x,
                              y < 0 ? kPictureHeight : kPictureHeight - y};
  CopySurface(target, std::max(x, 0), std::max(y, 0), picture, source, true);
}

void Redraw() { ComposeFrame(1); }

// ＃人物…位置変更: the person layer's display offset.
void PersonOffsetCommand() {
  int x = 0;
  const char* xLine = NextLine();
  if (xLine[0] == '\0') {
    ErrorReport(u8"Ｘ位置が指定されていません"_sj, xLine);
    return;
  }
  if (!EvaluateIntegerOrReport(xLine, xLine, x)) x = 0;
  int y = 0;
  const char* yLine = NextLine();
  if (yLine[0] == '\0') {
    ErrorReport(u8"Ｙ位置が指定されていません"_sj, yLine);
    return;
  }
  if (!EvaluateIntegerOrReport(yLine, yLine, y)) y = 0;
  g.jin_iti_henkouX = x >= kPictureWidth ? kPictureWidth - 1 : x;
  g.jin_iti_henkouY = y >= kPictureHeight ? kPictureHeight - 1 : y;
}

// One hidden-screen command: its keyword, flag and surface, and whether the foreground
// animation (rather than the person animation) shares that surface.
struct HiddenScreen {
  const char* keyword;
  int& flag;
  LayerSurface surface;
  bool foregroundFrame;
};

// A screen name of ＃画面, and making that layer visible.
struct ScreenName {
  const char* word;
  int* visibility;  // nullptr: the screen has no visibility flag
  LayerSurface surface;
};

// The names in the order they are searched: 最前景 before 前景, which it contains.
Surface* FindScreen(const char* line) {
  const ScreenName names[] = {
      {u8"絵"_sj, &g.hyo_hai, LayerSurface::Haikei},
      {u8"人物"_sj, &g.hyo_char, LayerSurface::CharData},
      {u8"最前景"_sj, &g.hyo_gamenBun, LayerSurface::GamenBun},
      {u8"前景"_sj, &g.hyo_zen, LayerSurface::Zenkei},
      {u8"隠し画面"_sj, nullptr, LayerSurface::Kakushi},
  };
  for (const ScreenName& name : names) {
    if (!LineHas(line, name.word)) continue;
    if (name.visibility != nullptr) *name.visibility = 1;
    return &Layer(name.surface);
  }
  if (LineHas(line, u8"全画面"_sj)) {
    // The whole screen is the frame as it would be shown now.
    ComposeFrame(0);
    return &BackBuffer();
  }
  return nullptr;
}

// One value of the whitened rectangle: false after reporting an empty line or a failed
// expression in the command's words.
bool NextRectangleValue(const char* message, int& value) {
  const char* line = NextLine();
  if (line[0] == '\0') {
    ErrorReport(message, u8"指定されていません"_sj);
    return false;
  }
  ExprText error;
  if (EvaluateInteger(line, value, error)) return true;
  if (!error.Reported()) ErrorReport(message, error.Get());
  return false;
}

void WhitenRectangle(Surface& screen) {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  if (!NextRectangleValue(u8"画面半透明のＸ位置がおかしいです"_sj, x) ||
      !NextRectangleValue(u8"画面半透明のＹ位置がおかしいです"_sj, y) ||
      !NextRectangleValue(u8"画面半透明の幅がおかしいです"_sj, w) ||
      !NextRectangleValue(u8"画面半透明の高さがおかしいです"_sj, h)) {
    return;
  }
  x = std::clamp(x, 0, kPictureWidth);
  y = std::clamp(y, 0, kPictureHeight);
  w = std::clamp(w, 0, kPictureWidth - x);
  h = std::clamp(h, 0, kPictureHeight - y);
  LightenRect(screen, x, y, w, h, 2);
}

}  // namespace

void LoadLayerPicture(Surface& surface, const char* commandText) {
  const char* commandLine = ScenarioLine(g.CurrentLine);
  const bool mask = LineHas(commandLine, u8"マスク"_sj);
  const bool add = mask || LineHas(commandLine, u8"追加"_sj);
  const bool positioned = LineHas(commandLine, u8"位置"_sj);

  const char* name = NextLine();
  if (name[0] == '\0') {
    ErrorReport(Message(commandText, u8"のファイルが指定されていません"_sj).text, "");
    return;
  }
  int x = 0;
  int y = 0;
  if (positioned) {
    if (!NextPositionLine(commandText, u8"のＸ位置が指定されていません"_sj, name, kPictureWidth - 1,
                          x) ||
        !NextPositionLine(commandText, u8"のＹ位置が指定されていません"_sj, name,
                          kPictureHeight - 1, y)) {
      return;
    }
  }
  if (!add) {
    const Rgb& maskColor = MaskColor();
    FillRect(surface, 0, 0, kPictureWidth, kPictureHeight, maskColor.r, maskColor.g, maskColor.b);
  }

  // A masked picture comes from its bitmap with black as its key; any other from Work1, JPEG
  // first. A JPEG that fails leaves Work1 in the mask colour, so nothing is added.
  Surface& stage = Layer(mask ? LayerSurface::MaskStage : LayerSurface::Work1);
  if (!mask && JpegExists(PictureForm::kRelative, name)) {
    LoadJpegIntoLayer(PictureForm::kRelative, name, stage);
  } else if (LoadBmpToSurface(PictureForm::kRelative, stage, name, kPictureWidth, kPictureHeight) ==
             0) {
    ErrorReport(Message(commandText, u8"のファイル名が違います"_sj).text, name);
    return;
  }
  CopyAtPosition(surface, stage, x, y);
  Redraw();
}

void BackgroundCommand() {
  const char* name = NextLine();
  Surface& haikei = Layer(LayerSurface::Haikei);
  // Both loaders clear the layer to the mask colour first; a JPEG that fails is not reported.
  if (JpegExists(PictureForm::kRelative, name)) {
    LoadJpegIntoLayer(PictureForm::kRelative, name, haikei);
  } else if (LoadBmpToSurface(PictureForm::kRelative, haikei, name, kPictureWidth,
                              kPictureHeight) == 0) {
    ErrorReport(u8"＃絵のファイル名が違います"_sj, name);
  }
  g.hyo_hai = 1;
  StopScroll(1);
  Redraw();
}

void LayerPictureCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  if (BeginsWith(line, u8"＃人物"_sj)) {
    // 位置変更 contains 位置, so it is told apart before the loader sees the line.
    if (LineHas(line, u8"位置変更"_sj)) {
      PersonOffsetCommand();
      return;
    }
    g.ani_s = 0;
    g.ani_NO = 0;
    StopScroll(2);
    g.hyo_char = 1;
    LoadLayerPicture(Layer(LayerSurface::CharData), u8"＃人物"_sj);
  } else if (BeginsWith(line, u8"＃前景"_sj)) {
    g.ZenAni_s = 0;
    g.ZenAni_NO = 0;
    StopScroll(3);
    g.hyo_zen = 1;
    LoadLayerPicture(Layer(LayerSurface::Zenkei), u8"＃前景"_sj);
  } else if (BeginsWith(line, u8"＃最前景"_sj)) {
    g.Bun_hyo_Flg = 0;
    g.hyo_gamenBun = 1;
    g.gamenBun_back = 0;
    LoadLayerPicture(Layer(LayerSurface::GamenBun), u8"＃最前景"_sj);
  } else if (BeginsWith(line, u8"＃隠し画面"_sj)) {
    LoadLayerPicture(Layer(LayerSurface::Kakushi), u8"＃隠し画面"_sj);
  }
}

void HiddenScreenCommand() {
  const HiddenScreen screens[] = {
      {u8"＃絵裏画面"_sj, g.ura_e_f, LayerSurface::CharData1, false},
      {u8"＃人物裏画面"_sj, g.ura_jin_f, LayerSurface::CharData2, false},
      {u8"＃前景裏画面"_sj, g.ura_zen_f, LayerSurface::CharData3, false},
      {u8"＃最前景裏画面"_sj, g.ura_Saizen_f, LayerSurface::Zenkei1, true},
  };
  const char* line = ScenarioLine(g.CurrentLine);
  for (const HiddenScreen& screen : screens) {
    if (!BeginsWith(line, screen.keyword)) continue;
    // The hidden screens share their surfaces with the animation frames.
    if (screen.foregroundFrame && g.ZenAni_s == 1) {
      ErrorReport(u8"前景アニメ使用時には＃最前景裏画面は使えません"_sj,
                  u8"一度前景アニメをオフしてから使ってください"_sj);
      return;
    }
    if (!screen.foregroundFrame && g.ani_s == 1) {
      ErrorReport(u8"人物アニメ使用時には＃絵裏画面～＃人物裏画面は使えません"_sj,
                  u8"一度人物アニメをオフしてから使ってください"_sj);
      return;
    }
    if (LineHas(line, u8"オフ"_sj)) {
      screen.flag = 0;
    } else {
      screen.flag = 1;
      LoadLayerPicture(Layer(screen.surface), screen.keyword);
    }
    RebuildColorMap();
    return;
  }
}

void BackgroundOrPersonOffCommand() {
  if (BeginsWith(ScenarioLine(g.CurrentLine), u8"＃絵オフ"_sj)) {
    StopScroll(1);
    g.hyo_hai = 0;
  } else {
    g.hyo_char = 0;
    StopScroll(2);
  }
  Redraw();
}

void ForegroundOffCommand() {
  g.hyo_zen = 0;
  StopScroll(3);
  Redraw();
}

void FrontMostOffCommand() {
  g.hyo_gamenBun = 0;
  Redraw();
}

void TextBackdropCommand() {
  g.gamenBun_back = BeginsWith(ScenarioLine(g.CurrentLine), u8"＃文章半透明オン"_sj) ? 1 : 0;
}

void ScreenCommand() {
  const char* commandLine = ScenarioLine(g.CurrentLine);
  // コピー and 入れ替え are the same copy; 半透明 whitens unless one of them is there too.
  const bool whiten = !LineHas(commandLine, u8"コピー"_sj) &&
                      !LineHas(commandLine, u8"入れ替え"_sj) && LineHas(commandLine, u8"半透明"_sj);
  const bool positioned = whiten && LineHas(commandLine, u8"位置"_sj);

  Surface* source = FindScreen(NextLine());
  if (source == nullptr) {
    ErrorReport(u8"元画面が指定されていません"_sj, ScenarioLine(g.CurrentLine));
    return;
  }
  if (whiten) {
    if (positioned) {
      WhitenRectangle(*source);
    } else {
      LightenRect(*source, 0, 0, kPictureWidth, kPictureHeight, 2);
    }
    return;
  }
  Surface* destination = FindScreen(NextLine());
  if (destination == nullptr) {
    ErrorReport(u8"先画面が指定されていません"_sj, ScenarioLine(g.CurrentLine));
    return;
  }
  CopySurface(*destination, 0, 0, *source, {0, 0, kPictureWidth, kPictureHeight}, false);
}

}  // namespace tsumugi
