// The click mark and the pseudo cursors: ＃クリックマーク, ＃疑似カーソル, their frame counters and
// the pseudo cursor's drawing.
#include "gfx/cursors.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "base/back_buffer.h"
#include "base/error_report.h"
#include "base/evaluator.h"
#include "base/layer_surfaces.h"
#include "base/parameters.h"
#include "base/pixels.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "gfx/picture_files.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

using platform::Surface;

constexpr int kStripWidth = 640;
constexpr int kStripHeight = 160;
constexpr long long kFrameWidth = 210;   // frames sit 210 pixels apart in a strip
constexpr long long kFrameHeight = 160;  // and fill its height
constexpr int kMarkX = 530;              // the click mark's place without 位置
constexpr int kMarkY = 370;

// As in the composition: values from a damaged state are brought near the screen before they
// reach a copy, far enough out to change nothing that is drawn.
constexpr long long kFar = 1 << 24;

int Near(long long value) { return static_cast<int>(std::clamp(value, -kFar, kFar)); }

// A state text may have lost its terminating NUL in a damaged state file.
template <std::size_t N>
std::string_view StateText(const char (&text)[N]) {
  return {text, strnlen(text, N)};
}

// The picture folder + name, cut to the field's size.
void StoreName(char* field, std::size_t size, const std::string& name) {
  std::string full(StateText(g.bm_path));
  full += name;
  const std::size_t n = std::min(full.size(), size - 1);
  full.copy(field, n);
  field[n] = '\0';
}

// Loads a strip picture from its bitmap file. A picture that does not load leaves the strip
// as it was, so a cursor or mark already in use keeps its frames.
bool LoadStrip(LayerSurface strip, const std::string& name) {
  const std::unique_ptr<Surface> bitmap =
      LoadBmp(PictureFileName(PictureForm::kRelative, name.c_str(), StateText(g.bm_kaku)).c_str());
  if (bitmap == nullptr) return false;
  Surface& target = Layer(strip);
  const Rgb& mask = MaskColor();
  FillRect(target, 0, 0, kStripWidth, kStripHeight, mask.r, mask.g, mask.b);
  platform::CopySurface(target, 0, 0, *bitmap, platform::Rect{0, 0, kStripWidth, kStripHeight},
                        false);
  return true;
}

// The next line as a position. False after the report when it is empty; an expression error is
// reported and counts as 0, so that the lines after it are still read as the command's own.
bool PositionLine(const char* missing, const std::string& name, int& value) {
  const char* line = NextParameterLine(missing, name.c_str());
  if (line == nullptr) return false;
  if (!EvaluateIntegerOrReport(line, line, value)) value = 0;
  return true;
}

// One frame counter, back and forth between 1 and max; a damaged count cannot overflow.
void Bounce(int& frame, int& direction, int max) {
  const long long next = static_cast<long long>(frame) + direction;
  frame = static_cast<int>(std::clamp<long long>(next, INT_MIN, INT_MAX));
  if (frame >= max) {
    direction = -1;
  } else if (frame <= 1) {
    direction = 1;
  }
}

// The variables of one pseudo cursor kind.
struct CursorKind {
  int& on;
  int& hotX;
  int& hotY;
  int& animated;
  int& frame;
  int& direction;
  char* fname;
  std::size_t fnameSize;
  LayerSurface strip;
  const char* orderError;  // first text when the normal cursor is not on (nullptr: normal)
};

CursorKind NormalCursor() {
  return {g.Mouse_Cursol_1F,
          g.mou_cur_centerX,
          g.mou_cur_centerY,
          g.mou_cur_ani_Futuu,
          g.Kle_Futuu_NO,
          g.Kle_Futuu_i,
          g.Mouse_Cursol_1F_fname,
          sizeof g.Mouse_Cursol_1F_fname,
          LayerSurface::CursorStrip,
          nullptr};
}

CursorKind WaitingCursor() {
  return {g.Mouse_Cursol_MatiF,
          g.mou_cur_centerMatiX,
          g.mou_cur_centerMatiY,
          g.mou_cur_ani_Mati,
          g.Kle_M_NO,
          g.Kle_M_i,
          g.Mouse_Cursol_MatiF_fname,
          sizeof g.Mouse_Cursol_MatiF_fname,
          LayerSurface::KleStrip,
          u8"＃疑似カーソルクリック待ちは、（通常の）＃疑似カーソルを"_sj};
}

