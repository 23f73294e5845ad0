// The SDL window on SDL's dummy video driver: key mapping, events turned into window
// messages (positions in picture coordinates), Alt+Enter, presentation (unchanged frames are
// not shown again), destruction, and the message box drawn over the picture or in a window of
// its own.
#include "platform/sdl/sdl_window.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>

#include "platform/freetype/freetype_text.h"
#include "platform/message_box_panel.h"
#include "platform/sdl/drawn_message_box.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sjis_literal.h"

namespace tsumugi::platform {
namespace {

TEST(SdlKeys, MapsToVirtualKeys) {
  const std::pair<SDL_Keycode, int> cases[] = {
      {SDLK_RETURN, kVkReturn},
      {SDLK_KP_ENTER, kVkReturn},
      {SDLK_LSHIFT, kVkShift},
      {SDLK_RCTRL, kVkControl},
      {SDLK_ESCAPE, kVkEscape},
      {SDLK_SPACE, kVkSpace},
      {SDLK_LEFT, kVkLeft},
      {SDLK_UP, kVkUp},
      {SDLK_RIGHT, kVkRight},
      {SDLK_DOWN, kVkDown},
      {SDLK_F1, kVkF1},
      {SDLK_a, 'A'},
      {SDLK_z, 'Z'},
      {SDLK_0, '0'},
      {SDLK_9, '9'},
      {SDLK_KP_5, 0x65},
      {SDLK_MINUS, 0xBD},
      {SDLK_UNKNOWN, 0},
  };
  for (const auto& [sdl, vk] : cases) EXPECT_EQ(VirtualKeyFromSdl(sdl), vk) << sdl;
}

// A JIS keyboard's kana keys: the punctuation places give the Japanese layout's codes whatever
// the key code says; letters, digits and "-" keep their layout's key.
TEST(SdlKeys, JisPunctuationGoesByPlace) {
  const struct {
    SDL_Scancode place;
    SDL_Keycode key;
    int vk;
  } cases[] = {
      {SDL_SCANCODE_LEFTBRACKET, SDLK_AT, 0xC0},
      {SDL_SCANCODE_RIGHTBRACKET, SDLK_LEFTBRACKET, 0xDB},
      {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, 0xBB},
      {SDL_SCANCODE_APOSTROPHE, SDLK_COLON, 0xBA},
      {SDL_SCANCODE_BACKSLASH, SDLK_RIGHTBRACKET, 0xDD},
      {SDL_SCANCODE_EQUALS, SDLK_CARET, 0xDE},
      {SDL_SCANCODE_INTERNATIONAL3, SDLK_BACKSLASH, 0xDC},
      {SDL_SCANCODE_INTERNATIONAL1, SDLK_BACKSLASH, 0xE2},
      {SDL_SCANCODE_MINUS, SDLK_MINUS, 0xBD},
      {SDL_SCANCODE_Q, SDLK_a, 'A'},  // an AZERTY layout's A
      {SDL_SCANCODE_1, SDLK_1, '1'},
  };
  for (const auto& c : cases) {
    SDL_Keysym keysym{};
    keysym.scancode = c.place;
    keysym.sym = c.key;
    EXPECT_EQ(VirtualKeyFromSdlPress(keysym), c.vk) << c.place;
  }
}

class SdlWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The software renderer: no GPU driver is loaded (they leak on unloading).
    setenv("SDL_RENDER_DRIVER", "software", 1);
  }

  void SetUp() override {
    WindowOptions options;
    options.scale = 2;
    ASSERT_TRUE(mWindow.Create(u8"テスト"_sj, options)) << SDL_GetError();
    Drain();
  }

  void Drain() {
    WindowMessage msg;
    while (mWindow.PollMessage(msg)) {
    }
  }

  void Push(SDL_Event event) {
    event.key.windowID = SDL_GetWindowID(mWindow.Handle());  // windowID sits alike in each
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }

  std::vector<WindowMessage> Messages() {
    std::vector<WindowMessage> out;
    WindowMessage msg;
    while (mWindow.PollMessage(msg)) out.push_back(msg);
    return out;
  }

