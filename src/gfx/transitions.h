// The transitions: the overlaps (a cross-fade in four steps), the wipe through mask pictures and
// the fades to and from black; their commands, the new pictures they hold until they end, the
// old and new frames that composition mixes or wipes, and their step on the animation clock.
#pragma once

#include <string>

#include "platform/surface.h"

namespace tsumugi {

/// What a picture line name＃Ｘ（…）＃Ｙ（…）＃ says.
struct PictureLine {
  std::string name;    ///< the picture name, without white space around it, at most 255 bytes
  int x = 0;           ///< the X expression's value (0 without one)
  int y = 0;           ///< the Y expression's value (0 without one)
  char errorAxis = 0;  ///< 'X' or 'Y' when that part failed, else 0
  std::string error;   ///< the failure's text: a missing "）＃" or the evaluator's error
  bool shown = false;  ///< the evaluator has already shown the failure on an error page
};

/// Takes a picture line apart: the name up to "＃Ｘ（" or "＃Ｙ（" (leading ASCII and
/// full-width spaces skipped, trailing ones dropped), then the X expression up to "）＃", then
/// the Y expression up to "）＃". Stops at the first failing part.
PictureLine ParsePictureLine(const char* text);

/// Commands ＃絵オーバーラップ, ＃人物オーバーラップ, ＃前景オーバーラップ, ＃最前景オーバーラップ
/// (each with 位置) and ＃全オーバーラップ (row 33).
void OverlapCommand();

/// Commands ＃ワイプパターン (the mask pictures) and ＃ワイプ (row 53).
void WipeCommand();

/// Commands ＃フェードアウト and ＃フェードイン (row 39).
void FadeCommand();

/// Builds the new frame of a running overlap or wipe in Work2: the background, the partial
/// pictures, the person with the partial persons, the foreground and the front-most layer, each
/// from its new picture when it takes part, else from its layer when it is shown, with the
/// layers' translucency. Returns the surface that holds it: Work2, or the background's picture
/// itself when nothing else is drawn over it. The old frame is the one composed so far in the
/// back buffer, where the mix and the wipe read it in place.
const platform::Surface& BuildTransitionFrames();

/// Draws the wipe's current step over the old frame in the back buffer: where the step's mask
/// picture is black the old frame stays, where it has the mask colour the new frame shows, any
/// other colour of it is shown as it is; step 0 has no mask. A mask picture that cannot be
/// loaded is reported and stops the wipe, its new pictures dropped.
void DrawWipeStep(const platform::Surface& newFrame);

/// Composition step 9: a running wipe, else a running overlap, drawn over the frame in the
/// back buffer.
void DrawTransition();

/// The transitions' step on the animation clock: the fade-in, else the fade-out, else the
/// overlap, else the wipe moves on by one; an overlap or wipe that has run out is finished.
void TransitionStep();

/// Commits the new pictures: each layer that takes part gets its new picture at its position
/// on the mask colour and is shown; the background, person and foreground scrolls of those
/// layers stop, and the person and foreground animations stop at their first frame.
void FinishTransition();

/// The new picture held for layer n (1 絵, 2 人物, 3 前景, 4 最前景) as loaded, or nullptr when
/// none is held (or its JPEG did not decode).
const platform::Surface* NewPicture(int n);

/// True while a new picture (even an empty one) is held for layer n.
bool NewPictureHeld(int n);

/// Drops the held new pictures and forgets the loaded mask step (reset and release).
void DropNewPictures();

}  // namespace tsumugi
