// The result text of the expression stages: a "%f" number, a normalised expression, or an
// error text beginning with "ERR:". A fixed buffer, so evaluating allocates nothing.
#pragma once

#include <cstddef>
#include <cstring>

namespace tsumugi {

/// Longest working text of the evaluator stages.
inline constexpr size_t kExprWorkMax = 255;
/// Capacity of a result text (error texts quote a working text, so they may be longer).
inline constexpr size_t kExprTextSize = 512;

/// A result text of SubstituteVariables, EvaluateExpression, EvaluateFlat and friends.
class ExprText {
 public:
  ExprText() { mText[0] = '\0'; }
  /// The text, NUL-terminated.
  const char* Get() const { return mText; }
  /// Its length in bytes.
  size_t Length() const { return mLength; }
  /// True when the text is an error text (it contains "ERR", as callers test).
  bool IsError() const { return std::strstr(mText, "ERR") != nullptr; }
  /// True when the error has already been shown through ErrorReport by the evaluator itself
  /// (a failed array index), so the caller should not show it again.
  bool Reported() const { return mReported; }
  /// Replaces the text (cut to the capacity).
  void Set(const char* text) { Set(text, std::strlen(text)); }
  /// Replaces the text with length bytes (cut to the capacity).
  void Set(const char* text, size_t length);
  /// Replaces the text by printf formatting (cut to the capacity).
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  /// Marks the error as already reported.
  void MarkReported() { mReported = true; }

 private:
  char mText[kExprTextSize];
  size_t mLength = 0;
  bool mReported = false;
};

}  // namespace tsumugi
