// The arithmetic of expressions. Every number and every result of an operation is a float,
// and bracketed parts travel back into the text as "%f", so results keep the rounding of
// single precision at six decimals: (10/3)*3 is 9.999999, not 10.
#include "base/evaluator.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/error_report.h"
#include "base/number_text.h"
#include "base/substitution.h"
#include "platform/sjis_literal.h"

namespace tsumugi {

namespace {

enum TokenKind : unsigned char { kNumber, kRemainder, kDivide, kMultiply, kMinus, kPlus, kEnd };

// Tokens come from at most 255 scanned bytes, followed by two end marks.
constexpr int kTokenSlots = static_cast<int>(kExprWorkMax) + 2;
constexpr int kMaxTokens = 200;

struct Tokens {
  TokenKind kind[kTokenSlots];
  float value[kTokenSlots];
  int count = 0;

  // Removes the operator at i and the number after it; the end marks move up with the rest.
  void RemovePair(int i) {
    const int total = count + 2;
    for (int j = i; j + 2 < total; ++j) {
      kind[j] = kind[j + 2];
      value[j] = value[j + 2];
    }
    count -= 2;
  }
};

// Float-to-int conversion as the processor does it: out-of-range values and NaN give INT_MIN.
int32_t TruncateToInt(double v) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return INT_MIN;
  return static_cast<int32_t>(v);
}

// The value of a run of digits and points: its longest prefix with at most one point.
float RunValue(const char* run, size_t length) {
  char buffer[kExprWorkMax + 1];
  std::memcpy(buffer, run, length);
  buffer[length] = '\0';
  return static_cast<float>(std::strtod(buffer, nullptr));
}

TokenKind OperatorKind(char c) {
  switch (c) {
    case '%':
      return kRemainder;
    case '/':
      return kDivide;
    case '*':
      return kMultiply;
    case '-':
      return kMinus;
    case '+':
      return kPlus;
    default:
      return kEnd;
  }
}

bool Tokenise(const char* text, Tokens& t, ExprText& result) {
  size_t p = 0;
  while (p < kExprWorkMax && text[p] != '\0') {
    const char c = text[p];
    if (c == ' ') {
      ++p;
    } else if (OperatorKind(c) != kEnd) {
      t.kind[t.count] = OperatorKind(c);
      t.value[t.count] = 0.0f;
      ++t.count;
      ++p;
    } else if ((c >= '0' && c <= '9') || c == '.') {
      const size_t start = p;
      while (p < kExprWorkMax && ((text[p] >= '0' && text[p] <= '9') || text[p] == '.')) ++p;
      t.kind[t.count] = kNumber;
      t.value[t.count] = RunValue(text + start, p - start);
      ++t.count;
      // A minus at the start or right after another operator is a sign; folding repeats so
      // that chains like --5 fold completely.
      while (t.count >= 2 && t.kind[t.count - 2] == kMinus &&
             (t.count == 2 || t.kind[t.count - 3] != kNumber)) {
        t.value[t.count - 2] = -t.value[t.count - 1];
        t.kind[t.count - 2] = kNumber;
        --t.count;
      }
    } else {
      result.Set(u8"ERR:入力時の文字ミス"_sj);
      return false;
    }
  }
  return true;
}

// The multiplicative operators, left to right at one precedence level.
bool MultiplicativePass(Tokens& t, ExprText& result) {
  int i = 1;
  while (t.kind[i] != kEnd) {
    const TokenKind op = t.kind[i];
    if (op != kRemainder && op != kDivide && op != kMultiply) {
      ++i;
      continue;
    }
    if (t.kind[i - 1] != kNumber || t.kind[i + 1] != kNumber) {
      result.Set(op == kRemainder ? u8"ERR:剰余の前後が数ではありません"_sj
                 : op == kDivide  ? u8"ERR:割り算の前後が数ではありません"_sj
                                  : u8"ERR:掛け算の前後が数ではありません"_sj);
      return false;
    }
    const float left = t.value[i - 1];
    const float right = t.value[i + 1];
    float value;
    if (op == kRemainder) {
      const int32_t r = TruncateToInt(right);
      if (r == 0) {
        result.Set(u8"ERR:０では剰余できません"_sj);
        return false;
      }
      const int32_t l = TruncateToInt(left);
      // INT_MIN % -1 traps on the processor; its remainder is 0.
      value = static_cast<float>(r == -1 ? 0 : l % r);
    } else if (op == kDivide) {
      // The zero test multiplies in double precision, so a float 0.00001 still counts as 0.
      if (TruncateToInt(static_cast<double>(right) * 100000.0) == 0) {
        result.Set(u8"ERR:０で割っています"_sj);
        return false;
      }
      value = left / right;
    } else {
      value = left * right;
    }
    t.value[i - 1] = value;
    t.RemovePair(i);
  }
  return true;
}

bool AdditivePasses(Tokens& t, ExprText& result) {
  for (int i = 0; t.kind[i] != kEnd; ++i) {
    if (t.kind[i] != kMinus) continue;
    if (t.kind[i + 1] != kNumber) {
      result.Set(u8"ERR:引き算の後が数ではありません"_sj);
      return false;
    }
    t.value[i + 1] = -t.value[i + 1];
    t.kind[i] = kPlus;
  }
  int i = t.kind[0] == kPlus ? 1 : 0;
  while (t.kind[i] != kEnd) {
    if (t.kind[i] != kPlus) {
      ++i;
      continue;
    }
    if (i == 0 || t.kind[i - 1] != kNumber || t.kind[i + 1] != kNumber) {
      result.Set(u8"ERR:足し算の前後が数ではありません"_sj);
      return false;
    }
    t.value[i - 1] = t.value[i - 1] + t.value[i + 1];
    t.RemovePair(i);
  }
  return true;
}

}  // namespace

