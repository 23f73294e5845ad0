// The drawer of the variable display and the maker of its font that the host connects.
#include "base/variable_display_hooks.h"

namespace tsumugi {

namespace {

VariableDisplayDrawer sDrawer = nullptr;
DisplayFontMaker sFontMaker = nullptr;

}  // namespace

void SetVariableDisplayDrawer(VariableDisplayDrawer drawer) { sDrawer = drawer; }

void DrawVariableDisplayFromBelow() {
  if (sDrawer != nullptr) sDrawer();
}

void SetDisplayFontMaker(DisplayFontMaker maker) { sFontMaker = maker; }

const platform::Font* MakeDisplayFontFromBelow() {
  return sFontMaker != nullptr ? sFontMaker() : nullptr;
}

}  // namespace tsumugi