CursorKind ColorMapCursor() {
  return {g.Mouse_Cursol_UraF,
          g.mou_cur_centerUraX,
          g.mou_cur_centerUraY,
          g.mou_cur_ani_Ura,
          g.Kle_Ura_NO,
          g.Kle_Ura_i,
          g.Mouse_Cursol_UraF_fname,
          sizeof g.Mouse_Cursol_UraF_fname,
          LayerSurface::UraCursorStrip,
          u8"＃疑似カーソル裏画面は、（通常の）＃疑似カーソルを"_sj};
}

CursorKind KindVariables(PseudoCursorKind kind) {
  switch (kind) {
    case PseudoCursorKind::kColorMap:
      return ColorMapCursor();
    case PseudoCursorKind::kWaiting:
      return WaitingCursor();
    default:
      return NormalCursor();
  }
}

// The optional hot spot lines of a cursor that is not defined: taken all the same, so that they
// never run as scenario lines of their own.
void SkipHotSpotLines() {
  if (NextLine()[0] == '\0') return;
  NextLine();
}

// Defines one kind: its strip, its flags and frame counter, its hot spot.
void DefineCursor(const CursorKind& kind, bool animated) {
  const char* nameLine =
      NextParameterLine(u8"＃疑似カーソルの"_sj, u8"ファイル名が指定されていません"_sj);
  if (nameLine == nullptr) return;
  const std::string name = nameLine;
  if (!LoadStrip(kind.strip, name)) {
    ErrorReport(u8"＃疑似カーソルのファイル名が違います"_sj, ScenarioLine(g.CurrentLine));
    SkipHotSpotLines();
    return;
  }
  kind.on = 1;
  StoreName(kind.fname, kind.fnameSize, name);
  const int flag = animated ? 1 : 0;
  kind.animated = flag;
  kind.frame = flag;
  kind.direction = flag;
  // The waiting cursor takes over the click mark's strip and counter.
  if (kind.strip == LayerSurface::KleStrip) g.Kle_M_s = 0;

  kind.hotX = 0;
  kind.hotY = 0;
  // The hot spot lines are optional: an empty line after the name leaves it at (0, 0).
  const char* xLine = NextLine();
  if (xLine[0] == '\0') return;
  int x = 0;
  if (!EvaluateIntegerOrReport(xLine, xLine, x)) x = 0;
  kind.hotX = x;
  int y = 0;
  if (!PositionLine(u8"＃疑似カーソルの中心Ｙ指定がありません"_sj, name, y)) return;
  kind.hotY = y;
}

}  // namespace

PseudoCursorKind ChoosePseudoCursor() {
  if (g.Mouse_Cursol_UraF == 1 && g.G_Sentaku_s == 1 && g.result > 0) {
    return PseudoCursorKind::kColorMap;
  }
  if (g.Mouse_Cursol_MatiF == 1 && g.hyo_Kle_M == 1) return PseudoCursorKind::kWaiting;
  if (g.Mouse_Cursol_1F == 1) return PseudoCursorKind::kNormal;
  return PseudoCursorKind::kNone;
}

CursorBlit PseudoCursorBlit(long long frameLeft, long long hotX, long long hotY, long long mouseX,
                            long long mouseY) {
  const long long e = mouseX - hotX;
  const long long f = mouseY - hotY;
  const long long left = frameLeft + (e < 0 ? -e : 0);
  const long long top = f < 0 ? -f : 0;
  const long long right =
      frameLeft + (e + kFrameWidth > kPictureWidth ? kPictureWidth - e : kFrameWidth);
  const long long bottom = f + kFrameHeight > kPictureHeight ? kPictureHeight - f : kFrameHeight;
  CursorBlit blit;
  blit.source = platform::Rect{Near(left), Near(top), Near(right), Near(bottom)};
  blit.x = Near(std::max(e, 0LL));
  blit.y = Near(std::max(f, 0LL));
  return blit;
}

