// The colour-map choice ＃選択裏画面: options named by the colour classes of a hidden picture,
// each with an optional hover picture and sound, picked by clicking a region of that colour.
#pragma once

namespace tsumugi {

/// Colour names an option line may begin with, in the order they are tried.
inline constexpr int kColorNameCount = 27;

/// The full colour name of prefix i (0 .. kColorNameCount - 1) of the try order.
const char* ColorOptionName(int i);

/// Command ＃選択裏画面: loads the colour map (unless 合成), reads the options and opens the
/// choice (g.G_Sentaku_s 1). On a failure one report is shown and g.CurrentLine goes to the end
/// of the option lines, so that they are not run as lines.
void OpenColorChoice();

/// Reads option line into slot (1 .. 99): its colour name, and the ＃音（…）＃ and ＃絵（…）＃
/// names. 1, or 0 after a report.
int ReadColorOption(const char* line, int slot);

/// The pointer moved onto item (ColorItemAt: an option number or -1): the hover picture and,
/// when the item changed to an option, its sound or the beep.
void ColorChoicePointer(int item);

/// A left click on item (ColorItemAt): an option is picked and the block goes on at its label;
/// anything else does nothing.
void ColorChoiceClick(int item);

}  // namespace tsumugi
