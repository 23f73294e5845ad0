// The choice window. The options are drawn once, when the window opens, into SenText (its
// origin at the window's top-left corner); the composition lays SenBack, the highlight bar of
// SenBar and SenText over each frame while the window is open.
#include "choice/choice_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/back_buffer.h"
#include "base/embedding.h"
#include "base/error_report.h"
#include "base/evaluator.h"
#include "base/frame_hooks.h"
#include "base/label_search.h"
#include "base/layer_surfaces.h"
#include "base/parameters.h"
#include "base/scenario_text.h"
#include "base/stack.h"
#include "base/text_search.h"
#include "choice/choice_time_limit.h"
#include "choice/color_choice.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

ChoiceLinks sLinks;

constexpr int kMaxMargin = 40;
constexpr Rgb kOptionTextColor{247, 247, 247};
constexpr Rgb kFrameColor{0, 0, 255};
constexpr Rgb kDefaultBarColor{255, 0, 0};

template <size_t N>
void SetText(char (&setting)[N], const char* text) {
  std::snprintf(setting, N, "%s", text);
}

// Layer coordinates from sums of engine state, which a damaged snapshot may fill with any
// value: brought into a range far outside the picture that no drawing arithmetic overflows.
int Clip(long long value) { return static_cast<int>(std::clamp(value, -(1LL << 24), 1LL << 24)); }

void FillRgb(platform::Surface& surface, long long x, long long y, long long w, long long h,
             const Rgb& color) {
  FillRect(surface, Clip(x), Clip(y), Clip(w), Clip(h), color.r, color.g, color.b);
}

// Step 9: one option text at (x, y) of SenText; its drawn width.
int DrawOption(const char* line, long long x, long long y) {
  std::string text;
  if (!ExpandEmbeddedValues(line, NumberStyle::kPlain, text)) return 0;
  platform::TextRenderer* renderer = platform::Plat().text;
  const platform::Font* font = sLinks.font != nullptr ? sLinks.font() : nullptr;
  platform::TextStyle style;
  style.r = kOptionTextColor.r;
  style.g = kOptionTextColor.g;
  style.b = kOptionTextColor.b;
  renderer->TextOut(Layer(LayerSurface::SenText), Clip(x), Clip(y), text, font, style);
  return renderer->TextExtent(text, font).width;
}

// Step 11: the generated frame, a blue band around a transparent inside.
void DrawGeneratedFrame(long long x, long long y, long long w, long long h, long long inset) {
  platform::Surface& back = Layer(LayerSurface::SenBack);
  const Rgb white{255, 255, 255};
  FillRgb(back, 0, 0, kPictureWidth, kPictureHeight, white);
  FillRgb(back, x, y, w, h, kFrameColor);
  FillRgb(back, x + inset, y + inset, w - 2 * inset, h - 2 * inset, white);
}

// The number of option lines after the command line: up to the first empty line or the end of
// the loaded scenario.
int CountOptionLines(int commandLine) {
  int n = 0;
  for (int i = commandLine + 1; i < g.LineCount && i < kScenarioSlots; ++i) {
    if (ScenarioLine(i)[0] == '\0') break;
    ++n;
  }
  return n;
}

void ReportNumber(const char* message, const char* format, int value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  ErrorReport(message, text);
}

// Reads the parameter line after g.CurrentLine as an integer. kEmpty when it is empty (nothing
// reported), kFailed after the evaluator's report.
enum class Parameter { kRead, kEmpty, kFailed };

Parameter NextInteger(int& value) {
  const char* line = NextLine();
  if (line[0] == '\0') return Parameter::kEmpty;
  return EvaluateIntegerOrReport(line, line, value) ? Parameter::kRead : Parameter::kFailed;
}

void ResetPosition() {
  g.senntaku_fix_F = 0;
  g.sen_serifu_kenyou_F = 0;
  g.haba_max = 0;
  g.sentaku_x = 100;
  g.sentaku_y = 200;
  g.sentaku_h = 20;
  g.sentaku_haba = 400;
  g.sentaku_takasa = 100;
  g.sentaku_yohaku = 3;
}

}  // namespace

void SetChoiceLinks(const ChoiceLinks& links) { sLinks = links; }

void ChoiceCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  if (BeginsWith(line, u8"＃選択裏画面"_sj)) {
    OpenColorChoice();
    g.clk_mati = 1;
  } else if (BeginsWith(line, u8"＃選択位置"_sj)) {
    ChoicePositionCommand();
  } else if (BeginsWith(line, u8"＃選択枠"_sj)) {
    ChoiceFrameCommand();
  } else if (BeginsWith(line, u8"＃選択フォント"_sj)) {
    ChoiceFontCommand();
  } else if (BeginsWith(line, u8"＃選択反転色"_sj)) {
    ChoiceHighlightColorCommand();
  } else if (FindText(line, u8"シナリオ"_sj) >= 0) {
    ChoiceScenarioCommand();
  } else {
    OpenChoice();
  }
}

