// Dialogue and full-screen text: the lines of an open ＃セリフ or ＃文章 block drawn onto their
// text layer, coloured segments within a line, the page-full rule and the reveal of one
// character at a time.
#pragma once

#include <string>

namespace tsumugi {

/// Draws the text line at g.CurrentLine onto Moji (a ＃セリフ block is open) or GamenBun: a
/// first line of a page clears the layer; a line followed by ＃文字…追加 lines is drawn with its
/// segments (g.CurrentLine ends on the last segment's text line); in one-character mode the
/// reveal is started instead and nothing is drawn now.
void DrawTextLine();

/// The page-full rule: true when line n is empty, or when its height (the size its ＃文字 line
/// names, else moji_size, raised to the sizes of the ＃文字…追加 lines after it) still fits below
/// moji_y_mae in the window (serifu_H - 20).
bool LineFits(int n);

/// A text line of an open dialogue block: a new page when it does not fit, the line drawn, the
/// window shown and redrawn, and a click wait when the next line does not fit.
void DialogueTextLine();

/// A text line of an open full-screen block: drawn, the front-most layer shown and redrawn.
void ScreenTextLine();

/// One step of the one-character reveal (iti_moji_n already counts the new character): the
/// first iti_moji_n characters of the line or segment drawn; a finished segment moves to the
/// next, a finished line ends the reveal and, in a dialogue block, applies the page-full rule.
void RevealStep();

/// The number of bytes that the first n characters of text take (a lead byte 0x80-0x9F or
/// 0xE0-0xFF and its trail byte are one character; a lead byte at the very end is one character
/// on its own).
size_t CharacterPrefixBytes(const std::string& text, int n);

/// Which layer a logged line was drawn on.
enum class TextLineKind {
  kDialogue,    ///< the dialogue window (Moji)
  kFullScreen,  ///< full-screen text (GamenBun)
};

/// Called with each text line once it is wholly drawn (Shift-JIS, embedded values expanded,
/// segments joined); in one-character mode when its last character shows.
using TextLineObserver = void (*)(TextLineKind kind, const std::string& sjis);

/// Sets (or, with nullptr, removes) the observer of drawn lines.
void SetTextLineObserver(TextLineObserver observer);

/// Forgets the line being revealed and the segments logged so far (a fresh process's state).
void ResetReveal();

/// Takes the line being revealed from iti_moji_moto again (after a restore has put g back).
void RebuildReveal();

}  // namespace tsumugi
