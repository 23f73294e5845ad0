// Drawing the text lines of the dialogue and full-screen blocks, their segments, the page-full
// rule and the reveal.
//
// Positions, offsets and counters come from the engine state, which a damaged restored state may
// fill with any value: sums are made in 64 bits, brought into a range far outside the layers but
// safe from overflow before they reach the text service (which cuts what falls outside), and
// counters stop at the ends of int instead of wrapping.
#include "text/dialogue.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

#include "base/embedding.h"
#include "base/error_report.h"
#include "base/frame_hooks.h"
#include "base/layer_surfaces.h"
#include "base/pixels.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"
#include "text/fonts.h"
#include "text/text_style.h"

namespace tsumugi {

namespace {

constexpr long long kFar = 1 << 24;

// The expanded text of the plain line being revealed. iti_moji_moto holds 105 bytes, an expanded
// line up to 255: the whole text is revealed from here and iti_moji_moto keeps its head.
std::string sRevealText;
// The segments of the line being revealed that are complete, for the observer.
std::string sRevealedSegments;
TextLineObserver sObserver = nullptr;

int Near(long long value) { return static_cast<int>(std::clamp(value, -kFar, kFar)); }

int Saturated(long long value) {
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

void Grow(int& value, long long by) { value = Saturated(value + by); }

// Line n of the table, or an empty line for any index outside it.
const char* LineAt(long long n) {
  return n >= 0 && n < kScenarioSlots ? ScenarioLine(static_cast<int>(n)) : "";
}

bool IsStyleLine(const char* line) { return BeginsWith(line, u8"＃文字"_sj); }

// A ＃文字…追加 line: the line before it continues with a segment.
bool IsSegmentLine(const char* line) { return IsStyleLine(line) && Contains(line, u8"追加"_sj); }

// h raised to the size of each ＃文字…追加 line of the pairs from line k on.
int RaisedHeight(int h, long long k) {
  for (; IsSegmentLine(LineAt(k)); k += 2) h = std::max(h, TextStyleSize(LineAt(k)));
  return h;
}

bool Dialogue() { return g.moji_s == 1; }

platform::Surface& TargetLayer() {
  return Layer(Dialogue() ? LayerSurface::Moji : LayerSurface::GamenBun);
}

void ClearTargetLayer() {
  if (Dialogue()) {
    ClearToWhite(TargetLayer());
  } else {
    TargetLayer().FillAll(MaskPixel());
  }
}

uint8_t Channel(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// Draws text in the text colour on the layer's transparent colour; returns its width.
int DrawRun(long long x, long long y, std::string_view text) {
  platform::TextRenderer* renderer = platform::Plat().text;
  const platform::Font* font = DialogueFont();
  platform::TextStyle style;
  style.r = Channel(g.moji_r);
  style.g = Channel(g.moji_g);
  style.b = Channel(g.moji_b);
  const Rgb paper = Dialogue() ? Rgb{255, 255, 255} : MaskColor();
  style.bgR = Channel(paper.r);
  style.bgG = Channel(paper.g);
  style.bgB = Channel(paper.b);
  style.opaque = true;
  if (text.empty()) return 0;
  renderer->TextOut(TargetLayer(), Near(x), Near(y), text, font, style);
  return renderer->TextExtent(text, font).width;
}

// The line's text with its embedded values; empty after a reported error (nothing is drawn).
std::string Expanded(const char* line) {
  std::string text;
  if (!ExpandEmbeddedValues(line, NumberStyle::kPlain, text)) text.clear();
  return text;
}

// Where a segment of the current size sits in a line of height moji_size_max.
long long SegmentOffset() { return (static_cast<long long>(g.moji_size_max) - g.moji_size) / 2; }

void Notify(const std::string& text) {
  if (sObserver != nullptr) {
    sObserver(Dialogue() ? TextLineKind::kDialogue : TextLineKind::kFullScreen, text);
  }
}

void ReportSegmentOnStyleLine() {
  ErrorReport(u8"＃文字追加の次の行が"_sj, u8"＃文字となっています。"_sj);
}

// Moves from a finished segment over the ＃文字…追加 line after it (whose style applies) to the
// next segment's text line. False after reporting a text line that is itself a ＃文字 line.
bool EnterNextSegment() {
  Grow(g.CurrentLine, 1);
  ApplyTextStyle(LineAt(g.CurrentLine));
  Grow(g.CurrentLine, 1);
  if (!IsStyleLine(LineAt(g.CurrentLine))) return true;
  ReportSegmentOnStyleLine();
  return false;
}

void EndReveal() {
  g.iti_moji_Hyou = 0;
  g.iti_moji_n = 0;
  g.moji_x_mae = 0;
  g.iti_moji_tuikaF = 0;
}

// iti_moji_moto keeps the head of the revealed text that fits, cut between characters.
void StoreRevealHead(const std::string& text) {
  size_t cut = 0;
  while (cut < text.size()) {
    const size_t next = std::min(text.size(), cut + (IsLeadByte(text[cut]) ? 2 : 1));
    if (next > sizeof(g.iti_moji_moto) - 1) break;
    cut = next;
  }
  std::memcpy(g.iti_moji_moto, text.data(), cut);
  g.iti_moji_moto[cut] = '\0';
}

void DrawSegments(long long y) {
  long long x = 10;
  std::string line;
  for (;;) {
    const std::string text = Expanded(LineAt(g.CurrentLine));
    x += DrawRun(x, y + SegmentOffset(), text);
    line += text;
    if (!IsSegmentLine(LineAt(static_cast<long long>(g.CurrentLine) + 1))) break;
    if (!EnterNextSegment()) return;
  }
  Grow(g.moji_y_mae, static_cast<long long>(g.moji_size_max) + 2);
  Notify(line);
}

void Redraw() { ComposeFrameFromBelow(1); }

}  // namespace

size_t CharacterPrefixBytes(const std::string& text, int n) {
  size_t bytes = 0;
  for (int k = 0; k < n && bytes < text.size(); ++k) {
    bytes += IsLeadByte(static_cast<unsigned char>(text[bytes])) ? 2 : 1;
  }
  return std::min(bytes, text.size());
}

void DrawTextLine() {
  if (g.moji_gyo == 1) {
    g.moji_y_mae = 0;
    ClearTargetLayer();
  }
  const long long y = static_cast<long long>(g.moji_y_mae) + 10;
  const long long next = static_cast<long long>(g.CurrentLine) + 1;
  if (IsSegmentLine(LineAt(next))) {
    g.moji_size_max = RaisedHeight(g.moji_size, next);
    if (g.iti_moji_F == 1) {
      g.iti_moji_Hyou = 1;
      g.iti_moji_n = 0;
      g.iti_moji_tuikaF = 1;
      sRevealedSegments.clear();
      return;
    }
    DrawSegments(y);
    return;
  }
  if (g.iti_moji_F == 1) {
    g.iti_moji_Hyou = 1;
    g.iti_moji_n = 0;
    // Only a damaged state leaves the flag of a segmented reveal on here; a plain line must not
    // be revealed as segments.
    g.iti_moji_tuikaF = 0;
    sRevealText = Expanded(LineAt(g.CurrentLine));
    StoreRevealHead(sRevealText);
    return;
  }
  const std::string text = Expanded(LineAt(g.CurrentLine));
  DrawRun(10, y, text);
  Grow(g.moji_y_mae, static_cast<long long>(g.moji_size) + 2);
  Notify(text);
}

bool LineFits(int n) {
  const char* line = LineAt(n);
  if (line[0] == '\0') return true;
  int h = g.moji_size;
  long long after = static_cast<long long>(n) + 1;
  if (IsStyleLine(line)) {
    h = TextStyleSize(line);
    after += 1;
  }
  h = RaisedHeight(h, after);
  return static_cast<long long>(g.serifu_H) - 20 >= static_cast<long long>(h) + g.moji_y_mae;
}

void DialogueTextLine() {
  if (g.iti_kaiP_F != 0) return;
  Grow(g.moji_gyo, 1);
  if (!LineFits(g.CurrentLine)) {
    g.moji_gyo = 1;
    g.moji_y_mae = 0;
  }
  DrawTextLine();
  g.hyo_moji = 1;
  Redraw();
  if (!LineFits(Saturated(static_cast<long long>(g.CurrentLine) + 1))) g.clk_mati = 1;
}

void ScreenTextLine() {
  Grow(g.moji_gyo, 1);
  DrawTextLine();
  g.hyo_gamenBun = 1;
  Redraw();
}

void RevealStep() {
  if (g.iti_kaiP_F == 1) return;
  const long long x = static_cast<long long>(g.moji_x_mae) + 10;
  const long long y = static_cast<long long>(g.moji_y_mae) + 10;
  if (g.iti_moji_tuikaF == 1) {
    const std::string text = Expanded(LineAt(g.CurrentLine));
    const size_t shown = CharacterPrefixBytes(text, g.iti_moji_n);
    g.moji_x_mae_tuika = DrawRun(x, y + SegmentOffset(), std::string_view(text).substr(0, shown));
    if (shown < text.size()) return;
    sRevealedSegments += text;
    if (IsSegmentLine(LineAt(static_cast<long long>(g.CurrentLine) + 1))) {
      g.iti_moji_n = 0;
      Grow(g.moji_x_mae, g.moji_x_mae_tuika);
      if (!EnterNextSegment()) {
        // The line is abandoned as the drawing without the reveal abandons it: one report,
        // and execution goes on after the bad line (the reveal moved CurrentLine, so it
        // steps over it too).
        EndReveal();
        Grow(g.CurrentLine, 1);
        sRevealedSegments.clear();
      }
      return;
    }
    EndReveal();
    Grow(g.moji_y_mae, static_cast<long long>(g.moji_size_max) + 2);
    Grow(g.CurrentLine, 1);
    Notify(sRevealedSegments);
    sRevealedSegments.clear();
  } else {
    const size_t shown = CharacterPrefixBytes(sRevealText, g.iti_moji_n);
    DrawRun(x, y, std::string_view(sRevealText).substr(0, shown));
    if (shown < sRevealText.size()) return;
    EndReveal();
    Grow(g.moji_y_mae, static_cast<long long>(g.moji_size) + 2);
    Notify(sRevealText);
  }
  if (Dialogue() && !LineFits(g.CurrentLine)) {
    g.clk_mati = 1;
    if (g.iti_moji_F == 1) g.iti_kaiP_F = 1;
  }
}

void SetTextLineObserver(TextLineObserver observer) { sObserver = observer; }

void ResetReveal() {
  sRevealText.clear();
  sRevealedSegments.clear();
}

void RebuildReveal() {
  sRevealText.assign(g.iti_moji_moto, strnlen(g.iti_moji_moto, sizeof(g.iti_moji_moto)));
  sRevealedSegments.clear();
}

}  // namespace tsumugi
