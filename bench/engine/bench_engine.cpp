// Interpreter speed (lines per second through FrameTick, headless) on a 4000-line scenario of
// comments and path commands, and the player's start-up time to its first presented frame.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "base/loader.h"
#include "base/scramble.h"
#include "base/stack.h"
#include "host/main_loop.h"
#include "platform/files.h"
#include "platform/freetype/freetype_text.h"
#include "platform/null/headless_message_boxes.h"
#include "platform/null/null_window.h"
#include "platform/null/virtual_clock.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace tsumugi;

// <chrono> does not compile with the Shift-JIS execution character set; use the C clock.
double NowSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Writes a scrambled start scenario made of the given plain (Shift-JIS) text.
void WriteStartScenario(const fs::path& folder, const std::string& plain) {
  fs::create_directories(folder);
  std::string stored = plain;
  ByteScramble(reinterpret_cast<unsigned char*>(stored.data()), stored.size());
  std::FILE* f = std::fopen((folder / "start.st1").c_str(), "wb");
  std::fwrite(stored.data(), 1, stored.size(), f);
  std::fclose(f);
}

std::string PathCommandScenario(int lines) {
  std::string text;
  for (int i = 0; i < lines; i += 4) {
    text += u8"// 絵と音のパスを切り替える\n"_sj;
    text += u8"＃絵のパス\n"_sj;
    text += "pictures\\\n";
    text += (i % 8 == 0) ? u8"＃音のパス\n"_sj : u8"// コメント\n"_sj;
  }
  return text;
}

void BM_InterpreterLines(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / "tsumugi_bench_interp";
  WriteStartScenario(folder, PathCommandScenario(4000));
  platform::NullWindow window;
  platform::VirtualClock clock(1);
  platform::HeadlessMessageBoxes boxes(true, stderr);
  platform::Platform& plat = platform::Plat();
  plat.window = &window;
  plat.clock = &clock;
  plat.messageBoxes = &boxes;
  platform::SetGameFolder(folder.string());
  ResetEngineState();
  FindStartScenario();
  LoadScenario("start.st1");
  const int lines = g.LineCount - 10;
  int64_t executed = 0;
  for (auto _ : state) {
    g.CurrentLine = 1;  // line 0 would block-check the file again on every pass
    for (int i = 0; i < lines; ++i) FrameTick();
    executed += lines;
  }
  state.SetItemsProcessed(executed);
  state.counters["lines_per_second"] =
      benchmark::Counter(static_cast<double>(executed), benchmark::Counter::kIsRate);
  plat = platform::Platform{};
  fs::remove_all(folder);
}
BENCHMARK(BM_InterpreterLines)->Unit(benchmark::kMillisecond);

// The player, headless, on a game whose first line waits for a click: it starts, presents its
// first frame at that wait and, with no script, quits there.
void BM_StartupToFirstFrame(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / "tsumugi_bench_startup";
  WriteStartScenario(folder, u8"＃クリック待ち\n"_sj);
  {
    // No start-up notice box: it would only print to stderr headless.
    std::FILE* ini = std::fopen((folder / "tumu.ini").c_str(), "wb");
    std::fputs(u8"＃注意オフ\n"_sj, ini);
    std::fclose(ini);
  }
  std::string game = folder.string();
  char arg0[] = TSUMUGI_PLAYER;
  char arg1[] = "--headless";
  char* argv[] = {arg0, arg1, game.data(), nullptr};
  for (auto _ : state) {
    const double start = NowSeconds();
    pid_t pid = 0;
    if (posix_spawn(&pid, arg0, nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start the player");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    state.SetIterationTime(NowSeconds() - start);
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
