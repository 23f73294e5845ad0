// The window procedure: messages, the key table and the mouse buttons. Where a branch belongs
// to a subsystem that is not here yet, its condition stays in place and consumes the input, so
// that the order of the tests is already the final one.
#include "host/window_proc.h"

#include "base/back_buffer.h"
#include "base/quit.h"
#include "choice/choice_window.h"
#include "choice/color_choice.h"
#include "gfx/scrolls.h"
#include "host/color_map.h"
#include "host/display.h"
#include "platform/platform.h"
#include "save/system_screen.h"
#include "scenario/waits.h"
#include "state/engine_state.h"
#include "typing/key_sounds.h"
#include "typing/typing_game.h"

namespace tsumugi {

namespace {

using platform::MessageType;

// The map hero may take a step: map mode runs and the hero is not already moving.
bool HeroCanStep() { return g.map_f == 1 && g.map_char_ani_f[0] == 0; }

void HeroStep(int dx, int dy, int direction) {
  if (dx != 0) g.map_X_add[0] = dx;
  if (dy != 0) g.map_Y_add[0] = dy;
  g.map_C_houkou[0] = direction;
}

bool AnyScrollWaitsForClick() {
  return g.scr1_cle_f == 1 || g.scr2_cle_f == 1 || g.scr3_cle_f == 1;
}

void EnterKey() {
  if (g.ErrorShowing == 1) {
    g.ErrorShowing = 0;
    g.clk_mati = 0;
    return;
  }
  if (g.cle_iti_f == 1) return;  // only a left click answers a click-position wait
  if (AnyScrollWaitsForClick()) {
    ScrollClick();
    return;
  }
  if (g.G_Sentaku_s == 1) return;
  if (g.sentaku_s == 1 && g.result > 0) {
    PickChoice();
    return;
  }
  PlainClick();
}

void KeyDown(int key) {
  switch (key) {
    case platform::kVkReturn:
      EnterKey();
      break;
    case platform::kVkShift:
      break;
    case platform::kVkControl:
      g.seri_kesi = g.seri_kesi == 1 ? 0 : 1;
      break;
    case platform::kVkEscape:
      QuitProgram();
      break;
    case platform::kVkSpace:
      if (g.skip_f == 1) g.clk_mati = 0;
      break;
    case platform::kVkUp:
      if (g.sentaku_s == 1) {
        if (g.result - 1 >= 1)
          g.result -= 1;
        else
          g.result = 1;
      } else if (HeroCanStep()) {
        HeroStep(0, -1, 2);
      }
      break;
    case platform::kVkDown:
      if (g.sentaku_s == 1) {
        if (g.result + 1 <= g.sentaku_Max)
          g.result += 1;
        else
          g.result = g.sentaku_Max;
      } else if (HeroCanStep()) {
        HeroStep(0, 1, 0);
      }
      break;
    case platform::kVkLeft:
      if (HeroCanStep()) HeroStep(-1, 0, 1);
      break;
    case platform::kVkRight:
      if (HeroCanStep()) HeroStep(1, 0, 3);
      break;
    case platform::kVkF1:
      // Scrambled games never show their colour map.
      if (g.en_code == 0) g.ura_hyoujiF = g.ura_hyoujiF == 1 ? 0 : 1;
      break;
    default:
      // Virtual keys of letters are capitals already; numeric-pad keys, whose codes are those
      // of the small letters, stay what they are rather than typing a letter.
      if (g.tipinngu_F == 1) TypeKey(key);
      break;
  }
}

void MouseMove(const platform::WindowMessage& msg) {
  g.MouseInWindow = 1;
  int x = 0;
  int y = 0;
  ToPictureCoordinates(msg.x, msg.y, kPictureWidth, kPictureHeight, x, y);
  g.MouseX = x;
  g.MouseY = y;
  if (g.G_Sentaku_s == 1) {
    ColorChoicePointer(ColorItemAt(x, y));
  } else if (g.sentaku_s == 1) {
    ChoicePointerMove(x, y);
  }
}

void LeftButtonDown(const platform::WindowMessage& msg) {
  int x = 0;
  int y = 0;
  ToPictureCoordinates(msg.x, msg.y, kPictureWidth, kPictureHeight, x, y);
  if (g.ErrorShowing == 1) {
    g.ErrorShowing = 0;
    g.clk_mati = 0;
    return;
  }
  if (g.cle_iti_f == 1) {
    StoreClickPosition(x, y);
    return;
  }
  if (AnyScrollWaitsForClick()) {
    ScrollClick();
    return;
  }
  if (g.G_Sentaku_s == 1) {
    ColorChoiceClick(ColorItemAt(x, y));
    return;
  }
  if (g.sentaku_s == 1) {
    ChoiceClick(x, y);
    return;
  }
  PlainClick();
}

// The system screen opens only while the game waits for a click (or the map hero stands)
// and nothing else is in progress.
bool SystemScreenAllowed() {
  const int busy[] = {g.R_spt_do,         g.sentaku_s,     g.G_Sentaku_s, g.fade_s,
                      g.Gousei_s,         g.moji_s,        g.gamenBun_s,  g.fadeIn_s,
                      g.fadeOut_s,        g.TextInputOpen, g.wipu_f,      g.cle_iti_f,
                      g.iti_moji_Hyou,    g.iti_kaiP_F,    g.tipinngu_F,  g.move_F,
                      g.sen_sinario_kidoF};
  for (int flag : busy) {
    if (flag == 1) return false;
  }
  if (g.R_spt_f == 0) return false;
  return g.clk_mati == 1 || HeroCanStep();
}

void RightButtonDown() {
  if (!SystemScreenAllowed()) return;
  OpenSystemScreen();
}

}  // namespace

void PlainClick() {
  g.clk_mati = 0;
  g.ErrorShowing = 0;
  g.RestartedAfterEnd = 0;
  if (g.iti_kaiP_F == 1) g.iti_kaiP_F = 0;
}

void WindowProc(const platform::WindowMessage& msg) {
  g.MouseInWindow = 1;
  platform::Window* window = platform::Plat().window;
  switch (msg.type) {
    case MessageType::kDestroy: {
      platform::WindowMessage quit;
      quit.type = MessageType::kQuit;
      quit.code = 0;
      window->PostMessage(quit);
      break;
    }
    case MessageType::kClose:
      QuitProgram();
      break;
    case MessageType::kMouseLeave:
      g.MouseInWindow = 0;
      SetSystemCursorVisible(true);
      break;
    case MessageType::kKeyDown:
      KeyDown(msg.key);
      break;
    case MessageType::kMouseMove:
      MouseMove(msg);
      break;
    case MessageType::kLButtonDown:
      LeftButtonDown(msg);
      break;
    case MessageType::kRButtonDown:
      RightButtonDown();
      break;
    case MessageType::kPrivate800A:
      FinishKeySound(msg.param);
      break;
    case MessageType::kTextInput:
    case MessageType::kTextEditing:
      // Text the input box did not take (no box open, or the box without the focus) goes
      // nowhere.
      break;
    case MessageType::kQuit:
      break;
  }
}

}  // namespace tsumugi
