// The name stages of expressions: array element references rewritten to element names, then
// variable names replaced by their values and full-width characters by half-width ones.
#pragma once

#include "base/expr_text.h"

namespace tsumugi {

/// Replaces every numeric variable name of a text without array references by "(value)" and
/// full-width digits, operators, brackets and spaces by half-width ones (a tab becomes a
/// space). An undeclared name gives "ERR:該当する %s が宣言されていません".
void SubstituteNames(const char* text, ExprText& result);

/// Rewrites array references name［index］ (innermost first) to element names name:k:, then
/// runs SubstituteNames. A failed index is reported here ("配列変数の中身が間違っています")
/// and the result is an error text marked as reported.
void SubstituteVariables(const char* text, ExprText& result);

/// Rewrites the array references of a text to element names without substituting names.
/// Returns the element number of the last reference rewritten, or -1 (no reference, or a
/// failure: then rewritten holds the error text).
int ResolveElementName(const char* text, ExprText& rewritten);

}  // namespace tsumugi