  SdlWindow mWindow;
};

TEST_F(SdlWindowTest, KeysBecomeKeyDownMessagesExceptSystemKeys) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_q;
  Push(e);
  e.key.keysym.sym = SDLK_x;
  e.key.keysym.mod = KMOD_LALT;  // Alt combinations are system keys
  Push(e);
  e.key.keysym.sym = SDLK_RETURN;  // Alt+Enter toggles full screen instead
  Push(e);
  e.key.keysym.mod = KMOD_NONE;
  Push(e);
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].type, MessageType::kKeyDown);
  EXPECT_EQ(messages[0].key, 'Q');
  EXPECT_EQ(messages[1].key, kVkReturn);
  EXPECT_TRUE(mWindow.Fullscreen());
}

TEST_F(SdlWindowTest, MousePositionsArePictureCoordinates) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 200;  // window pixels at scale 2
  e.motion.y = 100;
  Push(e);
  e = SDL_Event{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.x = 5000;
  e.button.y = -40;
  Push(e);
  e.button.button = SDL_BUTTON_MIDDLE;
  Push(e);
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].type, MessageType::kMouseMove);
  EXPECT_EQ(messages[0].x, 100);
  EXPECT_EQ(messages[0].y, 50);
  EXPECT_EQ(messages[1].type, MessageType::kRButtonDown);
  EXPECT_EQ(messages[1].x, 639);
  EXPECT_EQ(messages[1].y, 0);
}

TEST_F(SdlWindowTest, CloseLeaveTextAndDestroy) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  Push(e);
  e.window.event = SDL_WINDOWEVENT_LEAVE;
  Push(e);
  e = SDL_Event{};
  e.type = SDL_TEXTINPUT;
  std::strcpy(e.text.text, reinterpret_cast<const char*>(u8"あ"));
  Push(e);
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].type, MessageType::kClose);
  EXPECT_EQ(messages[1].type, MessageType::kMouseLeave);
  EXPECT_EQ(messages[2].type, MessageType::kTextInput);
  EXPECT_EQ(messages[2].text, reinterpret_cast<const char*>(u8"あ"));

  Surface frame(640, 480);
  frame.FillAll(RgbTo565(0, 255, 0));
  mWindow.Present(frame);
  ASSERT_NE(mWindow.LastPresented(), nullptr);
  EXPECT_EQ(mWindow.LastPresented()->Row(10)[10], RgbTo565(0, 255, 0));
  mWindow.Destroy();
  EXPECT_TRUE(mWindow.Destroyed());
  const auto after = Messages();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].type, MessageType::kDestroy);
}

TEST_F(SdlWindowTest, TextInputRunsOnlyWhileTheBoxAsksForIt) {
  EXPECT_FALSE(SDL_IsTextInputActive());
  mWindow.SetTextInputRect(202, 202, 236, 24);
  mWindow.SetTextInputActive(true);
  EXPECT_TRUE(SDL_IsTextInputActive());
  mWindow.ToggleFullscreen();
  mWindow.SetTextInputActive(false);
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(SdlWindowTest, PresentsOnlyFramesThatChanged) {
  Surface a(640, 480);
  a.FillAll(RgbTo565(255, 0, 0));
  Surface b(640, 480);
  b.FillAll(RgbTo565(255, 0, 0));
  b.Row(479)[639] = RgbTo565(0, 0, 255);

  mWindow.Present(a);
  const int uploads = mWindow.Uploads();
  const int draws = mWindow.Draws();
  EXPECT_GE(uploads, 1);
  mWindow.Present(a);
  EXPECT_EQ(mWindow.Uploads(), uploads);
  EXPECT_EQ(mWindow.Draws(), draws);
  mWindow.Present(b);  // one pixel differs
  EXPECT_EQ(mWindow.Uploads(), uploads + 1);
  EXPECT_EQ(mWindow.Draws(), draws + 1);
  EXPECT_EQ(mWindow.LastPresented()->Row(479)[639], RgbTo565(0, 0, 255));

  // Exposure draws the frame again without uploading it.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  Push(e);
  Drain();
  EXPECT_EQ(mWindow.Uploads(), uploads + 1);
  EXPECT_EQ(mWindow.Draws(), draws + 2);

  // After an overlay the same frame is shown again; the overlay never becomes the last frame.
  mWindow.ShowOverlay(a);
  EXPECT_EQ(mWindow.LastPresented()->Row(479)[639], RgbTo565(0, 0, 255));
  mWindow.Present(b);
  EXPECT_EQ(mWindow.Uploads(), uploads + 3);
  EXPECT_EQ(mWindow.Draws(), draws + 4);
}

class DrawnMessageBoxTest : public SdlWindowTest {
 protected:
  static FreeTypeTextRenderer& Text() {
    static FreeTypeTextRenderer renderer;
    return renderer;
  }

  // Queues a key press, and behind the events of a test a quit request, which closes the box
  // (OK or No) should the box not have taken its answer from them.
  void PushKey(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    Push(e);
  }
  void PushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  void TearDown() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }
};

