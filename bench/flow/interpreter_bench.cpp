// Lines per second of the interpreter on a 4000-line scenario of assignments and range
// branches, measured beside the cheapest line there is (a comment) as the reference.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/loader.h"
#include "base/scenario_text.h"
#include "base/variable_store.h"
#include "dispatch/interpreter.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {
namespace {

constexpr int kLines = 4000;

// One block of assignments and a three-way range branch; the counter walks through all three
// alternatives as the run goes on.
const std::vector<std::string> kBlock = {
    u8"Ａ＝Ａ＋１"_sj,
    u8"Ｂ＝（Ａ＊３）／２"_sj,
    u8"＃分岐範囲"_sj,
    u8"Ａ"_sj,
    u8"１００"_sj,
    u8"２００"_sj,
    "",
    u8"＃0"_sj,
    u8"Ｃ＝Ｃ＋１"_sj,
    u8"＃1"_sj,
    u8"Ｃ＝Ｃ＋２"_sj,
    u8"＃2"_sj,
    u8"Ｃ＝Ｃ＋Ｂ"_sj,
    u8"＃＃＃＃"_sj,
};

void Load(const std::vector<std::string>& lines) {
  ClearScenarioText();
  for (size_t i = 0; i < lines.size(); ++i) {
    std::snprintf(ScenarioText[i], kScenarioSlotSize, "%s", lines[i].c_str());
  }
  g.LineCount = static_cast<int>(lines.size()) + 2;
  NormalizeLines();
}

// Runs the loaded scenario once from line 0 as the frame tick does; returns the lines run.
int64_t RunOnce() {
  int64_t run = 0;
  g.CurrentLine = 0;
  while (g.CurrentLine < g.LineCount) {
    ExecuteLine();
    g.CurrentLine += 1;
    ++run;
  }
  return run;
}

void Prepare(const std::vector<std::string>& lines) {
  ResetEngineState();
  ClearVariables();
  AppendNumericVariable(u8"Ａ"_sj);
  AppendNumericVariable(u8"Ｂ"_sj);
  AppendNumericVariable(u8"Ｃ"_sj);
  g.err_OFF = 1;  // a mistake must not cost drawing an error page in the measurement
  Load(lines);
}

void BM_AssignmentsAndBranches(benchmark::State& state) {
  std::vector<std::string> lines;
  while (lines.size() + kBlock.size() <= kLines)
    lines.insert(lines.end(), kBlock.begin(), kBlock.end());
  while (lines.size() < kLines) lines.push_back(u8"Ａ＝Ａ＋０"_sj);
  Prepare(lines);
  int64_t total = 0;
  for (auto _ : state) {
    SetNumericValue(FindNumericVariable(u8"Ａ"_sj), 0);
    SetNumericValue(FindNumericVariable(u8"Ｃ"_sj), 0);
    total += RunOnce();
  }
  // The run must have taken every branch as meant (errors are silenced above).
  int64_t expected = 0;
  const int blocks = kLines / static_cast<int>(kBlock.size());
  for (int a = 1; a <= blocks; ++a) expected += a < 100 ? 1 : a < 200 ? 2 : (a * 3) / 2;
  if (NumericValue(FindNumericVariable(u8"Ｃ"_sj)) != expected) {
    state.SkipWithError("the scenario did not run as meant");
  }
  state.counters["lines_per_second"] =
      benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AssignmentsAndBranches)->Unit(benchmark::kMillisecond);

void BM_CommentLines(benchmark::State& state) {
  Prepare(std::vector<std::string>(kLines, "//"));
  int64_t total = 0;
  for (auto _ : state) total += RunOnce();
  state.counters["lines_per_second"] =
      benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CommentLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tsumugi

BENCHMARK_MAIN();
