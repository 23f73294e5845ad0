// Headless message boxes: one block on the stream per box, in UTF-8.
#include "platform/null/headless_message_boxes.h"

#include "platform/encoding.h"
#include "platform/files.h"

namespace tsumugi::platform {

// Each call is recorded first, so the record fills even when no stream is set. Texts are kept as
// given and converted to UTF-8 only for printing. Yes/no boxes take the configured answer, other
// kinds answer kOk.
MessageAnswer HeadlessMessageBoxes::Show(std::string_view captionSjis, std::string_view textSjis,
                                         MessageButtons buttons) {
  mShown.push_back({std::string(captionSjis), std::string(textSjis), buttons});
  MessageAnswer answer = MessageAnswer::kOk;
  if (buttons == MessageButtons::kYesNo) {
    answer = mAnswerYes ? MessageAnswer::kYes : MessageAnswer::kNo;
  }
  if (mOut != nullptr) {
    const std::string caption = SjisToUtf8(captionSjis);
    const std::string text = SjisToUtf8(textSjis);
    const char* reply = answer == MessageAnswer::kOk    ? "OK"
                        : answer == MessageAnswer::kYes ? "yes"
                                                        : "no";
    std::fprintf(mOut, "[message box: %s]\n%s\n[answered %s]\n", caption.c_str(), text.c_str(),
                 reply);
    // Flushed per box, so the block is out even if the run is killed next.
    std::fflush(mOut);
  }
  return answer;
}

}  // namespace tsumugi::platform
