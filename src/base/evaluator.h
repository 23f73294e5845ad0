// The arithmetic of expressions: bracket removal, the flat evaluation in single precision with
// results carried as "%f" text, and EvaluateInteger, the reading of a numeric parameter.
#pragma once

#include "base/expr_text.h"

namespace tsumugi {

/// Evaluates a bracket-free normalised text (half-width digits, ".", operators, spaces; only
/// the first 255 bytes are scanned) into a "%f" number text or an "ERR:" text.
void EvaluateFlat(const char* text, ExprText& result);

/// Evaluates a normalised text with brackets, innermost first, into a "%f" number text or an
/// "ERR:" text.
void EvaluateExpression(const char* text, ExprText& result);

/// Reads a numeric parameter: substitutes variables, evaluates and truncates toward zero.
/// True with the value; false with the error text in error (see ExprText::Reported).
bool EvaluateInteger(const char* text, int& value, ExprText& error);

/// EvaluateInteger that shows a failure through ErrorReport (the error text, then secondText)
/// unless the evaluator has shown it already. True with the value.
bool EvaluateIntegerOrReport(const char* text, const char* secondText, int& value);

}  // namespace tsumugi
