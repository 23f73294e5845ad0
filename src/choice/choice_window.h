// The choice window: ＃選択 and its settings commands (position, frame, font, highlight colour,
// choice scenario), the hit test of the pointer and the pick.
#pragma once

#include "base/pixels.h"
#include "platform/text.h"

namespace tsumugi {

/// Most options a choice window shows.
inline constexpr int kMaxChoiceOptions = 27;

/// What the choice window takes from the other subsystems; the host fills it in.
struct ChoiceLinks {
  const platform::Font* (*font)() = nullptr;          ///< the current choice font
  bool (*remakeFont)() = nullptr;                     ///< makes the choice font from Font_name_sen
  Rgb (*highlightColor)(const char* line) = nullptr;  ///< the colour the line's words name
  int (*callScenario)() = nullptr;                    ///< starts the choice scenario; 1 started
  void (*returnFromScenario)() = nullptr;             ///< leaves the running choice scenario
};

/// Sets the links (a default-made value removes them).
void SetChoiceLinks(const ChoiceLinks& links);

/// Row 24: ＃選択裏画面, ＃選択位置, ＃選択枠, ＃選択フォント, ＃選択反転色, the choice-scenario
/// form, and otherwise the choice itself, in this order.
void ChoiceCommand();

/// Command ＃選択: draws the options into SenText and the frame into SenBack, and opens the
/// window (g.sentaku_s 1) with g.CurrentLine on the last option used.
void OpenChoice();

/// Command ＃選択位置: オフ (the defaults), セリフ (the dialogue window's rectangle), or X, Y
/// and optionally width, height and margin on the next lines.
void ChoicePositionCommand();

/// Command ＃選択枠: オフ, or a frame picture loaded into SenBack.
void ChoiceFrameCommand();

/// Command ＃選択フォント: the face of the choice font.
void ChoiceFontCommand();

/// Command ＃選択反転色: fills SenBar with the colour the line names.
void ChoiceHighlightColorCommand();

/// Command ＃選択シナリオ (a ＃選択 line with シナリオ): オフ, or the scenario that runs while a
/// choice is open.
void ChoiceScenarioCommand();

/// Fills SenBar with the start-up highlight colour, red.
void DrawDefaultChoiceBar();

/// The option of the open window at picture point (x, y), 1 .. g.sentaku_Max, or 0.
int ChoiceHitTest(int x, int y);

/// Closes the window and continues on the line after the label of g.result (or after the
/// options when it is missing).
void PickChoice();

/// Leaves a running choice scenario through the links.
void LeaveChoiceScenario();

/// The window's pointer move: the option under (x, y) becomes g.result; off the options the
/// last one stays.
void ChoicePointerMove(int x, int y);

/// The window's left click at (x, y): the option there is picked; off the options the highlight
/// goes.
void ChoiceClick(int x, int y);

}  // namespace tsumugi
