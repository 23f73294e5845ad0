// The fonts of the four text kinds (dialogue and full-screen text, the choice window, the
// variable display, the typing game): one creation for all, one current font per kind, and the
// command ＃フォント.
#pragma once

#include <memory>

#include "platform/text.h"

namespace tsumugi {

/// The text kinds, each with its own face setting, size and current font.
enum class FontKind {
  kDialogue,         ///< face g.Font_name, height g.moji_size, fallback "ＭＳ Ｐゴシック"
  kChoice,           ///< face g.Font_name_sen, height 18, fallback "ＭＳ ゴシック"
  kVariableDisplay,  ///< face g.Font_name_henSu, height 18, fallback "ＭＳ ゴシック"
  kTyping,           ///< face g.Font_name_type, height g.type_size, fallback "ＭＳ ゴシック"
};

/// Largest cell height a font is made with (the screen's height).
inline constexpr int kMaxFontHeight = 480;

/// The cell height a size gives: sizes below 1 (a restored state may hold 0 or less) become 1,
/// sizes above kMaxFontHeight become kMaxFontHeight.
int ClampFontHeight(int size);

/// Creates a font the common way (Shift-JIS character set, non-antialiased): the face at the
/// height, or the fallback face when the face names none that can be taken (an unknown name, a
/// face without Japanese); an empty fallback is the system's default face. nullptr only when
/// no face at all can be made.
std::unique_ptr<platform::Font> CreateTextFont(const char* faceSjis, int height,
                                               const char* fallbackSjis);

/// Makes the kind's font anew from its current face and size, deleting the old one. False when
/// no font could be made (drawing then uses the device context's default font).
bool MakeKindFont(FontKind kind);

/// The kind's current font, made from its face and size on first use; nullptr only when no
/// font can be made (TextOut then draws with the default font).
const platform::Font* KindFont(FontKind kind);

/// The dialogue and full-screen text font.
const platform::Font* DialogueFont();
/// The choice window's font.
const platform::Font* ChoiceFont();
/// The variable display's font.
const platform::Font* VariableDisplayFont();
/// The typing game's font.
const platform::Font* TypingFont();

/// Makes the dialogue font anew from g.Font_name and g.moji_size (the last step of a text
/// style change).
void RecreateDialogueFont();

/// Deletes and recreates the fonts of all four kinds from the current faces and sizes (after a
/// save is loaded or restored); the dialogue font falls back to the system's default face.
void RecreateFonts();

/// Deletes the fonts of all four kinds (reset and shutdown).
void ReleaseFonts();

/// Command ＃フォント: the next line names the dialogue face ("ゴシック", "明朝" with or without
/// "固定", or a face name, which is made at once).
void FontCommand();

}  // namespace tsumugi
