// The text input box: the byte limit in Shift-JIS, refused characters, editing by whole
// characters, the focus, the input method's composition, scrolling and drawing.
#include "platform/edit_box.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "support/silent_text_renderer.h"

namespace tsumugi::platform {
namespace {

// Typed text arrives as UTF-8.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class EditBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mSaved = Plat();
    Plat().text = &mText;
  }
  void TearDown() override { Plat() = mSaved; }

  bool Type(const std::string& utf8) {
    WindowMessage msg;
    msg.type = MessageType::kTextInput;
    msg.text = utf8;
    return mBox.TakeMessage(msg);
  }
  bool Key(int key) {
    WindowMessage msg;
    msg.type = MessageType::kKeyDown;
    msg.key = key;
    return mBox.TakeMessage(msg);
  }
  bool Click(int x, int y) {
    WindowMessage msg;
    msg.type = MessageType::kLButtonDown;
    msg.x = x;
    msg.y = y;
    return mBox.TakeMessage(msg);
  }

  test::SilentTextRenderer mText;
  EditBox mBox;
  Platform mSaved;
};

TEST_F(EditBoxTest, TheLimitCountsShiftJisBytesAndUnmappableCharactersAreRefused) {
  const struct {
    int limit;
    std::string typed;  // UTF-8
    std::string held;   // Shift-JIS
  } cases[] = {
      {5, Utf8(u8"あいう"), u8"あい"_sj},    // a third double-byte character would need 6 bytes
      {5, Utf8(u8"あいうa"), u8"あいa"_sj},  // a single byte still fits
      {80, Utf8(u8"a😀b한c"), "abc"},         // no Shift-JIS code: refused, not "?"
      {80,
       "a\tb\x7F"
       "c",
       "abc"},                        // control characters
      {80, Utf8(u8"ｱｲ"), u8"ｱｲ"_sj},  // half-width katakana take one byte each
      {0, "abc", ""},
  };
  for (const auto& c : cases) {
    mBox.Open(c.limit);
    EXPECT_TRUE(Type(c.typed));
    EXPECT_EQ(mBox.Text(), c.held) << c.typed;
    EXPECT_EQ(mBox.Caret(), c.held.size());
  }
  // Ten thousand characters in one message stop at the limit.
  mBox.Open(80);
  std::string many;
  for (int i = 0; i < 10000; ++i) many += Utf8(u8"漢");
  Type(many);
  EXPECT_EQ(mBox.Text().size(), 80u);
}

TEST_F(EditBoxTest, EditingMovesAndDeletesWholeCharacters) {
  mBox.Open(80);
  Type(Utf8(u8"aあb"));
  EXPECT_TRUE(Key(kVkLeft));
  EXPECT_TRUE(Key(kVkBack));  // removes あ whole
  EXPECT_EQ(mBox.Text(), "ab");
  EXPECT_EQ(mBox.Caret(), 1u);
  Type(Utf8(u8"い"));
  EXPECT_EQ(mBox.Text(), u8"aいb"_sj);
  Key(kVkHome);
  Key(kVkRight);
  EXPECT_EQ(mBox.Caret(), 1u);
  Key(kVkDelete);
  EXPECT_EQ(mBox.Text(), "ab");
  Key(kVkEnd);
  Key(kVkRight);
  Key(kVkDelete);
  EXPECT_EQ(mBox.Caret(), 2u);
  Key(kVkHome);
  Key(kVkBack);
  Key(kVkLeft);
  EXPECT_EQ(mBox.Text(), "ab");
  EXPECT_EQ(mBox.Caret(), 0u);
}

TEST_F(EditBoxTest, EnterGivesTheTextOnceAndFocusDecidesWhoGetsTheKeys) {
  mBox.Open(80);
  EXPECT_TRUE(mBox.Focused());
  Type("abc");
  // Focused, every key stays in the box: Escape and Ctrl never reach the game.
  EXPECT_TRUE(Key(kVkEscape));
  EXPECT_TRUE(Key(kVkControl));
  std::string text;
  EXPECT_FALSE(mBox.TakeEntered(text));
  // A click off the box takes the focus away and goes to the game; keys and text follow it.
  EXPECT_FALSE(Click(10, 10));
  EXPECT_FALSE(mBox.Focused());
  EXPECT_FALSE(Key(kVkEscape));
  EXPECT_FALSE(Type("x"));
  // A click on the box gives the focus back and stays in the box.
  EXPECT_TRUE(Click(kInputBoxX, kInputBoxY + kInputBoxHeight - 1));
  EXPECT_TRUE(mBox.Focused());
  EXPECT_TRUE(Key(kVkReturn));
  ASSERT_TRUE(mBox.TakeEntered(text));
  EXPECT_EQ(text, "abc");
  EXPECT_FALSE(mBox.TakeEntered(text));
  mBox.Close();
  EXPECT_FALSE(mBox.IsOpen());
  EXPECT_FALSE(Key(kVkReturn));
  EXPECT_FALSE(Click(kInputBoxX, kInputBoxY));
}

TEST_F(EditBoxTest, TheCompositionKeepsItsKeysUntilItIsCommitted) {
  mBox.Open(80);
  WindowMessage editing;
  editing.type = MessageType::kTextEditing;
  editing.text = Utf8(u8"かん");
  EXPECT_TRUE(mBox.TakeMessage(editing));
  EXPECT_TRUE(Key(kVkReturn));
  EXPECT_TRUE(Key(kVkBack));
  std::string text;
  EXPECT_FALSE(mBox.TakeEntered(text));
  Type(Utf8(u8"漢"));
  EXPECT_TRUE(mBox.Composition().empty());
  Key(kVkReturn);
  ASSERT_TRUE(mBox.TakeEntered(text));
  EXPECT_EQ(text, u8"漢"_sj);
}

TEST_F(EditBoxTest, TheFieldScrollsToKeepTheCaretInView) {
  // 8 pixels a byte: 29 bytes fill the 232 pixels inside the field.
  Surface frame(640, 480);
  mBox.Open(200);
  Type(std::string(29, 'a'));
  mBox.DrawOver(frame);
  EXPECT_EQ(mBox.FirstShown(), 0u);
  Type(std::string(11, 'b'));
  mBox.DrawOver(frame);
  EXPECT_EQ(mBox.FirstShown(), 11u);
  // Back at the start the view follows the caret; at the end again it shows the last bytes.
  Key(kVkHome);
  mBox.DrawOver(frame);
  EXPECT_EQ(mBox.FirstShown(), 0u);
  Key(kVkEnd);
  mBox.DrawOver(frame);
  EXPECT_EQ(mBox.FirstShown(), 11u);
  // The box is drawn at its place: its border black, the field white, the rest untouched.
  EXPECT_EQ(frame.Row(kInputBoxY)[kInputBoxX], RgbTo565(0, 0, 0));
  EXPECT_EQ(frame.Row(kInputFieldY + 5)[kInputFieldX + 1], RgbTo565(255, 255, 255));
  EXPECT_EQ(frame.Row(kInputBoxY - 1)[kInputBoxX], 0);
  EXPECT_EQ(frame.Row(kInputBoxY)[kInputBoxX + kInputBoxWidth], 0);
}

}  // namespace
}  // namespace tsumugi::platform