void OpenChoice() {
  // 1. Closed while it is built; the font is made anew from the current face.
  g.sentaku_s = 0;
  g.sentaku_Max = 0;
  if (sLinks.remakeFont != nullptr) sLinks.remakeFont();
  // 2. The dialogue window's rectangle, with its own margin.
  if (g.sen_serifu_kenyou_F == 1) {
    g.sentaku_x = g.serifu_X;
    g.sentaku_y = g.serifu_Y;
    g.sentaku_haba_fix = g.sentaku_haba = g.serifu_W;
    g.sentaku_takasa_fix = g.sentaku_takasa = g.serifu_H;
    g.sentaku_yohaku = 10;
    g.senntaku_fix_F = 1;
  }
  // 3.
  if (g.sentaku_yohaku > kMaxMargin) g.sentaku_yohaku = kMaxMargin;
  const long long m = g.sentaku_yohaku;
  g.haba_max = 0;
  ClearToWhite(Layer(LayerSurface::SenText));
  // 4. and 5. The options. The command line is kept: a choice scenario replaces the line table.
  const int commandLine = g.CurrentLine;
  char command[kScenarioSlotSize];
  SetText(command, ScenarioLine(commandLine));
  int n = CountOptionLines(commandLine);
  if (n == 0) {
    ErrorReport(u8"＃選択に選択肢がありません"_sj, "");
    return;
  }
  if (n > kMaxChoiceOptions) {
    ErrorReport(u8"選択肢は２７個までです"_sj, ScenarioLine(commandLine + kMaxChoiceOptions + 1));
    n = kMaxChoiceOptions;
  }
  g.sentaku_Max = n;
  const long long h = g.sentaku_h;
  // 6. and 7. Warnings only: the window opens as computed.
  if (n >= 10 && g.senntaku_fix_F == 1) {
    ErrorReport(u8"選択位置で幅と高さを指定した場合の"_sj, u8"選択肢は最大９個までです"_sj);
  }
  if (g.senntaku_fix_F == 1 && g.sentaku_takasa_fix - 2 * m < n * h) {
    ErrorReport(u8"選択肢を選択ウインドウの中に収められません"_sj,
                u8"選択位置で指定した高さ（と余白）をチェックしてください"_sj);
  }
  // 8. Rows per column.
  if (n >= 19) {
    g.senta27_retu = (n + 2) / 3;
  } else if (n >= 9) {
    g.senta27_retu = (n + 1) / 2;
  }
  const long long r = g.senta27_retu;
  const long long column = static_cast<long long>(g.senta27_haba) + g.senta27_sukima;
  // 9. The texts.
  int widest = 0;
  for (int i = 0; i < n; ++i) {
    long long x = m;
    long long y = m + i * h;
    if (n >= 19 && i >= 2 * r) {
      x = m + 2 * column;
      y = m + (i - 2 * r) * h;
    } else if (n >= 10 && i >= r) {
      x = m + column;
      y = m + (i - r) * h;
    }
    widest = std::max(widest, DrawOption(ScenarioLine(commandLine + 1 + i), x, y));
  }
  g.haba_max = widest;
  // 10. The window's size.
  if (n <= 9) {
    g.sentaku_takasa = Clip(n * h + 2 * m);
    g.sentaku_haba = Clip(std::min<long long>(widest + 2 * m, kPictureWidth - 1LL * g.sentaku_x));
  } else if (n <= 18) {
    g.sentaku_takasa = Clip(r * h + 2 * m);
    g.sentaku_haba = Clip(2LL * g.senta27_haba + g.senta27_sukima + 2 * m);
  } else {
    g.sentaku_takasa = Clip(r * h + 2 * m);
    g.sentaku_haba = Clip(3LL * g.senta27_haba + 2 * (g.senta27_sukima + m));
  }
  // 11. The frame.
  if (g.sentaku_wakuF != 1) {
    if (g.senntaku_fix_F == 1) {
      DrawGeneratedFrame(g.sentaku_x, g.sentaku_y, g.sentaku_haba_fix, g.sentaku_takasa_fix, 3);
    } else {
      DrawGeneratedFrame(g.sentaku_x, g.sentaku_y, g.sentaku_haba, g.sentaku_takasa, m);
    }
  }
  // 12. A fixed window is drawn at its fixed height, whatever the options would take.
  const long long shownHeight = g.senntaku_fix_F == 1 ? g.sentaku_takasa_fix : g.sentaku_takasa;
  if (g.sentaku_y + shownHeight > kPictureHeight) {
    ErrorReport(u8"選択ウインドウが下に はみ出します"_sj,
                u8"選択できない選択肢が出てしまいます"_sj);
  }
  // 13. Open; label searches start at the last option used.
  g.sentaku_s = 1;
  g.CurrentLine = commandLine + n;
  // 14. The choice scenario runs while the window waits.
  if (g.sentaku_sinario_F == 1) {
    g.sen_sinario_spt_k = g.StackLevel;
    const int called = sLinks.callScenario != nullptr ? sLinks.callScenario() : 0;
    if (called == 1) g.sen_sinario_kidoF = 1;
  }
  // 15.
  if (FindText(command, u8"＃時間（"_sj) >= 0) StartChoiceTimeLimit(command);
}

void ChoicePositionCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  if (FindText(line, u8"オフ"_sj) >= 0) {
    ResetPosition();
    return;
  }
  if (FindText(line, u8"セリフ"_sj) >= 0) {
    g.sen_serifu_kenyou_F = 1;
    return;
  }
  g.sen_serifu_kenyou_F = 0;
  g.sentaku_yohaku = 3;
  int x = 0;
  int y = 0;
  Parameter read = NextInteger(x);
  if (read == Parameter::kEmpty) ErrorReport(u8"＃選択位置のＸが指定されていません"_sj, "");
  if (read != Parameter::kRead) return;
  read = NextInteger(y);
  if (read == Parameter::kEmpty) ErrorReport(u8"＃選択位置のＹが指定されていません"_sj, "");
  if (read != Parameter::kRead) return;
  if (x < 0 || x > kPictureWidth) {
    ReportNumber(u8"選択位置のＸが画面からはみ出ています"_sj, "%d", x);
    return;
  }
  if (y < 0 || y > kPictureHeight) {
    ReportNumber(u8"選択位置のＹが画面からはみ出ています"_sj, "%d", y);
    return;
  }
  g.sentaku_x = x;
  g.sentaku_y = y;

  int w = 0;
  int h = 0;
  read = NextInteger(w);
  if (read == Parameter::kEmpty) g.senntaku_fix_F = 0;
  if (read != Parameter::kRead) return;
  read = NextInteger(h);
  if (read == Parameter::kEmpty) ErrorReport(u8"＃選択位置の高さが指定されていません"_sj, "");
  if (read != Parameter::kRead) return;
  if (w < 0 || 1LL * g.sentaku_x + w > kPictureWidth) {
    ReportNumber(u8"選択位置の幅がマイナスか、画面からはみ出てしまいます"_sj, u8"幅は %d です"_sj,
                 w);
    return;
  }
  if (h < 0 || 1LL * g.sentaku_y + h > kPictureHeight) {
    ReportNumber(u8"選択位置の高さがマイナスか、画面からはみ出てしまいます"_sj,
                 u8"高さは %d です"_sj, h);
    return;
  }
  g.sentaku_haba_fix = g.sentaku_haba = w;
  g.sentaku_takasa_fix = g.sentaku_takasa = h;
  g.senntaku_fix_F = 1;

  int margin = 0;
  read = NextInteger(margin);
  if (read != Parameter::kRead) return;
  if (margin < 0) {
    ErrorReport(u8"選択ウインドウの余白がマイナス値です"_sj, ScenarioLine(g.CurrentLine));
    return;
  }
  if (w - 2LL * margin < g.sentaku_h) {
    ErrorReport(u8"余白が大きすぎて選択肢を表示できません"_sj,
                u8"選択位置の幅と余白を調べてください"_sj);
    return;
  }
  if (h - 2LL * margin < 2LL * g.sentaku_h) {
    ErrorReport(u8"余白が大きすぎて選択肢を表示できません"_sj,
                u8"選択位置の高さと余白を調べてください"_sj);
    return;
  }
  g.sentaku_yohaku = margin;
}

void ChoiceFrameCommand() {
  if (FindText(ScenarioLine(g.CurrentLine), u8"オフ"_sj) >= 0) {
    g.sentaku_wakuF = 0;
    return;
  }
  const char* name = NextLine();
  if (LoadBitmapFileFromBelow(Layer(LayerSurface::SenBack), name, kPictureWidth, kPictureHeight) ==
      0) {
    ErrorReport(u8"＃選択枠のファイル名が違います"_sj, name);
    return;
  }
  g.sentaku_wakuF = 1;
  std::string fileName = std::string(g.bm_path, strnlen(g.bm_path, sizeof g.bm_path)) + name;
  SetText(g.SenBack_fname, fileName.c_str());
}

