// The commands of the text blocks and styles: ＃セリフ and the dialogue window commands of its
// row, ＃文章, ＃文字, ＃クリック待ち and the one-character mode.
#pragma once

namespace tsumugi {

/// Row 16: ＃セリフオフ, ＃セリフ半透明, ＃セリフ位置, ＃セリフ枠, and ＃セリフ [追加] [待ちオフ]
/// [style words], which opens a dialogue block.
void DialogueCommand();

/// Row 18: ＃文章 [追加] [待ちオフ] [style words], which opens a full-screen text block.
void ScreenTextCommand();

/// ＃文字 [style words]: the style of the following text (tested before the block handling, so
/// it works inside the blocks too).
void TextStyleCommand();

/// ＃クリック待ち [style words]: applies the line's style, then waits for a click.
void ClickWaitCommand();

/// Row 43: ＃一文字, ＃１文字, ＃1文字 [オフ]: one-character mode on, or off with オフ.
void OneCharacterCommand();

}  // namespace tsumugi
