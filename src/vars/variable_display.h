// The variable display (a framed box of lines with embedded values, drawn into ParaHyo) and the
// text input command that lets the player type the value of a string variable.
#pragma once

#include <string>

namespace tsumugi {

/// Most display lines (the slots of g.hen_hyou used).
inline constexpr int kDisplayLineMax = 20;

/// Line pitch of the display in pixels, whatever the font.
inline constexpr int kDisplayLinePitch = 20;

/// Most bytes the text input stores into its string variable.
inline constexpr int kTextInputStoredMax = 79;

/// Byte limit of the input box when the command gives none (or one of 0 or less).
inline constexpr int kTextInputDefaultLimit = 80;

/// ＃変数表示 (the lines form or the 半透明 background form), ＃変数表示位置 and
/// ＃変数表示フォント: the line at g.CurrentLine, told apart here.
void VariableDisplayCommand();

/// ＃変数表示オフ: hides the display and composes the frame at once.
void VariableDisplayOffCommand();

/// Redraws the display into ParaHyo from the stored lines, their values expanded now.
void DrawVariableDisplay();

/// ＃文字入力: the next line names the string variable, with 文字数 the line after it the byte
/// limit; opens the input box and waits until the player presses Enter in it.
void TextInputCommand();

/// The player pressed Enter in the input box: its text (Shift-JIS) becomes the value of the
/// target variable, at most kTextInputStoredMax bytes, cut before a character that would be
/// split; the box closes and execution goes on.
void FinishTextInput(const std::string& sjis);

/// The first bytes of a Shift-JIS text, at most maxBytes, cut before a double-byte character
/// that would be split.
std::string CutShiftJis(const std::string& sjis, size_t maxBytes);

}  // namespace tsumugi
