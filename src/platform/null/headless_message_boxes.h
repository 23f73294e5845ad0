// Headless message boxes: printed to a stream (stderr) in UTF-8 and answered with a fixed
// answer (--answer yes|no), with a record of every box for tests.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace tsumugi::platform {

/// One box that was shown (texts as given, Shift-JIS).
struct ShownMessageBox {
  std::string captionSjis;
  std::string textSjis;
  MessageButtons buttons = MessageButtons::kOk;
};

/// Message boxes without a screen.
class HeadlessMessageBoxes : public MessageBoxes {
 public:
  /// answerYes: what yes/no boxes answer; out: where boxes are printed (nullptr: nowhere).
  explicit HeadlessMessageBoxes(bool answerYes = true, std::FILE* out = stderr)
      : mAnswerYes(answerYes), mOut(out) {}

  /// Prints caption and text and answers kOk, or kYes/kNo as configured.
  MessageAnswer Show(std::string_view captionSjis, std::string_view textSjis,
                     MessageButtons buttons) override;

  /// Changes the answer of later yes/no boxes.
  void SetAnswerYes(bool yes) { mAnswerYes = yes; }
  /// Every box shown so far, oldest first.
  const std::vector<ShownMessageBox>& Shown() const { return mShown; }
  /// Forgets the record.
  void ClearShown() { mShown.clear(); }

 private:
  bool mAnswerYes;
  std::FILE* mOut;
  std::vector<ShownMessageBox> mShown;
};

}  // namespace tsumugi::platform
