// The variable display's commands and its drawing into ParaHyo; the text input command and
// the end of its input.
#include "vars/variable_display.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/embedding.h"
#include "base/error_report.h"
#include "base/frame_hooks.h"
#include "base/layer_surfaces.h"
#include "base/parameters.h"
#include "base/pixels.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "base/variable_display_hooks.h"
#include "base/variable_store.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

constexpr int kBorder = 3;
constexpr size_t kLineSlotSize = sizeof(g.hen_hyou[0]);
// The byte ceiling of a single-line edit control; larger limits are taken as this.
constexpr int kTextInputLimitCeiling = 32766;

// A display line as stored: a restored state may leave a slot without its end.
std::string StoredLine(int i) {
  const char* slot = g.hen_hyou[i];
  return std::string(slot, strnlen(slot, kLineSlotSize));
}

// The number of lines to draw: a restored count beyond the used slots stops at them.
int LineCount() { return std::clamp(g.hen_hyou_Max, 0, kDisplayLineMax); }

// Sizes computed from a restored margin are kept in a range where the fills stay exact.
int Clip(long long v) { return static_cast<int>(std::clamp(v, -(1LL << 20), 1LL << 20)); }

template <size_t N>
void SetFace(char (&setting)[N], const char* face) {
  std::snprintf(setting, N, "%s", face);
}

// The 半透明 form: only the background settings change.
void BackgroundForm(const char* line) {
  g.henhyo_han_S = Contains(line, u8"オフ"_sj) ? 0 : 1;
  if (Contains(line, u8"白"_sj)) {
    g.henhyo_han_col = 1;
  } else if (Contains(line, u8"黒"_sj)) {
    g.henhyo_han_col = 0;
  }
  if (Contains(line, u8"純"_sj)) {
    g.henhyo_han_kosa = 0;
  } else if (Contains(line, u8"薄い"_sj)) {
    g.henhyo_han_kosa = 3;
  } else if (Contains(line, u8"濃い"_sj)) {
    g.henhyo_han_kosa = 1;
  } else {
    g.henhyo_han_kosa = 2;
  }
}

// Moves g.CurrentLine onto the empty line that ends a block of lines.
void SkipToEmptyLine() {
  while (g.CurrentLine + 1 < kScenarioSlots && ScenarioLine(g.CurrentLine + 1)[0] != '\0') {
    g.CurrentLine += 1;
  }
  if (g.CurrentLine + 1 < kScenarioSlots) g.CurrentLine += 1;
}

// The lines form: the lines up to the first empty one, stored as written.
void LinesForm() {
  for (auto& slot : g.hen_hyou) slot[0] = '\0';
  int count = 0;
  for (;;) {
    const char* line = NextLine();
    if (line[0] == '\0') break;
    if (count == kDisplayLineMax) {
      ErrorReport(u8"表示する変数の行が多すぎます"_sj, line);
      // The rest of the block is display lines too, not scenario lines.
      SkipToEmptyLine();
      return;
    }
    const std::string cut = CutShiftJis(line, kLineSlotSize - 1);
    std::snprintf(g.hen_hyou[count], kLineSlotSize, "%s", cut.c_str());
    ++count;
  }
  if (count == 0) {
    ErrorReport(u8"表示するべき変数がありません"_sj, u8"＃変数表示の後をチェックしてください"_sj);
    return;
  }
  g.hen_hyou_Max = count;
  DrawVariableDisplay();
}

void PositionCommand(const char* line) {
  if (FindText(line, u8"オフ"_sj) >= 0) {
    g.hen_hyou_X = 20;
    g.hen_hyou_Y = 20;
    return;
  }
  int x = 0;
  int y = 0;
  if (!NextIntegerParameter(u8"＃変数表示位置のＸが指定されていません"_sj, "", x)) return;
  if (!NextIntegerParameter(u8"＃変数表示位置のＹが指定されていません"_sj, "", y)) return;
  if (x < 0 || x > 640) {
    ErrorReport(u8"変数表示位置のＸが画面からはみ出ています"_sj, std::to_string(x).c_str());
    return;
  }
  if (y < 0 || y > 480) {
    ErrorReport(u8"変数表示位置のＹが画面からはみ出ています"_sj, std::to_string(y).c_str());
    return;
  }
  g.hen_hyou_X = x;
  g.hen_hyou_Y = y;
}

