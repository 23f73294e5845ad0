// Parameter lines of the commands.
#include "base/parameters.h"

#include "base/error_report.h"
#include "base/evaluator.h"
#include "base/scenario_text.h"
#include "base/variable_store.h"
#include "state/engine_state.h"

namespace tsumugi {

const char* NextLine() {
  g.CurrentLine += 1;
  return ScenarioLine(g.CurrentLine);
}

const char* ParameterLine(const char* missing, const char* missingSecond) {
  const char* line = ScenarioLine(g.CurrentLine);
  if (line[0] != '\0') return line;
  ErrorReport(missing, missingSecond);
  return nullptr;
}

const char* NextParameterLine(const char* missing, const char* missingSecond) {
  // The move comes before the check and is not undone on failure: after a report g.CurrentLine
  // stands on the empty line, and another call would read the line after it.
  g.CurrentLine += 1;
  return ParameterLine(missing, missingSecond);
}

// Both failures give -1 and have already been reported, so a caller only needs to stop. Index 0 is
// a valid variable; test for a negative result, not for zero.
int NumericVariableParameter(const VariableParameterTexts& texts) {
  const char* name = ParameterLine(texts.missing, texts.missingSecond);
  if (name == nullptr) return -1;
  const int index = FindNumericVariable(name);
  if (index < 0) ErrorReport(texts.undeclared, name);
  return index;
}

int NextNumericVariableParameter(const VariableParameterTexts& texts) {
  g.CurrentLine += 1;
  return NumericVariableParameter(texts);
}

int NextStringVariableParameter(const VariableParameterTexts& texts) {
  const char* name = NextParameterLine(texts.missing, texts.missingSecond);
  if (name == nullptr) return -1;
  const int index = FindStringVariable(name);
  if (index < 0) ErrorReport(texts.undeclared, name);
  return index;
}

bool NextIntegerParameter(const char* missing, const char* missingSecond, int& value) {
  const char* line = NextParameterLine(missing, missingSecond);
  // The && keeps an empty line from reaching the evaluator, so it produces one report and leaves
  // value untouched.
  return line != nullptr && EvaluateIntegerOrReport(line, line, value);
}

}  // namespace tsumugi
