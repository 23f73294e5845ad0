// Fuzz target of the expression evaluator: the input is taken as an expression, a flat text, an
// element reference, a text with embedded values and an assignment line, over a store that
// holds scalars, an array and string variables (one of which embeds itself).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/embedding.h"
#include "base/evaluator.h"
#include "base/loader.h"
#include "base/number_text.h"
#include "base/scenario_text.h"
#include "base/substitution.h"
#include "base/variable_store.h"
#include "host/engine_lifecycle.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"
#include "support/silent_text_renderer.h"
#include "vars/variable_commands.h"

namespace {

using namespace tsumugi;

void Declare(const char* name, int value) {
  AppendNumericVariable(name);
  SetNumericValue(FindNumericVariable(name), value);
}

void ResetStore() {
  ClearVariables();
  Declare("HP", 30);
  Declare(u8"ＤＭＧ"_sj, 4);
  Declare("X", -5);
  Declare("I", 2);
  Declare("BIG", 2147483647);
  Declare("MIN", -2147483647 - 1);
  for (int k = 0; k <= 5; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "A:%d:", k);
    Declare(name, k);
  }
  AppendStringVariable("S");
  SetStringValue(0, u8"a”（S）”"_sj);
  AppendStringVariable("T");
  SetStringValue(1, u8"＃（HP）＃”（S）”"_sj);
}

// Each result is a number text or an error text, and fits its buffer.
void Check(const ExprText& result) {
  if (std::strlen(result.Get()) != result.Length() || result.Length() >= kExprTextSize) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Draws nothing: error pages are built and "shown" without a font library.
  static test::SilentTextRenderer text;
  platform::Plat().text = &text;
  ResetAll();
  ResetStore();

  const std::string input(reinterpret_cast<const char*>(data), size);
  const char* expression = input.c_str();  // cut at the first NUL, as the engine's texts are

  ExprText result;
  SubstituteVariables(expression, result);
  Check(result);
  if (!result.IsError()) {
    ExprText evaluated;
    EvaluateExpression(result.Get(), evaluated);
    Check(evaluated);
    // A number result lies within the range of a flat evaluation.
    if (!evaluated.IsError()) {
      const int32_t v = LeadingInteger(evaluated.Get());
      if (v > 10000000 || v < -10000000) std::abort();
    }
  }
  EvaluateFlat(expression, result);
  Check(result);
  EvaluateExpression(expression, result);
  Check(result);
  ResolveElementName(expression, result);
  Check(result);
  int value = 0;
  EvaluateInteger(expression, value, result);

  std::string expanded;
  ExpandEmbeddedValues(expression, NumberStyle::kRightAligned, expanded);
  // An expansion never grows a text past the limit (a longer input is left as it is).
  if (expanded.size() > kExpandedTextMax && expanded.size() > std::strlen(expression)) std::abort();

  // The input as a scenario line of an assignment and of the commands' parameter lines.
  ClearScenarioText();
  std::snprintf(ScenarioText[0], kScenarioSlotSize, "%s", expression);
  std::snprintf(ScenarioText[1], kScenarioSlotSize, "%s", expression);
  std::snprintf(ScenarioText[2], kScenarioSlotSize, "%s", expression);
  g.LineCount = 5;
  g.CurrentLine = 0;
  AssignmentCommand();
  g.CurrentLine = 0;
  ShuffleCommand();
  g.CurrentLine = 0;
  StringAssignCommand();
  if (std::strlen(StringValue(0)) >= kStringValueSize) std::abort();
  return 0;
}
