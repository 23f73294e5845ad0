// The text input box: editing, the byte limit, the focus, scrolling and drawing.
#include "platform/edit_box.h"

#include <algorithm>

#include "platform/encoding.h"
#include "platform/platform.h"

namespace tsumugi::platform {

namespace {

// Room for the text inside the field: a margin of 2 pixels each side.
constexpr int kTextMargin = 2;
constexpr int kTextAreaWidth = kInputFieldWidth - 2 * kTextMargin;

bool IsLead(unsigned char c) { return (c >= 0x80 && c <= 0x9F) || c >= 0xE0; }

bool InsideBox(int x, int y) {
  return x >= kInputBoxX && x < kInputBoxX + kInputBoxWidth && y >= kInputBoxY &&
         y < kInputBoxY + kInputBoxHeight;
}

// The byte length of the UTF-8 sequence that begins with c (a stray byte counts as one).
size_t Utf8Length(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

uint16_t Pixel(int r, int g, int b) { return RgbTo565(r, g, b); }

Rect Area(int x, int y, int w, int h) { return Rect{x, y, x + w, y + h}; }

void Frame(Surface& s, int x, int y, int w, int h, uint16_t pixel) {
  s.Fill(Area(x, y, w, 1), pixel);
  s.Fill(Area(x, y + h - 1, w, 1), pixel);
  s.Fill(Area(x, y, 1, h), pixel);
  s.Fill(Area(x + w - 1, y, 1, h), pixel);
}

}  // namespace

void EditBox::Open(int limitBytes) {
  mOpen = true;
  mEntered = false;
  mLimit = static_cast<size_t>(std::max(limitBytes, 0));
  mText.clear();
  mCaret = 0;
  mFirstShown = 0;
  mComposition.clear();
  SetFocus(true);
}

void EditBox::Close() {
  if (!mOpen) return;
  SetFocus(false);
  mOpen = false;
  mEntered = false;
  mText.clear();
  mComposition.clear();
  mCaret = 0;
  mFirstShown = 0;
}

void EditBox::SetFocus(bool focused) {
  if (focused == mFocused) return;
  mFocused = focused;
  Window* window = Plat().window;
  if (focused) {
    window->SetTextInputRect(kInputFieldX, kInputFieldY, kInputFieldWidth, kInputFieldHeight);
  } else {
    mComposition.clear();
  }
  window->SetTextInputActive(focused);
}

bool EditBox::TakeMessage(const WindowMessage& msg) {
  if (!mOpen) return false;
  switch (msg.type) {
    case MessageType::kLButtonDown:
    case MessageType::kRButtonDown:
      // A click on the box gives it the focus; one elsewhere goes to the game's window.
      if (InsideBox(msg.x, msg.y)) {
        SetFocus(true);
        return true;
      }
      SetFocus(false);
      return false;
    case MessageType::kKeyDown:
      return mFocused && TakeKey(msg.key);
    case MessageType::kTextInput:
      if (!mFocused) return false;
      mComposition.clear();
      Insert(msg.text);
      return true;
    case MessageType::kTextEditing:
      if (!mFocused) return false;
      mComposition = msg.text;
      return true;
    default:
      return false;
  }
}

bool EditBox::TakeKey(int key) {
  // While the input method composes, its keys belong to the composition.
  if (!mComposition.empty()) return true;
  const std::vector<size_t> starts = CharacterStarts();
  const auto at = std::lower_bound(starts.begin(), starts.end(), mCaret);
  switch (key) {
    case kVkReturn:
      mEntered = true;
      break;
    case kVkBack:
      if (at != starts.begin()) {
        const size_t from = *(at - 1);
        mText.erase(from, mCaret - from);
        mCaret = from;
      }
      break;
    case kVkDelete:
      if (at != starts.end() && at + 1 != starts.end()) mText.erase(mCaret, *(at + 1) - mCaret);
      break;
    case kVkLeft:
      if (at != starts.begin()) mCaret = *(at - 1);
      break;
    case kVkRight:
      if (at != starts.end() && at + 1 != starts.end()) mCaret = *(at + 1);
      break;
    case kVkHome:
      mCaret = 0;
      break;
    case kVkEnd:
      mCaret = mText.size();
      break;
    default:
      // Every other key (Escape, Ctrl, the letters whose text comes as text input) stays in
      // the box, as a dialog keeps its keys from the window behind it.
      break;
  }
  return true;
}

void EditBox::Insert(const std::string& utf8) {
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t length =
        std::min(Utf8Length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    const std::string character = utf8.substr(i, length);
    i += length;
    // Control characters, and characters Shift-JIS has no code for, are refused rather than
    // stored as a stand-in.
    if (static_cast<unsigned char>(character[0]) < 0x20 || character[0] == 0x7F) continue;
    std::string sjis;
    if (!Utf8ToSjis(character, sjis) || sjis.empty()) continue;
    if (mText.size() + sjis.size() > mLimit) continue;
    mText.insert(mCaret, sjis);
    mCaret += sjis.size();
  }
}

bool EditBox::TakeEntered(std::string& sjis) {
  if (!mOpen || !mEntered) return false;
  mEntered = false;
  sjis = mText;
  return true;
}

std::vector<size_t> EditBox::CharacterStarts() const {
  std::vector<size_t> starts;
  size_t i = 0;
  while (i < mText.size()) {
    starts.push_back(i);
    i += IsLead(static_cast<unsigned char>(mText[i])) && i + 1 < mText.size() ? 2 : 1;
  }
  starts.push_back(mText.size());
  return starts;
}

void EditBox::KeepCaretInView(const std::string& compositionSjis) {
  TextRenderer* text = Plat().text;
  const Font* font = text->DefaultFont();
  if (mCaret < mFirstShown) mFirstShown = mCaret;
  // The first character shown is the earliest one from which the text up to the caret, and
  // the composition after it, still fit; scrolling only moves on when the caret would leave.
  int width = text->TextExtent(compositionSjis, font).width;
  const std::vector<size_t> starts = CharacterStarts();
  auto at = std::lower_bound(starts.begin(), starts.end(), mCaret);
  size_t earliest = mCaret;
  while (at != starts.begin()) {
    const size_t from = *(at - 1);
    width += text->TextExtent(std::string_view(mText).substr(from, *at - from), font).width;
    if (width > kTextAreaWidth) break;
    earliest = from;
    --at;
  }
  mFirstShown = std::max(mFirstShown, earliest);
}

void EditBox::DrawOver(Surface& frame) {
  if (!mOpen) return;
  TextRenderer* text = Plat().text;
  const Font* font = text->DefaultFont();
  std::string composition;
  Utf8ToSjis(mComposition, composition);
  KeepCaretInView(composition);

  // The popup: the dialog face with a thin black border; the field white with its own border.
  frame.Fill(Area(kInputBoxX, kInputBoxY, kInputBoxWidth, kInputBoxHeight), Pixel(192, 192, 192));
  Frame(frame, kInputBoxX, kInputBoxY, kInputBoxWidth, kInputBoxHeight, Pixel(0, 0, 0));
  frame.Fill(Area(kInputFieldX, kInputFieldY, kInputFieldWidth, kInputFieldHeight),
             Pixel(255, 255, 255));
  Frame(frame, kInputFieldX, kInputFieldY, kInputFieldWidth, kInputFieldHeight,
        Pixel(128, 128, 128));

  // The text is drawn on a field-sized surface, so that what scrolls out is cut at its edges.
  Surface field(kTextAreaWidth, kInputFieldHeight - 2);
  field.FillAll(Pixel(255, 255, 255));
  const std::string_view shown = std::string_view(mText).substr(mFirstShown);
  const std::string_view beforeCaret = shown.substr(0, mCaret - mFirstShown);
  const int lineHeight = std::max(text->TextExtent("A", font).height, 1);
  const int top = std::max((field.Height() - lineHeight) / 2, 0);
  TextStyle style;
  text->TextOut(field, 0, top, beforeCaret, font, style);
  int caretX = text->TextExtent(beforeCaret, font).width;
  if (!composition.empty()) {
    // The composition sits at the caret, underlined, with the rest of the text after it.
    text->TextOut(field, caretX, top, composition, font, style);
    const int composed = text->TextExtent(composition, font).width;
    field.Fill(Area(caretX, top + lineHeight - 1, composed, 1), Pixel(0, 0, 0));
    text->TextOut(field, caretX + composed, top, shown.substr(beforeCaret.size()), font, style);
    caretX += composed;
  } else {
    text->TextOut(field, caretX, top, shown.substr(beforeCaret.size()), font, style);
  }
  if (mFocused) field.Fill(Area(std::min(caretX, field.Width() - 1), top, 1, lineHeight), 0);
  CopySurface(frame, kInputFieldX + kTextMargin, kInputFieldY + 1, field,
              Area(0, 0, field.Width(), field.Height()), false);
}

}  // namespace tsumugi::platform
