// Embedded values in displayed text: "＃（expression）＃" becomes the expression's integer
// value, "”（name）”" the text of a string variable.
#pragma once

#include <string>

namespace tsumugi {

/// How embedded numbers are written.
enum class NumberStyle {
  kPlain,         ///< the digits only ("%d"): dialogue, full-screen text, choices, strings
  kRightAligned,  ///< right-aligned in 8 columns ("%8d"): the variable display
};

/// Longest text an expansion may grow to; a string variable that embeds itself stops here.
inline constexpr size_t kExpandedTextMax = 255;

/// Expands the embedded values of text into out. False after a reported error (out is empty
/// then, and the caller shows or stores nothing).
bool ExpandEmbeddedValues(const char* text, NumberStyle style, std::string& out);

/// The hook through which the save screens replace "＃時間（n）＃" markers by a slot's save
/// time; it runs last on every expanded text.
using SaveTimeExpander = void (*)(std::string& text);
/// Sets the save-time hook (nullptr: markers stay as they are).
void SetSaveTimeExpander(SaveTimeExpander expander);

}  // namespace tsumugi