void ChoiceFontCommand() {
  const char* line = NextParameterLine(u8"＃選択フォントの指定がありません"_sj, "");
  if (line == nullptr) return;
  const bool fixed = FindText(line, u8"固定"_sj) >= 0;
  // The two families only set the face; the next ＃選択 makes the font.
  if (BeginsWith(line, u8"ゴシック"_sj)) {
    SetText(g.Font_name_sen, fixed ? u8"ＭＳ ゴシック"_sj : u8"ＭＳ Ｐゴシック"_sj);
    return;
  }
  if (BeginsWith(line, u8"明朝"_sj)) {
    SetText(g.Font_name_sen, fixed ? u8"ＭＳ 明朝"_sj : u8"ＭＳ Ｐ明朝"_sj);
    return;
  }
  SetText(g.Font_name_sen, line);
  // A face that cannot be taken falls back to the default face unseen, as the font mapper
  // does; only a renderer that can make no font at all is reported.
  if (sLinks.remakeFont != nullptr && !sLinks.remakeFont()) {
    ErrorReport(u8"選択フォント指定が間違っています"_sj, g.Font_name_sen);
  }
}

void ChoiceHighlightColorCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  const Rgb color =
      sLinks.highlightColor != nullptr ? sLinks.highlightColor(line) : Rgb{kOptionTextColor};
  platform::Surface& bar = Layer(LayerSurface::SenBar);
  FillRect(bar, 0, 0, bar.Width(), bar.Height(), color.r, color.g, color.b);
}

void ChoiceScenarioCommand() {
  if (FindText(ScenarioLine(g.CurrentLine), u8"オフ"_sj) >= 0) {
    g.sentaku_sinario_F = 0;
    return;
  }
  const char* name = NextLine();
  SetText(g.sentaku_sinario, name);
  std::string path(g.tx_path, strnlen(g.tx_path, sizeof g.tx_path));
  SetText(g.sentaku_sinario_path, path.c_str());
  g.sentaku_sinario_F = 1;
}

void DrawDefaultChoiceBar() {
  platform::Surface& bar = Layer(LayerSurface::SenBar);
  FillRect(bar, 0, 0, bar.Width(), bar.Height(), kDefaultBarColor.r, kDefaultBarColor.g,
           kDefaultBarColor.b);
}

int ChoiceHitTest(int x, int y) {
  // The state may come from a damaged snapshot: a row height of 0 or less has no rows, and a
  // count above the window's 27 places is taken as 27.
  const long long h = g.sentaku_h;
  const long long n = std::min(g.sentaku_Max, kMaxChoiceOptions);
  if (h <= 0 || n <= 0) return 0;
  const long long m = g.sentaku_yohaku;
  const long long left = g.sentaku_x;
  const long long top = g.sentaku_y;
  const long long px = x;
  const long long py = y;
  // 1. and 2.
  if (g.senntaku_fix_F == 1 && py > top + m + h * n) return 0;
  if (px < left || px > left + g.sentaku_haba || py < top + m || py > top + g.sentaku_takasa - m) {
    return 0;
  }
  // 3. to 7.
  long long row = (py - top - m) / h + 1;
  if (n <= 9) return static_cast<int>(std::min(row, n));
  const long long r = g.senta27_retu;
  if (r <= 0) return 0;
  row = std::min(row, r);
  const long long second = left + g.senta27_haba + m;
  if (n <= 18) {
    if (px > second) row += r;
  } else {
    const long long third = left + m + 2LL * g.senta27_haba + g.senta27_sukima;
    if (px > third) {
      row += 2 * r;
    } else if (px > second) {
      row += r;
    }
  }
  return row > n ? 0 : static_cast<int>(row);
}

void LeaveChoiceScenario() {
  if (sLinks.returnFromScenario != nullptr) {
    sLinks.returnFromScenario();
  } else {
    g.sen_sinario_kidoF = 0;
  }
}

void PickChoice() {
  g.clk_mati = 0;
  g.sentaku_s = 0;
  g.sentaku_TimeUp_s = 0;
  if (g.sen_sinario_kidoF == 1) LeaveChoiceScenario();
  const int n = ChoiceLabelJump();
  if (n > 0) g.CurrentLine = n;
  g.CurrentLine += 1;
}

void ChoicePointerMove(int x, int y) {
  const int n = ChoiceHitTest(x, y);
  if (n > 0) g.result = n;
}

void ChoiceClick(int x, int y) {
  g.result = ChoiceHitTest(x, y);
  if (g.result > 0) PickChoice();
}

}  // namespace tsumugi
