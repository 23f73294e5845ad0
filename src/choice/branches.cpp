// Range, maximum and string branches: read the parameters, build the label, jump to it
// within the block.
#include "choice/branches.h"

#include <cstdio>
#include <cstring>

#include "base/error_report.h"
#include "base/evaluator.h"
#include "base/label_search.h"
#include "base/number_text.h"
#include "base/parameters.h"
#include "base/scenario_text.h"
#include "base/variable_store.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

// A range branch has at most 99 separators (100 ranges); a maximum branch at most 100 values.
constexpr int kMaxSeparators = 99;
constexpr int kMaxValues = 100;
// Labels beyond this line are refused like the choice's.
constexpr int kLastLabelLine = 4500;

bool IsEmptyLine(int i) { return ScenarioLine(i)[0] == '\0'; }

// Looks the label up in the block and reports what keeps it from being used; the line or -1.
// beforeMessage is the hint of a label found above the command (nullptr: not checked, nor is
// the 4500-line limit).
int FindBranchLabel(int number, const char* notFoundHint, const char* beforeHint) {
  char label[16];
  std::snprintf(label, sizeof label, "%s%d", u8"＃"_sj, number);
  const int n = BlockSearch(label, u8"選択"_sj);
  if (n < 0) {
    ErrorReport(u8"該当ラベルがありません"_sj, notFoundHint);
    return -1;
  }
  if (beforeHint == nullptr) return n;
  if (n < g.CurrentLine) {
    ErrorReport(u8"予期しないエラーです"_sj, beforeHint);
    return -1;
  }
  if (n > kLastLabelLine) {
    ErrorReport(u8"予期しないエラーです"_sj, u8"該当ラベルが４５００行を超えました"_sj);
    return -1;
  }
  return n;
}

}  // namespace

void RangeBranchCommand() {
  const char* base =
      NextParameterLine(u8"＃分岐範囲で分岐の基準となる"_sj, u8"「変数」が指定されていません"_sj);
  if (base == nullptr) return;
  if (IsNumberText(base)) {
    ErrorReport(u8"＃分岐範囲の基準となる「変数」が「数」です"_sj, base);
    return;
  }
  int baseValue = 0;
  if (!EvaluateIntegerOrReport(base, base, baseValue)) return;

  g.CurrentLine += 1;
  if (IsEmptyLine(g.CurrentLine)) {
    ErrorReport(u8"区間を区切る数がありません"_sj, u8"（パラメータの直後にリターンがあります）"_sj);
    return;
  }
  const int firstSeparator = g.CurrentLine;
  int count = 0;
  while (!IsEmptyLine(g.CurrentLine)) {
    if (count == kMaxSeparators) {
      ErrorReport(u8"＃分岐範囲は１００区間までです"_sj, u8"（区切り数は９９まで）"_sj);
      return;
    }
    ++count;
    g.CurrentLine += 1;
  }
  // g.CurrentLine is now the empty line after the separators.

  int separators[kMaxSeparators];
  for (int i = 0; i < count; ++i) {
    const char* line = ScenarioLine(firstSeparator + i);
    if (!EvaluateIntegerOrReport(line, line, separators[i])) return;
  }
  for (int i = 0; i + 1 < count; ++i) {
    if (separators[i] >= separators[i + 1]) {
      ErrorReport(u8"範囲の大小関係が間違っています"_sj, ScenarioLine(firstSeparator + i));
      return;
    }
  }
  // A separator belongs to the range above it.
  int k = 0;
  while (k < count && baseValue >= separators[k]) ++k;

  const int n = FindBranchLabel(k, u8"＃選択～＃＃＃＃をチェックしてください"_sj,
                                u8"該当ラベルが＃選択より前になりました"_sj);
  if (n >= 0) g.CurrentLine = n;
}

void MaximumBranchCommand() {
  int values[kMaxValues + 1];
  int count = 0;
  while (!IsEmptyLine(g.CurrentLine + 1)) {
    g.CurrentLine += 1;
    const char* line = ScenarioLine(g.CurrentLine);
    if (!EvaluateIntegerOrReport(line, line, values[count])) return;
    ++count;
    if (count == kMaxValues + 1) {
      ErrorReport(u8"＃分岐範囲は１００までです"_sj, ScenarioLine(g.CurrentLine + 1));
      return;
    }
  }
  // The parameters end at the empty line after the last value.
  g.CurrentLine += 1;

  int best = 0;
  for (int i = 1; i < count; ++i) {
    if (values[i] > values[best]) best = i;
  }
  const int n =
      FindBranchLabel(best + 1, u8"＃分岐最大～＃＃＃＃をチェックしてください"_sj, nullptr);
  if (n >= 0) g.CurrentLine = n;
}

void StringBranchCommand() {
  const int index =
      NextStringVariableParameter({u8"＃分岐文字の文字変数が"_sj, u8"指定されていません"_sj,
                                   u8"該当する文字変数が宣言されていません"_sj});
  if (index < 0) return;
  // The comparison text is taken as it stands: no expansion, no trimming.
  const bool equal = std::strcmp(StringValue(index), NextLine()) == 0;
  const int n = FindBranchLabel(equal ? 1 : 0, u8"＃分岐文字～＃＃＃＃をチェックしてください"_sj,
                                u8"該当ラベルが＃分岐文字より前になりました"_sj);
  if (n >= 0) g.CurrentLine = n;
}

}  // namespace tsumugi