void FontCommand() {
  const char* line = NextParameterLine(u8"＃変数表示フォントの指定がありません"_sj, "");
  if (line != nullptr) {
    const bool fixed = FindText(line, u8"固定"_sj) >= 0;
    if (BeginsWith(line, u8"ゴシック"_sj)) {
      SetFace(g.Font_name_henSu, fixed ? u8"ＭＳ ゴシック"_sj : u8"ＭＳ Ｐゴシック"_sj);
    } else if (BeginsWith(line, u8"明朝"_sj)) {
      SetFace(g.Font_name_henSu, fixed ? u8"ＭＳ 明朝"_sj : u8"ＭＳ Ｐ明朝"_sj);
    } else {
      SetFace(g.Font_name_henSu, line);
    }
    // An unknown face falls back to a default face unseen; only a renderer that can make no
    // font at all is reported.
    if (MakeDisplayFontFromBelow() == nullptr) {
      ErrorReport(u8"変数表示フォント指定が間違っています"_sj, g.Font_name_henSu);
    }
  }
  g.hen_henkou = 1;
}

}  // namespace

std::string CutShiftJis(const std::string& sjis, size_t maxBytes) {
  size_t end = 0;
  while (end < sjis.size()) {
    const size_t step = IsLeadByte(static_cast<unsigned char>(sjis[end])) ? 2 : 1;
    if (end + step > maxBytes || end + step > sjis.size()) break;
    end += step;
  }
  return sjis.substr(0, end);
}

void VariableDisplayCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  if (BeginsWith(line, u8"＃変数表示位置"_sj)) {
    PositionCommand(line);
    return;
  }
  if (BeginsWith(line, u8"＃変数表示フォント"_sj)) {
    FontCommand();
    return;
  }
  if (Contains(line, u8"半透明"_sj)) {
    BackgroundForm(line);
  } else {
    LinesForm();
  }
  g.hyo_para = 1;
}

void VariableDisplayOffCommand() {
  g.hyo_para = 0;
  ComposeFrameFromBelow(1);
}

void DrawVariableDisplay() {
  const platform::Font* font = MakeDisplayFontFromBelow();
  platform::TextRenderer* text = platform::Plat().text;
  const int count = LineCount();
  const long long margin = g.hen_yohaku;

  std::vector<std::string> lines(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // A failed expansion has been reported; its line shows empty.
    ExpandEmbeddedValues(StoredLine(i).c_str(), NumberStyle::kRightAligned,
                         lines[static_cast<size_t>(i)]);
  }

  platform::Surface& surface = Layer(LayerSurface::ParaHyo);
  ClearToWhite(surface);
  long long widest = 0;
  for (const std::string& line : lines) {
    widest = std::max<long long>(widest, text->TextExtent(line, font).width);
  }
  g.hen_haba_Max = Clip(widest + 2 * margin);
  const long long height = 2 * margin + static_cast<long long>(kDisplayLinePitch) * count;
  FillRect(surface, 0, 0, g.hen_haba_Max, Clip(height), 0, 0, 255);
  FillRect(surface, kBorder, kBorder, Clip(g.hen_haba_Max - 2LL * kBorder),
           Clip(height - 2LL * kBorder), 255, 255, 255);

  // Near-white text on the white key: the box's inside stays transparent around the letters.
  platform::TextStyle style;
  style.r = style.g = style.b = 247;
  for (int i = 0; i < count; ++i) {
    text->TextOut(surface, Clip(margin),
                  Clip(margin + static_cast<long long>(kDisplayLinePitch) * i),
                  lines[static_cast<size_t>(i)], font, style);
  }
}

void TextInputCommand() {
  const char* commandLine = ScenarioLine(g.CurrentLine);
  const bool limitGiven = Contains(commandLine, u8"文字数"_sj);
  const std::string name = NextLine();
  const int target = FindStringVariable(name);
  if (target < 0) {
    ErrorReport(u8"該当する文字変数が宣言されていません"_sj, name.c_str());
    return;
  }
  if (limitGiven) {
    int limit = 0;
    if (!NextIntegerParameter(u8"文字数制限が指定されていません"_sj, name.c_str(), limit)) return;
    g.nyuumoji_MAX = limit;
  } else {
    g.nyuumoji_MAX = kTextInputDefaultLimit;
  }
  // The limit counts Shift-JIS bytes, as the edit control of an ANSI dialog does.
  const int limit = g.nyuumoji_MAX <= 0 ? kTextInputDefaultLimit
                                        : std::min(g.nyuumoji_MAX, kTextInputLimitCeiling);
  g.TextInputTarget = target;
  g.TextInputOpen = 1;
  platform::Plat().textInput->Open(limit);
}

void FinishTextInput(const std::string& sjis) {
  g.TextInputOpen = 0;
  g.hen_henkou = 1;
  if (g.TextInputTarget >= 0 && g.TextInputTarget < StringCount()) {
    SetStringValue(g.TextInputTarget, CutShiftJis(sjis, kTextInputStoredMax));
  }
  platform::Plat().textInput->Close();
}

}  // namespace tsumugi
