// The evaluator's fixed-size result text.
#include "base/expr_text.h"

#include <cstdarg>
#include <cstdio>

namespace tsumugi {

// Fills the fixed buffer, cutting at 511 bytes plus the terminator, and leaves mReported
// unchanged.
void ExprText::Set(const char* text, size_t length) {
  if (length > kExprTextSize - 1) length = kExprTextSize - 1;
  // memmove allows text to point into mText itself.
  std::memmove(mText, text, length);
  mText[length] = '\0';
  mLength = length;
}

void ExprText::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(mText, sizeof mText, format, args);
  va_end(args);
  if (n < 0) {
    mText[0] = '\0';
    mLength = 0;
  } else {
    // vsnprintf returns the uncut length, so a 600-byte result is recorded as 511.
    mLength = static_cast<size_t>(n) < sizeof mText ? static_cast<size_t>(n) : sizeof mText - 1;
  }
}

}  // namespace tsumugi
