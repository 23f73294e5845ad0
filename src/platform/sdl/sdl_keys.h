// SDL key codes to the Windows virtual-key codes the window procedure takes.
#pragma once

#include <SDL.h>

namespace tsumugi::platform {

/// The virtual-key code of an SDL key (layout-aware, as virtual keys are), 0 for keys without
/// one.
int VirtualKeyFromSdl(SDL_Keycode key);

}  // namespace tsumugi::platform
