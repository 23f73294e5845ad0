// The red error page, its observer and the command that silences it.
#include "base/error_report.h"

#include <cstdarg>
#include <cstdio>

#include "base/back_buffer.h"
#include "base/pixel_format.h"
#include "base/scenario_text.h"
#include "base/stack.h"
#include "base/text_search.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

// Paints the error page into the back buffer, presents it at once and raises the flags clk_mati
// and ErrorShowing; ErrorReport then returns without waiting itself. Its page texts come from the
// shared state g, so the line and paths shown are those current at the call. ErrorCommand sets
// err_OFF, which decides whether a later report does anything.
ErrorPageObserver sObserver = nullptr;

struct PageText {
  int x;
  int y;
  const char* text;
};

// The page's texts go into 256-byte buffers; a longer path is cut there.
using PageBuffer = char[256];
void Format(PageBuffer& buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Format(PageBuffer& buffer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
}

}  // namespace

void SetErrorPageObserver(ErrorPageObserver observer) { sObserver = observer; }

void ErrorReport(const char* message, const char* secondText) {
  // While silenced, a report also skips the beep, the wait flags and the observer, so the script
  // runs on.
  if (g.err_OFF == 1) return;
  if (message == nullptr) message = "";
  if (secondText == nullptr) secondText = "";

  PageBuffer heading;
  PageBuffer lineText;
  PageBuffer scenarioPath;
  PageBuffer picturePath;
  PageBuffer soundPath;
  PageBuffer midiPath;
  PageBuffer pathHeading;
  Format(heading, "%s", u8"●詳しい情報---------------------------------------------"_sj);
  Format(lineText, "%d %s", g.CurrentLine + 1, u8"行目が間違っています"_sj);
  Format(scenarioPath, "%s%s%s", u8"シナリオのパス 「"_sj, g.tx_path, u8"」"_sj);
  Format(picturePath, "%s%s%s", u8"絵のパス       「"_sj, g.bm_path, u8"」"_sj);
  Format(soundPath, "%s%s%s", u8"音のパス       「"_sj, g.wv_path, u8"」"_sj);
  Format(midiPath, "%s%s%s", u8"MIDIのパス     「"_sj, g.md_path, u8"」"_sj);
  Format(pathHeading, "%s", u8"●現在のパス（ファイルの場所）"_sj);

  platform::Surface& back = BackBuffer();
  back.FillAll(RgbToPixel(255, 0, 0));
  // The last two values are the right and bottom edges, not a size: the white panel ends at 620,
  // 460.
  back.Fill(platform::Rect{20, 250, 20 + 600, 250 + 210}, RgbToPixel(255, 255, 255));

  platform::TextRenderer* text = platform::Plat().text;
  const char* fileName = CurrentScenarioName();
  const PageText texts[] = {
      {100, 100, message},  {100, 150, secondText}, {20, 250, heading},      {50, 270, fileName},
      {50, 290, lineText},  {20, 330, pathHeading}, {50, 350, scenarioPath}, {50, 370, picturePath},
      {50, 390, soundPath}, {50, 410, midiPath},
  };
  const platform::Font* font = text->DefaultFont();
  const platform::TextStyle style;  // a fresh device context: black on opaque white
  for (const PageText& t : texts) text->TextOut(back, t.x, t.y, t.text, font, style);

  Present();
  platform::Plat().window->Beep();
  g.clk_mati = 1;
  g.ErrorShowing = 1;
  // Runs last, with the flags already set, and gets empty strings in place of null texts.
  if (sObserver != nullptr) sObserver(g.CurrentLine + 1, fileName, message, secondText);
}

void ErrorCommand() {
  // A command line that does not begin with the off form turns the pages on again.
  g.err_OFF = BeginsWith(ScenarioLine(g.CurrentLine), u8"＃エラーオフ"_sj) ? 1 : 0;
}

}  // namespace tsumugi
