// Substituting variables into expressions: array references become element names (the
// innermost first, so references nest), names become their values in brackets.
#include "base/substitution.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "base/error_report.h"
#include "base/evaluator.h"
#include "base/number_text.h"
#include "base/text_search.h"
#include "base/variable_store.h"
#include "platform/sjis_literal.h"

namespace tsumugi {

namespace {

// The characters that end a variable name; digits, letters, ".", ":" and the full-width
// space do not.
bool EndsName(const char* p) {
  switch (*p) {
    case '\0':
    case '\t':
    case ' ':
    case '%':
    case '/':
    case '*':
    case '-':
    case '+':
    case '(':
    case ')':
      return true;
    default:
      break;
  }
  // Full-width operators and brackets end a name like their half-width forms, while full-width
  // digits and the full-width space stay part of it.
  const char half = HalfWidthOf(p);
  return half != 0 && half != ' ' && (half < '0' || half > '9');
}

// A lead byte right before the NUL counts as one byte, so a scan over a broken character still
// meets the terminator.
size_t CharLength(const char* p) {
  return (IsLeadByte(static_cast<unsigned char>(p[0])) && p[1] != '\0') ? 2 : 1;
}

// Rewrites array references in place, innermost first. False with result set on failure.
bool RewriteElements(const char* text, char (&work)[kExprWorkMax + 1], int& lastElement,
                     ExprText& result) {
  const size_t length = std::strlen(text);
  if (length > kExprWorkMax) {
    result.Set(u8"ERR:計算式が長すぎます"_sj);
    return false;
  }
  std::memcpy(work, text, length + 1);
  constexpr size_t kBracket = sizeof(u8"［"_sj) - 1;

  int close;
  // The first closing bracket and the last opening one before it enclose the innermost reference.
  // With b:1: holding 2, a［b［1］］ becomes a［b:1:］ and then a:2:. Each pass removes one closing
  // bracket, so the loop ends.
  while ((close = FindText(work, u8"］"_sj)) >= 0) {
    // Ending the text here for a moment limits the backward search to what precedes the closing
    // bracket; only its first byte is overwritten and put back.
    work[close] = '\0';
    const int open = FindLastText(work, u8"［"_sj);
    work[close] = u8"］"_sj[0];
    if (open < 0) {
      result.Set(u8"ERR:カッコ［　の数が足りません"_sj);
      return false;
    }
    char index[kExprWorkMax + 1];
    const size_t indexLength = static_cast<size_t>(close) - static_cast<size_t>(open) - kBracket;
    std::memcpy(index, work + open + kBracket, indexLength);
    index[indexLength] = '\0';

    ExprText value;
    // The innermost index holds no further reference, so substituting names is enough before it is
    // evaluated.
    SubstituteNames(index, value);
    if (!value.IsError()) {
      ExprText evaluated;
      EvaluateExpression(value.Get(), evaluated);
      value = evaluated;
    }
    if (value.IsError()) {
      // work still shows the reference that failed, with the inner ones already rewritten.
      ErrorReport(u8"配列変数の中身が間違っています"_sj, work);
      result.Set(u8"ERR:配列変数の中身が間違っています"_sj);
      result.MarkReported();
      return false;
    }
    // Overwritten on each pass, so a［1］+b［2］ leaves 2.
    lastElement = LeadingInteger(value.Get());
    // Built in a second buffer because both text pieces are read from work. The colons do not end
    // a name, so name:k: is later looked up as one variable.
    char rebuilt[kExprTextSize];
    const int n = std::snprintf(rebuilt, sizeof rebuilt, "%.*s:%d:%s", open, work, lastElement,
                                work + close + kBracket);
    if (n < 0 || static_cast<size_t>(n) > kExprWorkMax) {
      result.Set(u8"ERR:計算式が長すぎます"_sj);
      return false;
    }
    std::memcpy(work, rebuilt, static_cast<size_t>(n) + 1);
  }
  return true;
}

}  // namespace

void SubstituteNames(const char* text, ExprText& result) {
  char out[kExprWorkMax + 1];
  size_t length = 0;
  size_t i = 0;
  while (text[i] != '\0') {
    char piece[16];
    size_t pieceLength = 1;
    const char c = text[i];
    if (IsHalfNumberChar(c) || c == '\t') {
      piece[0] = c == '\t' ? ' ' : c;
      i += 1;
    } else if (const char half = HalfWidthOf(text + i); half != 0) {
      piece[0] = half;
      i += 2;
    } else {
      size_t end = i;
      while (!EndsName(text + end)) end += CharLength(text + end);
      const std::string_view name(text + i, end - i);
      const int index = FindNumericVariable(name);
      if (index < 0) {
        result.Format("ERR:%s %.*s %s", u8"該当する"_sj, static_cast<int>(name.size()), name.data(),
                      u8"が宣言されていません"_sj);
        return;
      }
      // The brackets keep a negative value one operand: 5-x with x = -3 becomes 5-(-3). The
      // longest piece, (-2147483648), takes 13 characters and the NUL, which fits the 16 bytes.
      pieceLength = static_cast<size_t>(
          std::snprintf(piece, sizeof piece, "(%d)", static_cast<int>(NumericValue(index))));
      i = end;
    }
    if (length + pieceLength > kExprWorkMax) {
      result.Set(u8"ERR:計算式が長すぎます"_sj);
      return;
    }
    std::memcpy(out + length, piece, pieceLength);
    length += pieceLength;
  }
  // out has no terminator, so its length goes along.
  result.Set(out, length);
}

void SubstituteVariables(const char* text, ExprText& result) {
  // One bracket of either kind is enough for the rewriting path, so a lone closing bracket gets
  // its own error message.
  if (FindText(text, u8"［"_sj) < 0 && FindText(text, u8"］"_sj) < 0) {
    SubstituteNames(text, result);
    return;
  }
  char work[kExprWorkMax + 1];
  int lastElement = -1;
  if (!RewriteElements(text, work, lastElement, result)) return;
  SubstituteNames(work, result);
}

int ResolveElementName(const char* text, ExprText& rewritten) {
  char work[kExprWorkMax + 1];
  int lastElement = -1;
  if (!RewriteElements(text, work, lastElement, rewritten)) return -1;
  // Without any reference this is the unchanged text, and lastElement is still -1.
  rewritten.Set(work);
  return lastElement;
}

}  // namespace tsumugi
