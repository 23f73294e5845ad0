// Fuzz target of the scenario loader: the input (after a first byte of flags) is written as a
// scenario file into a temporary game folder, loaded, normalised and block-checked; the lines
// that come out are run through the line tests and the command table's matching. Waits run on
// a virtual clock and the quit path only marks a headless window destroyed.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/display.h"
#include "platform/files.h"
#include "platform/null/null_window.h"
#include "platform/null/virtual_clock.h"
#include "platform/platform.h"
#include "scenario/block_check.h"
#include "scenario/command_table.h"
#include "scenario/loader.h"
#include "scenario/scenario_text.h"
#include "scenario/stack.h"
#include "scenario/text_search.h"
#include "state/engine_state.h"

namespace {

using namespace tsumugi;

// Draws nothing: the error pages are built and "shown" without a font library.
class SilentTextRenderer : public platform::TextRenderer {
 public:
  std::unique_ptr<platform::Font> CreateFont(const platform::FontRequest&) override {
    return std::make_unique<platform::Font>();
  }
  const platform::Font* DefaultFont() override { return &mFont; }
  void TextOut(platform::Surface&, int, int, std::string_view, const platform::Font*,
               const platform::TextStyle&) override {}
  platform::TextSize TextExtent(std::string_view sjis, const platform::Font*) override {
    return {static_cast<int>(sjis.size()) * 8, 16};
  }
  bool AddFontFile(const std::string&) override { return true; }
  void RemoveAddedFonts() override {}

 private:
  platform::Font mFont;
};

struct Harness {
  SilentTextRenderer text;
  platform::VirtualClock clock;
  std::unique_ptr<platform::NullWindow> window;
  std::string folder;

  Harness() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tsumugi_fuzz_XXXXXX");
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr || !platform::SetGameFolder(buffer.data())) std::abort();
    folder = buffer.data();
    platform::Plat().text = &text;
    platform::Plat().clock = &clock;
    platform::Plat().headless = true;
  }
  ~Harness() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

Harness& TheHarness() {
  static Harness harness;
  return harness;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Harness& h = TheHarness();
  // A fresh window and display for every input: an overlong file ends in the quit path.
  h.window = std::make_unique<platform::NullWindow>();
  platform::Plat().window = h.window.get();
  CreateDisplay();
  ResetEngineState();
  ResetScenarioStack();
  SetScenarioName(0, "start.st1");

  const uint8_t flags = size > 0 ? data[0] : 0;
  g.en_code = flags & 1;
  g.err_OFF = (flags >> 1) & 1;
  // A std::string, so that an empty file still has a data pointer for the write.
  std::string file;
  if (size > 0) file.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (!platform::WriteGameFileBytes("fuzz.st1", file)) std::abort();

  if (LoadScenario("fuzz.st1") == 1) {
    if (g.LineCount < 3 || g.LineCount > kMaxScenarioLines + 2) std::abort();
    CheckBlocks();
    for (int i = 0; i <= g.LineCount; ++i) {
      const char* line = ScenarioLine(i);
      FindText(line, "オフ");
      FindLastText(line, "\\");
      FindCommandRow(line);
    }
  }
  ShutdownRelease();
  return 0;
}
