// The player's text input box: a one-line edit field holding Shift-JIS text up to a byte
// limit, with a caret, horizontal scrolling that keeps the caret in view and the input
// method's composition shown at the caret. Drawn with the text service over the presented
// frame; headless and in a window alike (the window's text input starts and stops with the
// focus).
#pragma once

#include <string>
#include <vector>

#include "platform/text_input_box.h"

namespace tsumugi::platform {

/// The text input box of the player.
class EditBox : public TextInputBox {
 public:
  void Open(int limitBytes) override;
  void Close() override;
  bool IsOpen() const override { return mOpen; }
  bool TakeMessage(const WindowMessage& msg) override;
  bool TakeEntered(std::string& sjis) override;
  void DrawOver(Surface& frame) override;

  /// The text typed so far (Shift-JIS).
  const std::string& Text() const { return mText; }
  /// The caret's byte offset in Text().
  size_t Caret() const { return mCaret; }
  /// True while the box has the focus.
  bool Focused() const { return mFocused; }
  /// The byte offset of the first character shown (after the last DrawOver).
  size_t FirstShown() const { return mFirstShown; }
  /// The input method's text being composed (UTF-8).
  const std::string& Composition() const { return mComposition; }

 private:
  void SetFocus(bool focused);
  bool TakeKey(int key);
  void Insert(const std::string& utf8);
  /// The byte offsets where the characters of mText begin, and mText's size last.
  std::vector<size_t> CharacterStarts() const;
  void KeepCaretInView(const std::string& compositionSjis);

  bool mOpen = false;
  bool mFocused = false;
  bool mEntered = false;
  size_t mLimit = 0;
  std::string mText;
  size_t mCaret = 0;
  size_t mFirstShown = 0;
  std::string mComposition;
};

}  // namespace tsumugi::platform