void DrawPseudoCursor(Surface& back) {
  if (g.MouseInWindow != 1) return;
  const PseudoCursorKind chosen = ChoosePseudoCursor();
  if (chosen == PseudoCursorKind::kNone) return;
  const CursorKind kind = KindVariables(chosen);
  const long long frameLeft =
      kind.animated == 1 ? kFrameWidth * (static_cast<long long>(kind.frame) - 1) : 0;
  const CursorBlit blit = PseudoCursorBlit(frameLeft, kind.hotX, kind.hotY, g.MouseX, g.MouseY);
  // A rectangle left empty by the cut (the mouse far outside a damaged hot spot) draws nothing.
  if (blit.source.right <= blit.source.left || blit.source.bottom <= blit.source.top) return;
  platform::CopySurface(back, blit.x, blit.y, Layer(kind.strip), blit.source, true);
}

void CursorFrameStep() {
  if (g.Kle_M_s == 1 || g.Mouse_Cursol_MatiF == 1) Bounce(g.Kle_M_NO, g.Kle_M_i, g.Kle_M_max);
  if (g.mou_cur_ani_Ura == 1) Bounce(g.Kle_Ura_NO, g.Kle_Ura_i, g.Kle_Ura_max);
  if (g.mou_cur_ani_Futuu == 1) Bounce(g.Kle_Futuu_NO, g.Kle_Futuu_i, g.Kle_Futuu_max);
}

void ClickMarkCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  if (FindText(line, u8"オフ"_sj) >= 0) {
    g.Kle_M_s = 0;
    g.Kle_M_NO = 0;
    g.Kle_M_i = 0;
    g.hyo_Kle_M = 0;
    return;
  }
  const bool positioned = FindText(line, u8"位置"_sj) >= 0;
  const char* nameLine =
      NextParameterLine(u8"＃クリックマークの"_sj, u8"ファイル名が指定されていません"_sj);
  if (nameLine == nullptr) return;
  const std::string name = nameLine;
  StoreName(g.Kle_M_fname, sizeof g.Kle_M_fname, name);
  if (!LoadStrip(LayerSurface::KleStrip, name)) {
    ErrorReport(u8"＃クリックマークのファイル名が違います"_sj, ScenarioLine(g.CurrentLine));
    if (positioned) {
      NextLine();  // the X and Y lines are the command's all the same
      NextLine();
    }
    return;
  }
  if (positioned) {
    int x = 0;
    if (!PositionLine(u8"＃クリックマークのＸ位置指定がありません"_sj, name, x)) return;
    g.Kle_M_BX_seri = x;
    int y = 0;
    if (!PositionLine(u8"＃クリックマークのＹ位置指定がありません"_sj, name, y)) return;
    g.Kle_M_BY_seri = y;
  } else {
    g.Kle_M_BX_seri = kMarkX;
    g.Kle_M_BY_seri = kMarkY;
  }
  g.Kle_M_BX = g.Kle_M_BX_seri;
  g.Kle_M_BY = g.Kle_M_BY_seri;
  g.Kle_M_s = 1;
  g.Kle_M_NO = 1;
  g.Kle_M_i = 1;
  g.Mouse_Cursol_MatiF = 0;
}

void PseudoCursorCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  const bool animated = FindText(line, u8"アニメ"_sj) >= 0;
  const bool off = !animated && FindText(line, u8"オフ"_sj) >= 0;
  PseudoCursorKind which = PseudoCursorKind::kNormal;
  if (FindText(line, u8"裏画面"_sj) >= 0) {
    which = PseudoCursorKind::kColorMap;
  } else if (FindText(line, u8"待ち"_sj) >= 0) {
    which = PseudoCursorKind::kWaiting;
  } else if (off) {
    g.Mouse_Cursol_1F = 0;
    g.Mouse_Cursol_MatiF = 0;
    g.Mouse_Cursol_UraF = 0;
    return;
  }
  const CursorKind kind = KindVariables(which);
  if (kind.orderError != nullptr) {
    if (off) {
      kind.on = 0;
      return;
    }
    if (g.Mouse_Cursol_1F != 1) {
      ErrorReport(kind.orderError, u8"指定した後に設定してください"_sj);
      NextLine();  // the picture name and the hot spot are the command's all the same
      SkipHotSpotLines();
      return;
    }
  }
  DefineCursor(kind, animated);
}

}  // namespace tsumugi
