// The window procedure: messages, the key table and the mouse buttons.
#include "host/window_proc.h"

#include "host_fixture.h"
#include "state/engine_state.h"

namespace tsumugi::test {
namespace {

using platform::MessageType;
using WindowProcTest = HostTest;

// Feeds hand-made messages straight into WindowProc and checks the fields of g that it changes, so
// no message loop is needed and the effect is there when the call returns. Keys and mouse buttons
// do different things depending on flags in g, such as an error page, an open choice or a running
// map, so the tests set those flags first. The queue is read only where the procedure itself is
// expected to post a message. Two tests follow the end of the program: closing leads to a destroy
// message, and that one to the quit message.
platform::WindowMessage Message(MessageType type, int key = 0, int x = 0, int y = 0) {
  platform::WindowMessage msg;
  msg.type = type;
  msg.key = key;
  msg.x = x;
  msg.y = y;
  return msg;
}

void Key(int key) { WindowProc(Message(MessageType::kKeyDown, key)); }

// The leave message is the exception: it clears the flag that the other messages set.
TEST_F(WindowProcTest, EveryMessageSetsMouseInWindow) {
  const platform::WindowMessage messages[] = {
      Message(MessageType::kKeyDown, 'Q'),
      Message(MessageType::kKeyDown, platform::kVkShift),
      Message(MessageType::kMouseMove, 0, 5, 5),
      Message(MessageType::kLButtonDown, 0, 5, 5),
      Message(MessageType::kRButtonDown, 0, 5, 5),
      Message(MessageType::kPrivate800A),
      Message(MessageType::kTextInput),
  };
  for (const auto& msg : messages) {
    // Cleared before each message, otherwise the first one would make the rest pass.
    g.MouseInWindow = 0;
    WindowProc(msg);
    EXPECT_EQ(g.MouseInWindow, 1) << static_cast<int>(msg.type);
  }
  WindowProc(Message(MessageType::kMouseLeave));
  EXPECT_EQ(g.MouseInWindow, 0);
}

// An error page swallows the first Enter or click: it clears the page and the wait but leaves the
// other two flags alone. The second one finds no page and acts as a plain click.
TEST_F(WindowProcTest, EnterAndClickClearAnErrorPageOnly) {
  for (MessageType type : {MessageType::kKeyDown, MessageType::kLButtonDown}) {
    g.ErrorShowing = 1;
    g.clk_mati = 1;
    g.RestartedAfterEnd = 1;
    g.iti_kaiP_F = 1;
    // For the mouse button the key value is mere filler.
    WindowProc(Message(type, platform::kVkReturn));
    EXPECT_EQ(g.ErrorShowing, 0);
    EXPECT_EQ(g.clk_mati, 0);
    EXPECT_EQ(g.RestartedAfterEnd, 1);  // only the plain click clears it
    EXPECT_EQ(g.iti_kaiP_F, 1);
    WindowProc(Message(type, platform::kVkReturn));  // now the plain click
    EXPECT_EQ(g.RestartedAfterEnd, 0);
    EXPECT_EQ(g.iti_kaiP_F, 0);
  }
}

TEST_F(WindowProcTest, EnterLeavesWaitsThatAreNotPlainClicks) {
  // Pointers to members let one loop try the flags one after another.
  int EngineState::*const flags[] = {&EngineState::cle_iti_f, &EngineState::scr1_cle_f,
                                     &EngineState::scr3_cle_f, &EngineState::G_Sentaku_s};
  for (auto flag : flags) {
    g.*flag = 1;
    g.clk_mati = 1;
    Key(platform::kVkReturn);
    EXPECT_EQ(g.clk_mati, 1);
    // Taken back so that the next flag has to hold the wait by itself.
    g.*flag = 0;
  }
  // A choice without a highlighted item falls through to the plain click.
  g.sentaku_s = 1;
  // 0 means that no item is highlighted; items count from 1.
  g.result = 0;
  g.clk_mati = 1;
  Key(platform::kVkReturn);
  EXPECT_EQ(g.clk_mati, 0);
}

// The first press sets the flag and the second clears it.
TEST_F(WindowProcTest, CtrlTwiceRestoresTheDialogueWindow) {
  Key(platform::kVkControl);
  EXPECT_EQ(g.seri_kesi, 1);
  Key(platform::kVkControl);
  EXPECT_EQ(g.seri_kesi, 0);
}

TEST_F(WindowProcTest, SpaceSkipsOnlyWhenSkippingIsOn) {
  g.clk_mati = 1;
  g.skip_f = 0;
  Key(platform::kVkSpace);
  EXPECT_EQ(g.clk_mati, 1);
  g.skip_f = 1;
  Key(platform::kVkSpace);
  EXPECT_EQ(g.clk_mati, 0);
}

// The highlight stops at both ends instead of going round: Up at item 1 stays there, and three
// times Down goes 2, 3, 3.
TEST_F(WindowProcTest, ArrowsMoveTheChoiceHighlightWithinItsItems) {
  g.sentaku_s = 1;
  g.sentaku_Max = 3;
  g.result = 1;
  Key(platform::kVkUp);
  EXPECT_EQ(g.result, 1);
  Key(platform::kVkDown);
  Key(platform::kVkDown);
  Key(platform::kVkDown);
  EXPECT_EQ(g.result, 3);
  // With a choice open the map hero does not move.
  g.map_f = 1;
  Key(platform::kVkUp);
  EXPECT_EQ(g.map_Y_add[0], 0);
}

// A key sets a one-pixel direction on one axis and the facing: 0 down, 1 left, 2 up, 3 right. The
// step itself is made elsewhere, by the map ticks.
TEST_F(WindowProcTest, ArrowsStepTheMapHeroOnlyWhenItStands) {
  struct Case {
    int key, xAdd, yAdd, direction;
  };
  const Case cases[] = {{platform::kVkUp, 0, -1, 2},
                        {platform::kVkDown, 0, 1, 0},
                        {platform::kVkLeft, -1, 0, 1},
                        {platform::kVkRight, 1, 0, 3}};
  for (const Case& c : cases) {
    g.map_f = 1;
    g.map_char_ani_f[0] = 0;
    g.map_X_add[0] = g.map_Y_add[0] = 0;
    // Outside the four facings, as the 0 for down could not be told from a field that was never
    // written.
    g.map_C_houkou[0] = -1;
    Key(c.key);
    EXPECT_EQ(g.map_X_add[0], c.xAdd);
    EXPECT_EQ(g.map_Y_add[0], c.yAdd);
    EXPECT_EQ(g.map_C_houkou[0], c.direction);
    // In motion: nothing.
    g.map_X_add[0] = g.map_Y_add[0] = 0;
    // A step under way blocks the key, which would otherwise turn the hero in mid-step.
    g.map_char_ani_f[0] = 1;
    Key(c.key);
    EXPECT_EQ(g.map_X_add[0] + g.map_Y_add[0], 0);
  }
}

TEST_F(WindowProcTest, F1ShowsTheColourMapOnlyInPlainGames) {
  g.en_code = 1;
  Key(platform::kVkF1);
  EXPECT_EQ(g.ura_hyoujiF, 0);
  g.en_code = 0;
  Key(platform::kVkF1);
  EXPECT_EQ(g.ura_hyoujiF, 1);
}

TEST_F(WindowProcTest, MouseMoveRecordsThePicturePosition) {
  WindowProc(Message(MessageType::kMouseMove, 0, 123, 456));
  EXPECT_EQ(g.MouseX, 123);
  EXPECT_EQ(g.MouseY, 456);
}

// The quit message is read from the queue, so it ends the message loop and not the procedure.
TEST_F(WindowProcTest, DestroyPostsTheQuitMessage) {
  WindowProc(Message(MessageType::kDestroy));
  platform::WindowMessage msg;
  ASSERT_TRUE(mPlatform.window.PollMessage(msg));
  EXPECT_EQ(msg.type, MessageType::kQuit);
  EXPECT_EQ(msg.code, 0);
}

TEST_F(WindowProcTest, EscapeAndCloseRunTheQuitPath) {
  for (MessageType type : {MessageType::kKeyDown, MessageType::kClose}) {
    // Opened again in each pass because the quit path destroys the window.
    OpenDisplay();
    Put("MP3_DECO", "x");
    Put("jp_deco", "x");
    Put("av_deco3", "x");
    g.MIDI_rupu = 1;
    WindowProc(Message(type, platform::kVkEscape));
    EXPECT_TRUE(mPlatform.window.Destroyed());
    EXPECT_FALSE(Exists("MP3_DECO"));
    EXPECT_FALSE(Exists("jp_deco"));
    EXPECT_TRUE(Exists("av_deco3"));  // the sweeper's, after the program has ended
    EXPECT_EQ(g.MIDI_rupu, 0);
    // The count is not reset between the two passes, hence at least 1 and not exactly 1.
    EXPECT_GE(mPlatform.text.removals, 1);
    platform::WindowMessage msg;
    ASSERT_TRUE(mPlatform.window.PollMessage(msg));
    EXPECT_EQ(msg.type, MessageType::kDestroy);
    // One destroy message and nothing more: the quit message follows when that one is handled.
    EXPECT_FALSE(mPlatform.window.PollMessage(msg));
  }
}

}  // namespace
}  // namespace tsumugi::test
