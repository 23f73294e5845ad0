// Variable declarations: the commands that open the numeric and string declaration blocks and
// the declaration of one name (scalar, array or string variable).
#pragma once

namespace tsumugi {

/// Values of g.DeclarationMode.
inline constexpr int kDeclarationNone = 0;
inline constexpr int kDeclarationNumeric = 1;
inline constexpr int kDeclarationString = 2;

/// Commands ＃変数宣言文字 and ＃変数宣言 (the line at g.CurrentLine): open a block, or report
/// why not.
void DeclarationCommand();

/// A line inside an open declaration block (the line at g.CurrentLine): declares it as a
/// numeric or a string variable, as g.DeclarationMode says.
void DeclarationLine();

/// Declares a numeric scalar, or an array name［N］ as the N+1 elements name:0: ... name:N:.
void DeclareNumericVariable(const char* line);

/// Declares a string variable.
void DeclareStringVariable(const char* line);

}  // namespace tsumugi
