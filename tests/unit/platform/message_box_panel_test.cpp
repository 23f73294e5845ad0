// The drawn message box: layout for its text and buttons, the answers keys and the mouse
// give, and drawing that stays inside the box and shows the text and the focus.
#include "platform/message_box_panel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/freetype/freetype_text.h"
#include "platform/sjis_literal.h"

namespace tsumugi::platform {
namespace {

// One renderer shared by all tests, made on first use. Being static, it outlives the panels that
// are given a reference to it.
FreeTypeTextRenderer& Text() {
  static FreeTypeTextRenderer renderer;
  return renderer;
}

MessageBoxPanel Panel(MessageButtons buttons, const char* textSjis = u8"質問ですか？"_sj) {
  return MessageBoxPanel(Text(), u8"題名"_sj, textSjis, buttons);
}

// Integer division drops a half pixel, which is why the centring checks allow a difference of 1.
int CentreX(const Rect& r) { return (r.left + r.right) / 2; }
int CentreY(const Rect& r) { return (r.top + r.bottom) / 2; }

TEST(MessageBoxPanel, LaysOutTextAndButtonsInsideTheBox) {
  const char* longLine = u8"とても長い一行の文章がここにあって箱はそれより広くなります"_sj;
  const MessageBoxPanel ok = Panel(MessageButtons::kOk, longLine);
  EXPECT_EQ(ok.ButtonCount(), 1);
  // The line is measured apart from the panel, in this font at size 12, and the box must come out
  // wider than the result.
  const auto font = Text().CreateFont(FontRequest{u8"ＭＳ Ｐゴシック"_sj, 12});
  EXPECT_GT(ok.Width(), Text().TextExtent(longLine, font.get()).width);
  const Rect okButton = ok.ButtonRect(0);
  EXPECT_LE(std::abs(CentreX(okButton) - ok.Width() / 2), 1);
  EXPECT_LT(okButton.bottom, ok.Height());

  const MessageBoxPanel yesNo = Panel(MessageButtons::kYesNo);
  ASSERT_EQ(yesNo.ButtonCount(), 2);
  const Rect yes = yesNo.ButtonRect(0);
  const Rect no = yesNo.ButtonRect(1);
  EXPECT_LT(yes.right, no.left);
  EXPECT_EQ(yes.top, no.top);
  EXPECT_GT(yes.left, 0);
  EXPECT_LT(no.right, yesNo.Width());
  // The two buttons are centred as a pair: the middle between Yes's left edge and No's right edge
  // is compared with the middle of the box.
  EXPECT_LE(std::abs((yes.left + no.right) / 2 - yesNo.Width() / 2), 1);

  // Each line makes the box taller; line breaks at the end do not.
  const int oneLine = Panel(MessageButtons::kOk, "a").Height();
  EXPECT_GT(Panel(MessageButtons::kOk, "a\nb\nc").Height(), oneLine);
  EXPECT_EQ(Panel(MessageButtons::kOk, "a\n\n\n").Height(), oneLine);
}

TEST(MessageBoxPanel, KeysChooseTheButtons) {
  // Keys are sent in order to a new panel; the last one must give the answer and those before it
  // must give none.
  struct Case {
    MessageButtons buttons;
    std::vector<int> keys;
    MessageAnswer answer;
  };
  constexpr int kTab = 0x09;
  // The focus starts on Yes, as Return alone shows. Left from there reaches No, so the focus wraps
  // round, and two tabs bring it back to Yes. The letters Y and N answer directly wherever the
  // focus is, but N means nothing to a box that has just an OK button.
  const Case cases[] = {
      {MessageButtons::kOk, {kVkReturn}, MessageAnswer::kOk},
      {MessageButtons::kOk, {kVkEscape}, MessageAnswer::kOk},
      {MessageButtons::kOk, {'N', kVkRight, kVkSpace}, MessageAnswer::kOk},
      {MessageButtons::kYesNo, {kVkReturn}, MessageAnswer::kYes},
      {MessageButtons::kYesNo, {kVkEscape}, MessageAnswer::kNo},
      {MessageButtons::kYesNo, {'N'}, MessageAnswer::kNo},
      {MessageButtons::kYesNo, {kVkRight, 'Y'}, MessageAnswer::kYes},
      {MessageButtons::kYesNo, {kVkRight, kVkReturn}, MessageAnswer::kNo},
      {MessageButtons::kYesNo, {kVkLeft, kVkSpace}, MessageAnswer::kNo},
      {MessageButtons::kYesNo, {kTab, kTab, kVkReturn}, MessageAnswer::kYes},
      {MessageButtons::kYesNo, {'A', kVkF1, kVkReturn}, MessageAnswer::kYes},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    MessageBoxPanel panel = Panel(cases[i].buttons);
    std::optional<MessageAnswer> answer;
    for (size_t k = 0; k < cases[i].keys.size(); ++k) {
      answer = panel.KeyDown(cases[i].keys[k]).answer;
      // An answer before the last key would mean that the box closed too early.
      if (k + 1 < cases[i].keys.size()) {
        ASSERT_FALSE(answer) << "case " << i << " key " << k;
      }
    }
    ASSERT_TRUE(answer) << "case " << i;
    EXPECT_EQ(*answer, cases[i].answer) << "case " << i;
  }
  // Closing the box answers as Escape does: OK where that is the sole button, otherwise No.
  EXPECT_EQ(Panel(MessageButtons::kOk).CloseAnswer(), MessageAnswer::kOk);
  EXPECT_EQ(Panel(MessageButtons::kYesNo).CloseAnswer(), MessageAnswer::kNo);
}

TEST(MessageBoxPanel, AClickChoosesTheButtonPressedAndReleasedOn) {
  MessageBoxPanel panel = Panel(MessageButtons::kYesNo);
  const Rect yes = panel.ButtonRect(0);
  const Rect no = panel.ButtonRect(1);
  // Outside every button nothing happens.
  EXPECT_FALSE(panel.MouseDown(2, 2).redraw);
  EXPECT_FALSE(panel.MouseUp(2, 2).answer);
  // Pressed on Yes, released on No: no answer, and the press is over.
  EXPECT_TRUE(panel.MouseDown(CentreX(yes), CentreY(yes)).redraw);
  // Leaving the pressed button asks for a redraw, though the press itself lasts until the release.
  EXPECT_TRUE(panel.MouseMove(CentreX(no), CentreY(no)).redraw);
  EXPECT_FALSE(panel.MouseUp(CentreX(no), CentreY(no)).answer);
  // Pressed on No, moved off and back, released on it: No.
  panel.MouseDown(no.left, no.top);
  panel.MouseMove(0, 0);
  // Rect's right and bottom lie just outside the button, so right - 1 and bottom - 1 is its last
  // pixel. The press was at left, top, the first one, so both corners are covered.
  panel.MouseMove(no.right - 1, no.bottom - 1);
  const PanelInput up = panel.MouseUp(no.right - 1, no.bottom - 1);
  ASSERT_TRUE(up.answer);
  EXPECT_EQ(*up.answer, MessageAnswer::kNo);
  // The press moved the focus too.
  EXPECT_EQ(panel.Focus(), 1);
}

TEST(MessageBoxPanel, DrawsInsideItsBoxTheTextAndTheFocus) {
  MessageBoxPanel panel = Panel(MessageButtons::kYesNo);
  // A colour the box itself must not use, so a pixel that still has it was not drawn.
  constexpr uint16_t kMark = RgbTo565(0, 255, 0);
  const int x = 7;
  const int y = 11;
  // Twenty pixels larger than the box, which is drawn at 7, 11. That leaves a margin on all four
  // sides: 7 left, 13 right, 11 above and 9 below.
  Surface before(panel.Width() + 20, panel.Height() + 20);
  before.FillAll(kMark);
  panel.Draw(before, x, y);
  int textPixels = 0;
  for (int py = 0; py < before.Height(); ++py) {
    for (int px = 0; px < before.Width(); ++px) {
      const bool inside = px >= x && px < x + panel.Width() && py >= y && py < y + panel.Height();
      const uint16_t p = before.Row(py)[px];
      // Checks both directions at once: nothing outside the box is touched, and no pixel inside it
      // is left unpainted.
      ASSERT_EQ(p == kMark, !inside) << px << "," << py;
      // Black pixels in the text's band, left of the buttons' row: the question itself.
      if (inside && py < y + panel.ButtonRect(0).top && py > y + 30 && p == 0) ++textPixels;
    }
  }
  EXPECT_GT(textPixels, 20);

  // Moving the focus changes both buttons and nothing else.
  Surface after(before.Width(), before.Height());
  after.FillAll(kMark);
  // The focus goes from Yes to No. The same panel is drawn again at the same place, so differences
  // between the two surfaces come from the focus alone.
  panel.KeyDown(kVkRight);
  panel.Draw(after, x, y);
  bool yesChanged = false;
  bool noChanged = false;
  for (int py = 0; py < before.Height(); ++py) {
    for (int px = 0; px < before.Width(); ++px) {
      if (before.Row(py)[px] == after.Row(py)[px]) continue;
      // Button rectangles are relative to the box, so its position on the surface is added before
      // comparing. The right and bottom edges are excluded.
      const auto within = [&](const Rect& r) {
        return px >= x + r.left && px < x + r.right && py >= y + r.top && py < y + r.bottom;
      };
      yesChanged |= within(panel.ButtonRect(0));
      noChanged |= within(panel.ButtonRect(1));
      // A changed pixel outside both buttons fails at once; the two flags then show that neither
      // button stayed as it was.
      ASSERT_TRUE(within(panel.ButtonRect(0)) || within(panel.ButtonRect(1))) << px << "," << py;
    }
  }
  EXPECT_TRUE(yesChanged);
  EXPECT_TRUE(noChanged);
}

}  // namespace
}  // namespace tsumugi::platform
