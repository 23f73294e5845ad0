// The variable display reached from below the roof: the composition redraws it when hen_henkou
// asks, a load redraws it at once, and the display takes its font from the text code. The host
// connects the drawer to the variables code and the font maker to the fonts.
#pragma once

#include "platform/text.h"

namespace tsumugi {

/// Redraws the variable display into ParaHyo.
using VariableDisplayDrawer = void (*)();

/// Sets (or, with nullptr, removes) the drawer of the variable display.
void SetVariableDisplayDrawer(VariableDisplayDrawer drawer);

/// Redraws the variable display through the drawer; without one nothing is drawn.
void DrawVariableDisplayFromBelow();

/// Makes the variable display's font anew from g.Font_name_henSu and hands it out; nullptr when
/// no font could be made (the text is then drawn with the default font).
using DisplayFontMaker = const platform::Font* (*)();

/// Sets (or, with nullptr, removes) the maker of the variable display's font.
void SetDisplayFontMaker(DisplayFontMaker maker);

/// Makes the display font through the maker; without one the result is nullptr.
const platform::Font* MakeDisplayFontFromBelow();

}  // namespace tsumugi
