// SDL key codes to the Windows virtual-key codes the window procedure takes.
#pragma once

#include <SDL.h>

namespace tsumugi::platform {

/// The virtual-key code of an SDL key (layout-aware, as virtual keys are), 0 for keys without
/// one.
int VirtualKeyFromSdl(SDL_Keycode key);

/// The virtual-key code of a key press. The punctuation keys where the JIS layout differs from
/// others (@ [ ; : ] ^ ¥ and ろ) go by their place on the keyboard, coded as the Japanese
/// layout codes them, so that the kana keys of a JIS keyboard give the kana layout's keys;
/// every other key as VirtualKeyFromSdl.
int VirtualKeyFromSdlPress(const SDL_Keysym& keysym);

}  // namespace tsumugi::platform
