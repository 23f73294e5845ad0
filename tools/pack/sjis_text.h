// Text conversions of the packer: UTF-8 source text to the stored Shift-JIS form and back, with
// the checks that make sure the text comes back exactly as it was written.
#pragma once

#include <string>
#include <vector>

namespace tsumugi::pack {

/// A problem found in a text, with its line (1-based; 0 when the whole file is meant).
struct TextProblem {
  int line = 0;
  std::string message;
};

/// Turns UTF-8 text with LF or CR LF line ends into Shift-JIS with LF line ends. Fails (and
/// fills problems) when a byte or character would not come back: invalid UTF-8, NUL, 0x1A,
/// a CR not followed by LF, a character without an exact Shift-JIS form.
bool PackText(const std::string& utf8, std::string& sjisOut, std::vector<TextProblem>& problems);

/// Turns Shift-JIS text into UTF-8. Fails (and fills problems) on bytes that are not Shift-JIS.
bool UnpackText(const std::string& sjis, std::string& utf8Out, std::vector<TextProblem>& problems);

/// What a Windows text-mode read makes of stored bytes: each CR LF becomes LF and a byte 0x1A
/// ends the text.
std::string TextModeRead(const std::string& stored);

/// True when a file or folder name (UTF-8) has an exact Shift-JIS form, so that a scenario
/// can name it.
bool NameHasShiftJisForm(const std::string& utf8Name);

/// Number of lines of LF-separated text (a last line without LF counts).
int CountLines(const std::string& text);

/// Longest line of LF-separated text in bytes, and its 1-based number.
int LongestLine(const std::string& text, int& lineNumber);

}  // namespace tsumugi::pack
