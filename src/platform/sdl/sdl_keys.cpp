// SDL key codes to Windows virtual-key codes: letters to 'A'..'Z', digits to '0'..'9', the
// named keys to their VK_ values, punctuation to the VK_OEM_ codes of a US layout, except the
// keys whose place the Japanese layout codes differently.
#include "platform/sdl/sdl_keys.h"

#include <array>
#include <utility>

namespace tsumugi::platform {

namespace {

constexpr std::array<std::pair<SDL_Keycode, int>, 51> kNamedKeys = {{
    {SDLK_BACKSPACE, 0x08},    {SDLK_TAB, 0x09},         {SDLK_RETURN, 0x0D},
    {SDLK_KP_ENTER, 0x0D},     {SDLK_LSHIFT, 0x10},      {SDLK_RSHIFT, 0x10},
    {SDLK_LCTRL, 0x11},        {SDLK_RCTRL, 0x11},       {SDLK_LALT, 0x12},
    {SDLK_RALT, 0x12},         {SDLK_PAUSE, 0x13},       {SDLK_CAPSLOCK, 0x14},
    {SDLK_ESCAPE, 0x1B},       {SDLK_SPACE, 0x20},       {SDLK_PAGEUP, 0x21},
    {SDLK_PAGEDOWN, 0x22},     {SDLK_END, 0x23},         {SDLK_HOME, 0x24},
    {SDLK_LEFT, 0x25},         {SDLK_UP, 0x26},          {SDLK_RIGHT, 0x27},
    {SDLK_DOWN, 0x28},         {SDLK_PRINTSCREEN, 0x2C}, {SDLK_INSERT, 0x2D},
    {SDLK_DELETE, 0x2E},       {SDLK_LGUI, 0x5B},        {SDLK_RGUI, 0x5C},
    {SDLK_APPLICATION, 0x5D},  {SDLK_KP_MULTIPLY, 0x6A}, {SDLK_KP_PLUS, 0x6B},
    {SDLK_KP_MINUS, 0x6D},     {SDLK_KP_PERIOD, 0x6E},   {SDLK_KP_DIVIDE, 0x6F},
    {SDLK_NUMLOCKCLEAR, 0x90}, {SDLK_SCROLLLOCK, 0x91},  {SDLK_SEMICOLON, 0xBA},
    {SDLK_COLON, 0xBA},        {SDLK_EQUALS, 0xBB},      {SDLK_PLUS, 0xBB},
    {SDLK_COMMA, 0xBC},        {SDLK_MINUS, 0xBD},       {SDLK_PERIOD, 0xBE},
    {SDLK_SLASH, 0xBF},        {SDLK_BACKQUOTE, 0xC0},   {SDLK_AT, 0xC0},
    {SDLK_LEFTBRACKET, 0xDB},  {SDLK_BACKSLASH, 0xDC},   {SDLK_RIGHTBRACKET, 0xDD},
    {SDLK_QUOTE, 0xDE},        {SDLK_CARET, 0xDE},       {SDLK_UNDERSCORE, 0xE2},
}};

// The JIS keyboard's punctuation keys by scancode (the USB usage of their place), with the
// Japanese layout's virtual-key codes.
constexpr std::array<std::pair<SDL_Scancode, int>, 9> kJisPlaces = {{
    {SDL_SCANCODE_LEFTBRACKET, 0xC0},     // @
    {SDL_SCANCODE_RIGHTBRACKET, 0xDB},    // [
    {SDL_SCANCODE_SEMICOLON, 0xBB},       // ;
    {SDL_SCANCODE_APOSTROPHE, 0xBA},      // :
    {SDL_SCANCODE_BACKSLASH, 0xDD},       // ]
    {SDL_SCANCODE_NONUSHASH, 0xDD},       // ] as some keyboards report it
    {SDL_SCANCODE_EQUALS, 0xDE},          // ^
    {SDL_SCANCODE_INTERNATIONAL3, 0xDC},  // ¥
    {SDL_SCANCODE_INTERNATIONAL1, 0xE2},  // ろ
}};

}  // namespace

int VirtualKeyFromSdl(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 0x61 + (key - SDLK_KP_1);
  if (key == SDLK_KP_0) return 0x60;
  if (key >= SDLK_F1 && key <= SDLK_F12) return 0x70 + (key - SDLK_F1);
  if (key >= SDLK_F13 && key <= SDLK_F24) return 0x7C + (key - SDLK_F13);
  for (const auto& [sdl, vk] : kNamedKeys) {
    if (sdl == key) return vk;
  }
  return 0;
}

int VirtualKeyFromSdlPress(const SDL_Keysym& keysym) {
  for (const auto& [place, vk] : kJisPlaces) {
    if (place == keysym.scancode) return vk;
  }
  return VirtualKeyFromSdl(keysym.sym);
}

}  // namespace tsumugi::platform
