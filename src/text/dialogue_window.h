// The dialogue window's commands: hiding it, its background, its rectangle and its frame.
#pragma once

namespace tsumugi {

/// ＃セリフオフ: the dialogue window is hidden and the frame redrawn.
void DialogueOffCommand();

/// ＃セリフ半透明 [オフ] [白|黒] [純|薄い|濃い]: the window background on or off, its colour
/// and its level.
void DialogueTranslucencyCommand();

/// ＃セリフ位置 [オフ]: the window rectangle from the next four lines (X, Y, width, height), or
/// the default one with オフ; then the default frame at the rectangle unless a frame picture is
/// loaded.
void DialoguePositionCommand();

/// ＃セリフ枠 [オフ]: the frame picture named on the next line into MojiBack, or the default
/// frame again with オフ. A picture that does not load keeps the frame there was.
void DialogueFrameCommand();

}  // namespace tsumugi