TEST_F(DrawnMessageBoxTest, OverThePictureAClickAnswersAndThePictureComesBack) {
  Surface frame(640, 480);
  frame.FillAll(RgbTo565(0, 0, 255));
  mWindow.Present(frame);
  MessageBoxPanel panel(Text(), u8"題名"_sj, u8"続けますか？"_sj, MessageButtons::kYesNo);
  // The box is centred in the picture; the window is at scale 2, so window pixels are twice
  // the picture's.
  const Rect yes = panel.ButtonRect(0);
  const int x = (640 - panel.Width()) / 2 + (yes.left + yes.right) / 2;
  const int y = (480 - panel.Height()) / 2 + (yes.top + yes.bottom) / 2;
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 2 * x;
  e.button.y = 2 * y;
  Push(e);
  e.type = SDL_MOUSEBUTTONUP;
  Push(e);
  PushQuit();
  const int uploads = mWindow.Uploads();
  const std::optional<MessageAnswer> answer = RunDrawnMessageBox(panel, "box", &mWindow);
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, MessageAnswer::kYes);
  // Shown over the picture (at least once), then the picture again, which stays the last frame.
  EXPECT_GE(mWindow.Uploads(), uploads + 2);
  EXPECT_EQ(mWindow.LastPresented()->Row(240)[320], RgbTo565(0, 0, 255));
  // The box's input did not reach the game (only the unused quit request is left).
  for (const WindowMessage& msg : Messages()) EXPECT_EQ(msg.type, MessageType::kClose);
}

TEST_F(DrawnMessageBoxTest, BeforeTheGameWindowTheBoxHasAWindowOfItsOwn) {
  struct Case {
    MessageButtons buttons;
    SDL_Keycode key;
    bool repeat;
    MessageAnswer answer;
  };
  // A repeat of a key held down since an earlier box is no answer: the quit request behind it
  // closes the box (No), and stays queued.
  const Case cases[] = {
      {MessageButtons::kYesNo, SDLK_RETURN, false, MessageAnswer::kYes},
      {MessageButtons::kYesNo, SDLK_n, false, MessageAnswer::kNo},
      {MessageButtons::kOk, SDLK_ESCAPE, false, MessageAnswer::kOk},
      {MessageButtons::kYesNo, SDLK_RETURN, true, MessageAnswer::kNo},
  };
  SdlWindow notCreated;
  for (const Case& c : cases) {
    MessageBoxPanel panel(Text(), u8"題名"_sj, u8"はじめますか？"_sj, c.buttons);
    PushKey(c.key, c.repeat);
    PushQuit();
    const std::optional<MessageAnswer> answer = RunDrawnMessageBox(panel, "box", &notCreated);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, c.answer);
    // A quit request that closed the box is left for the game window's quit path.
    SDL_PumpEvents();
    EXPECT_TRUE(SDL_HasEvent(SDL_QUIT));
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // The box's window is gone with it.
  EXPECT_EQ(SDL_GetWindowFromID(SDL_GetWindowID(mWindow.Handle()) + 1), nullptr);
}

}  // namespace
}  // namespace tsumugi::platform
