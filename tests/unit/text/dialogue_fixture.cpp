// The dialogue tests' fixture.
#include "dialogue_fixture.h"

#include "base/back_buffer.h"
#include "base/layer_surfaces.h"
#include "base/loader.h"
#include "dispatch/interpreter.h"
#include "host/animation_step.h"
#include "host/window_proc.h"
#include "platform/platform.h"
#include "state/engine_state.h"

namespace tsumugi::test {

// Drives dialogue scenarios without a window and records what they draw. SetLines prepares the
// text, RunUntilWait executes it up to a wait, and RevealAll or Click then moves on from there.
// The renderer logs each text with its target surface, which TextsOn uses to pick out one layer.
std::unique_ptr<platform::Font> RecordingTextRenderer::CreateFont(
    const platform::FontRequest& request) {
  createdHeights.push_back(request.height);
  return std::make_unique<RecordedFont>(request);
}

void RecordingTextRenderer::TextOut(platform::Surface& target, int x, int y, std::string_view sjis,
                                    const platform::Font* font, const platform::TextStyle& style) {
  // The cast gives null for no font or a foreign one; such texts are logged with height 0.
  const auto* recorded = dynamic_cast<const RecordedFont*>(font);
  drawn.push_back(
      {&target, x, y, std::string(sjis), recorded ? recorded->request.height : 0, style});
}

platform::TextSize RecordingTextRenderer::TextExtent(std::string_view sjis,
                                                     const platform::Font* font) {
  const auto* recorded = dynamic_cast<const RecordedFont*>(font);
  // Eight pixels per byte make a double-byte character 16 wide, so layouts can be computed by
  // hand.
  return {static_cast<int>(sjis.size()) * 8, recorded ? recorded->request.height : 16};
}

void TextTest::SetUp() {
  HeadlessTest::SetUp();
  platform::Plat().text = &mText;
  ASSERT_TRUE(CreateBackBuffer());
  ASSERT_TRUE(CreateLayerSurfaces());
  ApplyColorKeys(255, 255, 255);
}

void TextTest::TearDown() {
  ResetAll();  // the fonts made by this fixture's renderer go with it
  ReleaseLayerSurfaces();
  ReleaseBackBuffer();
  HeadlessTest::TearDown();
}

void TextTest::SetLines(const std::vector<std::string>& lines) {
  HeadlessTest::SetLines(lines);
  // Lines set directly do not pass through the loader, so labels and block ends are normalised
  // here.
  NormalizeLines();
  g.CurrentLine = 0;
}

int TextTest::RunUntilWait(int maxLines) {
  int run = 0;
  // Stops at a click wait, an error page, text being revealed, a page break or the end of the
  // text; maxLines bounds a scenario that loops.
  while (run < maxLines && g.clk_mati == 0 && g.ErrorShowing == 0 && g.iti_moji_Hyou == 0 &&
         g.iti_kaiP_F == 0 && g.CurrentLine < g.LineCount) {
    ExecuteLine();
    // While iti_moji_tuikaF is 1 the line is not finished, so the next pass executes it again. The
    // returned count is therefore of calls, not of lines.
    if (g.iti_moji_tuikaF != 1) g.CurrentLine += 1;
    ++run;
  }
  return run;
}

void TextTest::Click() { PlainClick(); }

int TextTest::RevealAll(int maxSteps) {
  int steps = 0;
  while (steps < maxSteps && g.iti_moji_Hyou == 1 && g.iti_kaiP_F == 0 && g.ErrorShowing == 0) {
    AnimationStep();
    ++steps;
  }
  return steps;
}

std::vector<std::string> TextTest::TextsOn(const platform::Surface& layer) const {
  std::vector<std::string> out;
  for (const DrawnText& d : mText.drawn) {
    // Layers are told apart by address, so the caller must pass the very surface that was drawn
    // on.
    if (d.target == &layer) out.push_back(d.text);
  }
  return out;
}

}  // namespace tsumugi::test
