// Fuzz target of the variable save reader: the input (after a first byte of flags) is written as
// a save file into a temporary game folder and loaded over a game with declared variables,
// plain or scrambled, with or without resuming; a load that succeeds is saved and loaded again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/null/virtual_clock.h"
#include "platform/platform.h"
#include "save/variable_save.h"
#include "scenario/scenario_text.h"
#include "scenario/stack.h"
#include "state/engine_state.h"
#include "vars/variable_store.h"

namespace {

using namespace tsumugi;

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
  std::string folder;

  Harness() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tsumugi_fuzz_vs_XXXXXX");
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr || !platform::SetGameFolder(buffer.data())) std::abort();
    folder = buffer.data();
    platform::Plat().text = &text;
    platform::Plat().clock = &clock;
    platform::Plat().headless = true;
    platform::WriteGameFileBytes("start.txt", "line0\nline1\n");
    platform::WriteGameFileBytes("sub.txt", "s0\ns1\ns2\n");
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

// The declarations of the seeds' game.
void DeclareGame() {
  ClearVariables();
  for (const char* name : {"HP", "A:0:", "A:1:", "A:2:"}) AppendNumericVariable(name);
  AppendStringVariable("名前");
}

void CheckStore() {
  if (NumericCount() < 0 || NumericCount() > kNumericLimit + 1) std::abort();
  if (StringCount() < 0 || StringCount() > kStringLimit) std::abort();
  for (int i = 0; i < StringCount(); ++i) {
    if (std::strlen(StringValue(i)) >= kStringValueSize) std::abort();
    if (std::strlen(StringName(i)) >= kNameSlotSize) std::abort();
  }
  if (g.StackLevel < 0 || g.StackLevel >= kScenarioStackLevels) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TheHarness();
  ResetEngineState();
  ResetScenarioStack();
  SetScenarioName(0, "start.txt");
  DeclareGame();

  const uint8_t flags = size > 0 ? data[0] : 0;
  g.SaveFilesScrambled = flags & 1;
  const int resume = (flags >> 1) & 1;
  std::string file;
  if (size > 0) file.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (!platform::WriteGameFileBytes("fuzz.dat", file)) std::abort();

  if (LoadVariables("fuzz.dat", resume) == 1) {
    CheckStore();
    // What was loaded saves and loads back to the same text.
    const std::string saved = VariableSaveText();
    if (SaveVariables("again.dat") != 0) std::abort();
    if (LoadVariables("again.dat", 0) != 1) std::abort();
    if (VariableSaveText() != saved) std::abort();
  }
  CheckStore();
  return 0;
}
