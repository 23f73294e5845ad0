// The choice tests' fixture.
#include "choice_fixture.h"

#include <cstdio>
#include <cstring>

#include "base/back_buffer.h"
#include "base/layer_surfaces.h"
#include "base/loader.h"
#include "base/pixels.h"
#include "base/scenario_text.h"
#include "host/engine_lifecycle.h"
#include "host/frame_tick.h"
#include "host/window_proc.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi::test {

namespace {

class FaceFont : public platform::Font {};

}  // namespace

std::unique_ptr<platform::Font> OptionTextRenderer::CreateFont(
    const platform::FontRequest& request) {
  // A refused font is not entered in faces, so that list holds just the fonts really made.
  if (refuse) return nullptr;
  faces.push_back(request.faceSjis);
  return std::make_unique<FaceFont>();
}

void OptionTextRenderer::TextOut(platform::Surface& target, int x, int y, std::string_view sjis,
                                 const platform::Font*, const platform::TextStyle&) {
  drawn.push_back({&target, x, y, std::string(sjis)});
}

platform::TextSize OptionTextRenderer::TextExtent(std::string_view sjis, const platform::Font*) {
  // The width counts bytes, not characters: "選択1" is two double-byte characters and a digit, 5
  // bytes, so 40 pixels.
  return {static_cast<int>(sjis.size()) * 8, 18};
}

void ChoiceTest::SetUp() {
  HeadlessTest::SetUp();
  platform::Plat().text = &mText;
  platform::Plat().window = &mWindow;
  platform::Plat().clock = &mClock;
  platform::Plat().sound = &mSound;
  // A failed assertion here ends SetUp, and the test body is then not run on missing surfaces.
  ASSERT_TRUE(CreateBackBuffer());
  ASSERT_TRUE(CreateLayerSurfaces());
  ApplyColorKeys(255, 255, 255);
  SetExtensions();
  SetScenarioName(0, "start.txt");
}

void ChoiceTest::SetExtensions() {
  std::snprintf(g.tx_kaku, sizeof g.tx_kaku, "%s", ".txt");
  std::snprintf(g.bm_kaku, sizeof g.bm_kaku, "%s", ".bmp");
  std::snprintf(g.wv_kaku, sizeof g.wv_kaku, "%s", ".wav");
}

void ChoiceTest::TearDown() {
  // mText is a member and outlives TearDown, so the renderer still exists while the engine drops
  // its fonts.
  ResetAll();  // the fonts made by this fixture's renderer go with it
  ReleaseLayerSurfaces();
  ReleaseBackBuffer();
  HeadlessTest::TearDown();
}

void ChoiceTest::SetLines(const std::vector<std::string>& lines) {
  HeadlessTest::SetLines(lines);
  NormalizeLines();
  g.CurrentLine = 0;
}

std::vector<std::string> ChoiceTest::Block(const std::string& command,
                                           const std::vector<std::string>& options, int labels) {
  std::vector<std::string> lines{command};
  lines.insert(lines.end(), options.begin(), options.end());
  lines.emplace_back("");
  for (int k = 0; k <= labels; ++k) {
    lines.push_back(u8"＃"_sj + std::to_string(k));
    lines.push_back("//" + std::to_string(k));
  }
  lines.emplace_back(u8"＃＃＃＃"_sj);
  return lines;
}

std::vector<std::string> ChoiceTest::Options(int n) {
  std::vector<std::string> options;
  for (int i = 1; i <= n; ++i) options.push_back(u8"選択"_sj + std::to_string(i));
  return options;
}

void ChoiceTest::TickUntilWait(int maxTicks) {
  for (int i = 0; i < maxTicks; ++i) {
    // The flags are checked before the tick, so a window still open from earlier lines means that
    // no tick runs at all.
    if (g.ErrorShowing == 1 || g.clk_mati == 1 || g.sentaku_s == 1 || g.G_Sentaku_s == 1) return;
    // The two empty slots after the lines are not run: the start scenario would restart.
    if (g.CurrentLine >= g.LineCount - 2) return;
    FrameTick();
  }
}

void ChoiceTest::Dismiss() {
  // The recorded Pages() stay; a test that counts later reports clears them separately.
  g.ErrorShowing = 0;
  g.clk_mati = 0;
}

int ChoiceTest::LineOf(const std::string& text) {
  for (int i = 0; i < g.LineCount; ++i) {
    if (text == ScenarioLine(i)) return i;
  }
  return -1;
}

void ChoiceTest::Move(int x, int y) {
  platform::WindowMessage msg;
  msg.type = platform::MessageType::kMouseMove;
  msg.x = x;
  msg.y = y;
  WindowProc(msg);
}

void ChoiceTest::Click(int x, int y) {
  platform::WindowMessage msg;
  msg.type = platform::MessageType::kLButtonDown;
  msg.x = x;
  msg.y = y;
  WindowProc(msg);
}

void ChoiceTest::Key(int key) {
  platform::WindowMessage msg;
  msg.type = platform::MessageType::kKeyDown;
  msg.key = key;
  WindowProc(msg);
}

std::vector<DrawnOption> ChoiceTest::OptionsDrawn() const {
  std::vector<DrawnOption> out;
  for (const DrawnOption& d : mText.drawn) {
    // Surfaces are told apart by address. The record is not emptied here, so a test with several
    // layouts clears mText.drawn between them.
    if (d.target == &Layer(LayerSurface::SenText)) out.push_back(d);
  }
  return out;
}

std::string SolidRegionsBmp(int w, int h, uint32_t (*color)(int x, int y)) {
  // Bitmap rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
  const int rowBytes = (w * 3 + 3) / 4 * 4;
  std::string out = "BM";
  auto put32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto put16 = [&out](uint32_t v) {
    for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  put32(54 + rowBytes * h);
  put32(0);
  put32(54);
  put32(40);
  put32(w);
  put32(h);
  put16(1);
  put16(24);
  put32(0);
  put32(rowBytes * h);
  put32(2835);
  put32(2835);
  put32(0);
  put32(0);
  // A positive height means the bottom row is stored first, while color() counts y from the top.
  for (int y = h - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < w; ++x) {
      const uint32_t c = color(x, y);
      row.push_back(static_cast<char>(c & 0xFF));
      row.push_back(static_cast<char>((c >> 8) & 0xFF));
      row.push_back(static_cast<char>((c >> 16) & 0xFF));
    }
    row.resize(rowBytes, '\0');
    out += row;
  }
  return out;
}

}  // namespace tsumugi::test
