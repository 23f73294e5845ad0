// The drawn message box: laid out and drawn like a classic system box (raised grey frame, dark
// title bar, buttons 75 by 23 pixels centred under the text), in the gothic face the game's
// text uses.
#include "platform/message_box_panel.h"

#include <algorithm>

#include "platform/sjis_literal.h"

namespace tsumugi::platform {

namespace {

// Lays a message box out once, in the constructor, then answers input and draws from that layout.
// Button places are kept relative to the panel's corner; Draw adds the position on the target,
// while the mouse methods expect points already relative to the panel. The input methods change
// only the focus and the pressed state, and their PanelInput tells the caller when to call Draw
// again and when an answer has been chosen. Nothing is drawn by the input methods themselves.
constexpr int kFrame = 3;         // raised outer frame
constexpr int kTitleHeight = 18;  // title bar under the frame
constexpr int kMargin = 12;       // around the text and under the buttons
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kButtonsBelowText = 16;
constexpr int kMinTextWidth = 120;
constexpr int kFontHeight = 12;

constexpr uint16_t kFace = RgbTo565(192, 192, 192);
constexpr uint16_t kLight = RgbTo565(255, 255, 255);
constexpr uint16_t kShadow = RgbTo565(128, 128, 128);
constexpr uint16_t kDark = RgbTo565(0, 0, 0);
constexpr uint16_t kTitle = RgbTo565(0, 0, 128);

// A rectangle's edges: topLeft on the top and left, bottomRight on the bottom and right.
void Edge(Surface& s, const Rect& r, uint16_t topLeft, uint16_t bottomRight) {
  // Rectangles exclude their right and bottom, so each strip is one pixel thick. The last two
  // fills win where strips meet: the top-right and bottom-left corners take bottomRight.
  s.Fill({r.left, r.top, r.right, r.top + 1}, topLeft);
  s.Fill({r.left, r.top, r.left + 1, r.bottom}, topLeft);
  s.Fill({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  s.Fill({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

Rect Inset(const Rect& r, int by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }

Rect Offset(const Rect& r, int x, int y) {
  return {r.left + x, r.top + y, r.right + x, r.bottom + y};
}

// Right and bottom edges are outside, matching what Fill covers, so a click hits exactly the
// pixels drawn.
bool Inside(const Rect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Every other pixel of a rectangle's outline, as a focus rectangle is drawn.
void DottedOutline(Surface& s, const Rect& r, uint16_t pixel) {
  for (int x = r.left; x < r.right; x += 2) {
    s.Fill({x, r.top, x + 1, r.top + 1}, pixel);
    s.Fill({x, r.bottom - 1, x + 1, r.bottom}, pixel);
  }
  for (int y = r.top; y < r.bottom; y += 2) {
    s.Fill({r.left, y, r.left + 1, y + 1}, pixel);
    s.Fill({r.right - 1, y, r.right, y + 1}, pixel);
  }
}

}  // namespace

// Fonts, lines and buttons have to exist before the measuring at the end, which uses all three.
// The text service is kept by reference and must outlive the panel.
MessageBoxPanel::MessageBoxPanel(TextRenderer& text, std::string_view captionSjis,
                                 std::string_view textSjis, MessageButtons buttons)
    : mText(text), mCaptionSjis(captionSjis) {
  FontRequest request;
  request.faceSjis = u8"ＭＳ Ｐゴシック"_sj;
  request.height = kFontHeight;
  mFont = mText.CreateFont(request);
  // The caption font differs from the text font only in this weight.
  request.weight = 700;
  mCaptionFont = mText.CreateFont(request);

  // A line break ends a line (a 0x0A byte is never the second byte of a Shift-JIS character);
  // blank lines at the end only make the box taller, as the texts often end in line breaks.
  std::string line;
  for (char c : textSjis) {
    if (c == '\n') {
      mLines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      // Carriage returns are dropped, so "\r\n" ends a line just as "\n" does.
      line.push_back(c);
    }
  }
  // Keeps the last line when no line break follows it. An empty text thus gives one empty line,
  // and mLines is never empty.
  mLines.push_back(line);
  while (mLines.size() > 1 && mLines.back().empty()) mLines.pop_back();

  // The order counts: index 0 has the focus at the start, so Enter chooses OK or Yes until the
  // focus moves.
  if (buttons == MessageButtons::kYesNo) {
    mButtons.push_back({u8"はい(Y)"_sj, MessageAnswer::kYes, {}});
    mButtons.push_back({u8"いいえ(N)"_sj, MessageAnswer::kNo, {}});
  } else {
    mButtons.push_back({"OK", MessageAnswer::kOk, {}});
  }

  // Taken once from a sample letter and used both for the height here and for the line steps in
  // Draw; the two must agree or the text would run into the buttons.
  mLineHeight = std::max(mText.TextExtent("A", mFont.get()).height, kFontHeight);
  int textWidth = kMinTextWidth;
  for (const std::string& l : mLines) {
    textWidth = std::max(textWidth, mText.TextExtent(l, mFont.get()).width);
  }
  // Yes and No take 2 * 75 + 6 = 156 pixels.
  const int buttonsWidth = ButtonCount() * kButtonWidth + (ButtonCount() - 1) * kButtonGap;
  const int captionWidth = mText.TextExtent(mCaptionSjis, mCaptionFont.get()).width + 8;
  // The widest of text, buttons and caption decides. With short texts, Yes/No gives 156 and a
  // total width of 2 * (3 + 12) + 156 = 186; a single OK falls back on the minimum of 120 and
  // gives 150.
  const int inner = std::max({textWidth, buttonsWidth, captionWidth});
  mWidth = 2 * (kFrame + kMargin) + inner;
  mTextTop = kFrame + kTitleHeight + kMargin;
  const int buttonsTop =
      mTextTop + static_cast<int>(mLines.size()) * mLineHeight + kButtonsBelowText;
  mHeight = buttonsTop + kButtonHeight + kMargin + kFrame;
  // In the box 186 wide, Yes starts at (186 - 156) / 2 = 15 and No at 15 + 75 + 6 = 96.
  int left = (mWidth - buttonsWidth) / 2;
  for (Button& b : mButtons) {
    b.rect = {left, buttonsTop, left + kButtonWidth, buttonsTop + kButtonHeight};
    left += kButtonWidth + kButtonGap;
  }
}

Rect MessageBoxPanel::ButtonRect(int index) const {
  // An index without a button gives an empty rectangle instead of reading past the list.
  return index >= 0 && index < ButtonCount() ? mButtons[index].rect : Rect{};
}

MessageAnswer MessageBoxPanel::CloseAnswer() const {
  return ButtonCount() == 1 ? MessageAnswer::kOk : MessageAnswer::kNo;
}

int MessageBoxPanel::ButtonAt(int x, int y) const {
  for (int i = 0; i < ButtonCount(); ++i) {
    if (Inside(mButtons[i].rect, x, y)) return i;
  }
  return -1;
}

PanelInput MessageBoxPanel::KeyDown(int vk) {
  PanelInput result;
  const bool yesNo = ButtonCount() == 2;
  constexpr int kVkTab = 0x09;
  switch (vk) {
    case kVkReturn:
    case kVkSpace:
      result.answer = mButtons[mFocus].answer;
      break;
    case kVkEscape:
      result.answer = CloseAnswer();
      break;
    // Virtual-key codes of letters are their capital ASCII codes, so the character constants fit.
    // With a lone OK button both letters do nothing.
    case 'Y':
      if (yesNo) result.answer = MessageAnswer::kYes;
      break;
    case 'N':
      if (yesNo) result.answer = MessageAnswer::kNo;
      break;
    case kVkLeft:
    case kVkUp:
    case kVkRight:
    case kVkDown:
    case kVkTab: {
      // Going back is written as count - 1 steps forward, which keeps the remainder from turning
      // negative. With one button the focus stays at 0 and no redraw is asked for.
      const int step = vk == kVkLeft || vk == kVkUp ? ButtonCount() - 1 : 1;
      const int focus = (mFocus + step) % ButtonCount();
      result.redraw = focus != mFocus;
      mFocus = focus;
      break;
    }
    default:
      break;
  }
  return result;
}

PanelInput MessageBoxPanel::MouseDown(int x, int y) {
  PanelInput result;
  const int at = ButtonAt(x, y);
  if (at < 0) return result;
  mPressed = at;
  mPressedShown = true;
  // The focus stays here even if the button is released elsewhere and nothing is chosen.
  mFocus = at;
  result.redraw = true;
  return result;
}

PanelInput MessageBoxPanel::MouseMove(int x, int y) {
  PanelInput result;
  if (mPressed < 0) return result;
  // mPressed is at least 0 here, so the -1 for a point off the buttons cannot match it. Sliding
  // onto the other button also shows the pressed one as raised.
  const bool shown = ButtonAt(x, y) == mPressed;
  result.redraw = shown != mPressedShown;
  mPressedShown = shown;
  return result;
}

PanelInput MessageBoxPanel::MouseUp(int x, int y) {
  PanelInput result;
  if (mPressed < 0) return result;
  // Has to come before mPressed is cleared. A release off the button gives no answer but still
  // ends the press.
  if (ButtonAt(x, y) == mPressed) result.answer = mButtons[mPressed].answer;
  mPressed = -1;
  mPressedShown = false;
  result.redraw = true;
  return result;
}

void MessageBoxPanel::DrawButton(Surface& target, int x, int y, int index) const {
  const Button& b = mButtons[index];
  Rect r = Offset(b.rect, x, y);
  const bool pressed = index == mPressed && mPressedShown;
  target.Fill(r, kFace);
  if (index == mFocus) {
    // The default button's extra black outline.
    Edge(target, r, kDark, kDark);
    // The outline takes the outermost pixel, so the focused button's bevel is drawn one pixel
    // further in, at 73 by 21 instead of 75 by 23.
    r = Inset(r, 1);
  }
  if (pressed) {
    Edge(target, r, kDark, kDark);
    Edge(target, Inset(r, 1), kShadow, kFace);
  } else {
    Edge(target, r, kLight, kDark);
    Edge(target, Inset(r, 1), kFace, kShadow);
  }
  const TextSize size = mText.TextExtent(b.labelSjis, mFont.get());
  // The label moves one pixel right and down with the press, in step with the reversed edges.
  const int shift = pressed ? 1 : 0;
  const int tx = r.left + (r.right - r.left - size.width) / 2 + shift;
  const int ty = r.top + (r.bottom - r.top - size.height) / 2 + shift;
  TextStyle style;
  // Lets the face already filled show behind the letters.
  style.opaque = false;
  mText.TextOut(target, tx, ty, b.labelSjis, mFont.get(), style);
  if (index == mFocus) DottedOutline(target, Inset(r, 3), kDark);
}

// Paints from back to front and covers the whole box, so a redraw needs no clearing of the earlier
// state first.
void MessageBoxPanel::Draw(Surface& target, int x, int y) const {
  const Rect box{x, y, x + mWidth, y + mHeight};
  target.Fill(box, kFace);
  // The two edges use two of the kFrame pixels; the third stays in face colour between the bevel
  // and the title bar.
  Edge(target, box, kFace, kDark);
  Edge(target, Inset(box, 1), kLight, kShadow);

  const Rect title{box.left + kFrame, box.top + kFrame, box.right - kFrame,
                   box.top + kFrame + kTitleHeight};
  target.Fill(title, kTitle);
  TextStyle captionStyle;
  captionStyle.r = captionStyle.g = captionStyle.b = 255;
  captionStyle.opaque = false;
  const int captionHeight = mText.TextExtent(mCaptionSjis, mCaptionFont.get()).height;
  mText.TextOut(target, title.left + 4, title.top + (kTitleHeight - captionHeight) / 2,
                mCaptionSjis, mCaptionFont.get(), captionStyle);

  TextStyle textStyle;
  textStyle.opaque = false;
  int lineTop = y + mTextTop;
  for (const std::string& line : mLines) {
    mText.TextOut(target, x + kFrame + kMargin, lineTop, line, mFont.get(), textStyle);
    lineTop += mLineHeight;
  }
  for (int i = 0; i < ButtonCount(); ++i) DrawButton(target, x, y, i);
}

}  // namespace tsumugi::platform