void EvaluateFlat(const char* text, ExprText& result) {
  Tokens t;
  if (!Tokenise(text, t, result)) return;
  if (t.count > kMaxTokens) {
    result.Set(u8"ERR:計算式が長すぎます"_sj);
    return;
  }
  for (int e = 0; e < 2; ++e) {
    t.kind[t.count + e] = kEnd;
    t.value[t.count + e] = 0.0f;
  }
  if (t.kind[0] == kRemainder || t.kind[0] == kDivide || t.kind[0] == kMultiply) {
    result.Set(u8"ERR:先頭に＊か／、％が入力されています"_sj);
    return;
  }
  for (int i = 0; i + 1 < t.count; ++i) {
    if (t.kind[i] == kNumber && t.kind[i + 1] == kNumber) {
      result.Set(u8"ERR:数字が二つ並んでいます"_sj);
      return;
    }
  }
  if (!MultiplicativePass(t, result) || !AdditivePasses(t, result)) return;

  float value;
  if (t.kind[0] == kPlus) {
    value = t.value[1];  // a lone "+" reads the end mark's 0
  } else if (t.kind[0] != kNumber) {
    result.Set(u8"ERR:計算結果？"_sj);
    return;
  } else {
    value = t.value[0];
  }
  if (std::isnan(value) || value > 10000000.0f || value < -10000000.0f) {
    result.Set(u8"ERR:絶対値が１千万を超しました"_sj);
    return;
  }
  result.Format("%f", static_cast<double>(value));
}

void EvaluateExpression(const char* text, ExprText& result) {
  char work[kExprWorkMax + 1];
  const size_t length = strnlen(text, kExprWorkMax);
  std::memcpy(work, text, length);
  work[length] = '\0';

  int depth = 0;
  for (size_t i = 0; i < length; ++i) {
    if (work[i] == '(') ++depth;
    if (work[i] == ')') --depth;
  }
  if (depth != 0) {
    result.Set(u8"ERR:カッコの数があっていません"_sj);
    return;
  }

  size_t p = 0;
  while (p < kExprWorkMax && work[p] != '\0') {
    if (work[p] != ')') {
      ++p;
      continue;
    }
    size_t open = p;
    while (open > 0 && work[open - 1] != '(') --open;
    if (open == 0) {
      result.Set(u8"ERR:閉じカッコの前にカッコがありません"_sj);
      return;
    }
    --open;  // the "(" itself
    work[p] = '\0';
    ExprText inner;
    EvaluateFlat(work + open + 1, inner);
    // before "(", a space, the inner result, after ")"; an error text may make it longer
    // than a working text, so it is built in a result-sized buffer first.
    char rebuilt[kExprTextSize];
    const int n = std::snprintf(rebuilt, sizeof rebuilt, "%.*s %s%s", static_cast<int>(open), work,
                                inner.Get(), work + p + 1);
    if (inner.IsError()) {
      result.Format("ERR:%s -> %s", u8"計算中に発生"_sj, rebuilt);
      return;
    }
    if (n < 0 || static_cast<size_t>(n) > kExprWorkMax) {
      result.Set(u8"ERR:計算式が長すぎます"_sj);
      return;
    }
    std::memcpy(work, rebuilt, static_cast<size_t>(n) + 1);
    p = open;
  }
  EvaluateFlat(work, result);
}

bool EvaluateInteger(const char* text, int& value, ExprText& error) {
  ExprText substituted;
  SubstituteVariables(text, substituted);
  if (substituted.IsError()) {
    error = substituted;
    return false;
  }
  EvaluateExpression(substituted.Get(), error);
  if (error.IsError()) return false;
  value = LeadingInteger(error.Get());
  return true;
}

bool EvaluateIntegerOrReport(const char* text, const char* secondText, int& value) {
  ExprText error;
  if (EvaluateInteger(text, value, error)) return true;
  if (!error.Reported()) ErrorReport(error.Get(), secondText);
  return false;
}

}  // namespace tsumugi
