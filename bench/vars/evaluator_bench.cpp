// Expressions per second of the evaluator (substitution, brackets, flat evaluation) on a mix of
// its table cases with and without variables, measured beside a reference that only reads one
// number and prints it back as "%f", the least any stage of the evaluator does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "base/evaluator.h"
#include "base/substitution.h"
#include "base/variable_store.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {
namespace {

constexpr const char* kMix[] = {
    "1+2*3",
    "(1+2)*3",
    u8"１＋２＊３"_sj,
    "7/2",
    "-7/2",
    "10/3*3",
    "(10/3)*3",
    "(1/3)*3",
    "(2/3)*3",
    "7%-3",
    "2--3",
    "2*-3",
    "1-2-3",
    "2*3%4",
    "5000*5000/5",
    u8"HP－ＤＭＧ＊２"_sj,
    "10-X",
    "X*X",
    u8"A［I＋1］＊２"_sj,
    "(5000*5000)/5",
    "2*(1/(0))",
    "HP+Z",
};
constexpr int kMixSize = static_cast<int>(sizeof kMix / sizeof kMix[0]);

void Declare(const char* name, int value) {
  AppendNumericVariable(name);
  SetNumericValue(FindNumericVariable(name), value);
}

void Prepare() {
  ResetEngineState();
  ClearVariables();
  // A store of realistic size, so that lookups go through populated buckets.
  char name[32];
  for (int i = 0; i < 2000; ++i) {
    std::snprintf(name, sizeof name, "v%d", i);
    Declare(name, i);
  }
  Declare("HP", 30);
  Declare(u8"ＤＭＧ"_sj, 4);
  Declare("X", -5);
  Declare("I", 2);
  for (int k = 0; k <= 5; ++k) {
    std::snprintf(name, sizeof name, "A:%d:", k);
    Declare(name, k == 3 ? 7 : 0);
  }
}

void BM_EvaluatorTableMix(benchmark::State& state) {
  Prepare();
  int64_t errors = 0;
  for (auto _ : state) {
    for (const char* expression : kMix) {
      ExprText substituted;
      SubstituteVariables(expression, substituted);
      ExprText result;
      if (!substituted.IsError()) EvaluateExpression(substituted.Get(), result);
      errors += substituted.IsError() || result.IsError();
      benchmark::DoNotOptimize(result);
    }
  }
  state.SetItemsProcessed(state.iterations() * kMixSize);
  state.counters["errors_per_mix"] = static_cast<double>(errors) / state.iterations();
}
BENCHMARK(BM_EvaluatorTableMix);

void BM_EvaluateIntegerParameter(benchmark::State& state) {
  Prepare();
  int value = 0;
  for (auto _ : state) {
    ExprText error;
    EvaluateInteger(u8"(HP＋ＤＭＧ)＊２－X"_sj, value, error);
    benchmark::DoNotOptimize(value);
  }
  if (value != 73) state.SkipWithError("wrong value");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateIntegerParameter);

// Reference: one number read and printed back, per expression of the mix.
void BM_ReferenceReadAndPrintOneNumber(benchmark::State& state) {
  char out[64];
  for (auto _ : state) {
    for (int i = 0; i < kMixSize; ++i) {
      const float v = static_cast<float>(std::strtod("3.333333", nullptr));
      std::snprintf(out, sizeof out, "%f", static_cast<double>(v * 3.0f));
      benchmark::DoNotOptimize(out);
    }
  }
  state.SetItemsProcessed(state.iterations() * kMixSize);
}
BENCHMARK(BM_ReferenceReadAndPrintOneNumber);

}  // namespace
}  // namespace tsumugi

BENCHMARK_MAIN();
