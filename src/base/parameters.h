// Reading a command's parameter lines: the lines after the command line, taken one by one by
// moving g.CurrentLine, each reported in the command's own words when it is empty or names no
// declared variable.
#pragma once

namespace tsumugi {

/// The texts of a parameter line that must name a declared variable.
struct VariableParameterTexts {
  const char* missing;        ///< first text when the line is empty
  const char* missingSecond;  ///< second text when the line is empty
  const char* undeclared;     ///< first text when no such variable is declared (the name is second)
};

/// Moves g.CurrentLine to the next line and returns it, empty or not.
const char* NextLine();

/// The line at g.CurrentLine, or nullptr after reporting (missing, missingSecond) when it is
/// empty.
const char* ParameterLine(const char* missing, const char* missingSecond);

/// Moves g.CurrentLine to the next line, then as ParameterLine.
const char* NextParameterLine(const char* missing, const char* missingSecond);

/// The index of the numeric variable named by the line at g.CurrentLine, or -1 after the
/// report of an empty line or an undeclared name.
int NumericVariableParameter(const VariableParameterTexts& texts);

/// Moves g.CurrentLine to the next line, then as NumericVariableParameter.
int NextNumericVariableParameter(const VariableParameterTexts& texts);

/// Moves g.CurrentLine to the next line; the index of the string variable it names, or -1
/// after the report of an empty line or an undeclared name.
int NextStringVariableParameter(const VariableParameterTexts& texts);

/// Moves g.CurrentLine to the next line and evaluates it as an integer expression. False after
/// reporting an empty line (missing, missingSecond) or the evaluator's error.
bool NextIntegerParameter(const char* missing, const char* missingSecond, int& value);

}  // namespace tsumugi
