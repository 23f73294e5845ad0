// Fuzz target of the interpreter: after two bytes of flags the input is the start scenario of a
// headless game and, after a NUL byte, the save file "save1.txt" it may load; the game is played
// by the real main loop for a bounded number of frame ticks. Every tick that waits is answered
// with a click, a right click or a key, picked by the second flag byte, so waits, error pages
// and choices move on; two sub-scenarios (one calling the other, one saving) lie ready in the
// game folder, which is emptied before each input. At the end of the budget the quit path ends
// the loop.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "base/loader.h"
#include "base/quit.h"
#include "base/stack.h"
#include "base/variable_store.h"
#include "host/display.h"
#include "host/engine_lifecycle.h"
#include "host/main_loop.h"
#include "platform/files.h"
#include "platform/null/null_window.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"
#include "support/headless_platform.h"
#include "support/temp_folder.h"

namespace {

using namespace tsumugi;

// Frame ticks one input may run; enough for a few passes over a small scenario.
constexpr int kTickBudget = 600;
// Error pages one input may show. Each costs a whole picture, and mutated scenarios are mostly
// unknown lines, so after these the rest are silenced and the run goes on at line speed.
constexpr int kPageBudget = 8;

// The headless services in a temporary game folder with the scenarios the seeds call.
struct Harness {
  test::HeadlessPlatform headless;
  test::TempFolder folder{"fuzz_run"};
  std::unique_ptr<platform::NullWindow> window;

  Harness() {
    if (!folder.Ok() || !platform::SetGameFolder(folder.Path())) std::abort();
    headless.Install(test::HeadlessPlatform::kText | test::HeadlessPlatform::kClock |
                     test::HeadlessPlatform::kMessageBoxes);
  }

  // Only the fixed scenarios: nothing an earlier input saved may change how this one runs.
  void FreshFolder() const {
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      std::filesystem::remove_all(entry.path());
    }
    platform::WriteGameFileBytes(
        "ko.txt",
        u8"入った子\n＃別シナリオ\nmago\n戻った子\n＃ＧＯ\n終わり\n＃ラベル\n後半\n"
        u8"ＨＰ＝ＨＰ＋５\n＃セーブ\nsave1.txt\n＃ラベル\n終わり\n"_sj);
    platform::WriteGameFileBytes("mago.txt", u8"入った孫\n"_sj);
  }
};

Harness& TheHarness() {
  static Harness harness;
  return harness;
}

// Answers each waiting tick with the input the flags chose, and ends the run at the budget.
class FuzzDriver : public LoopDriver {
 public:
  explicit FuzzDriver(uint8_t answers) : mAnswers(answers) {}

  void AfterTick(const TickResult& tick) override {
    if (mQuitting) return;
    if (++mTicks >= kTickBudget) {
      mQuitting = true;
      QuitProgram();
      return;
    }
    if (!tick.waited) return;
    if (g.ErrorShowing == 1 && ++mPages >= kPageBudget) g.err_OFF = 1;
    platform::WindowMessage msg;
    msg.x = 320;
    msg.y = 240;
    switch ((mAnswers >> (2 * (mWaits++ % 4))) & 3) {
      case 0:
        msg.type = platform::MessageType::kLButtonDown;
        break;
      case 1:
        msg.type = platform::MessageType::kRButtonDown;
        break;
      case 2:
        msg.type = platform::MessageType::kKeyDown;
        msg.key = platform::kVkReturn;
        break;
      default:
        msg.type = platform::MessageType::kKeyDown;
        msg.key = platform::kVkDown;
        break;
    }
    platform::Plat().window->PostMessage(msg);
  }

 private:
  uint8_t mAnswers;
  int mTicks = 0;
  int mWaits = 0;
  int mPages = 0;
  bool mQuitting = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Harness& h = TheHarness();
  if (size < 2) return 0;
  // A fresh window, display and game for every input.
  h.window = std::make_unique<platform::NullWindow>();
  platform::Plat().window = h.window.get();
  h.FreshFolder();
  ResetAll();
  if (CreateDisplay() != 1) std::abort();

  // Error pages off from the start, or after the page budget.
  g.err_OFF = data[0] & 1;
  const std::string_view files(reinterpret_cast<const char*>(data) + 2, size - 2);
  const size_t nul = files.find('\0');
  if (!platform::WriteGameFileBytes("start.txt", files.substr(0, nul))) std::abort();
  if (nul != std::string_view::npos &&
      !platform::WriteGameFileBytes("save1.txt", files.substr(nul + 1))) {
    std::abort();
  }
  SetScenarioName(0, "start.txt");
  if (LoadScenario("start.txt") != 1) {
    ShutdownRelease();
    return 0;
  }
  FuzzDriver driver(data[1]);
  RunMainLoop(&driver);
  // Whatever the scenario did, every string variable still fits its buffer.
  for (int i = 0; i < StringCount(); ++i) {
    if (std::strlen(StringValue(i)) >= kStringValueSize) std::abort();
    if (std::strlen(StringName(i)) >= kNameSlotSize) std::abort();
  }
  return 0;
}
