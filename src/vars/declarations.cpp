// Declaring variables. Each declaration line is one step of the interpreter; an error reports
// and leaves the block open, except the limit errors, which close it.
#include "vars/declarations.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "base/error_report.h"
#include "base/evaluator.h"
#include "base/expr_text.h"
#include "base/number_text.h"
#include "base/scenario_text.h"
#include "base/substitution.h"
#include "base/text_search.h"
#include "base/variable_store.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

constexpr size_t kBracket = sizeof(u8"［"_sj) - 1;

// The duplicate walk over the name slots: 0 when the name is new, 1 when it exists, 2 when
// the walk would pass the 10000th name (the table is over its limit). Names are unique, so
// the index answers what a walk from slot 0 would find first.
int WalkForDuplicate(const char* name, bool stopAtLimit) {
  if (FindNumericVariable(name) >= 0) return 1;
  if (stopAtLimit && NumericCount() > kNumericLimit) return 2;
  return 0;
}

void DeclareArray(const char* line, int open) {
  const char* afterOpen = line + open + kBracket;
  const int close = FindText(afterOpen, u8"］"_sj);
  if (close < 0) {
    ErrorReport(u8"配列変数の閉じカッコの位置が変です"_sj, line);
    return;
  }
  const std::string sizeExpression(afterOpen, static_cast<size_t>(close));
  ExprText substituted;
  SubstituteVariables(sizeExpression.c_str(), substituted);
  ExprText result;
  if (!substituted.IsError()) EvaluateExpression(substituted.Get(), result);
  if (substituted.IsError() || result.IsError()) {
    ErrorReport(u8"配列の最大値の指定が間違っています"_sj, line);
    return;
  }
  const int last = LeadingInteger(result.Get());
  if (last <= 0) {
    ErrorReport(u8"配列の最大値が０またはマイナスになりました"_sj, line);
    return;
  }
  const std::string name(line, static_cast<size_t>(open));
  // Element names must fit a name slot; the longest one decides, so an array is declared
  // whole or not at all.
  char element[kExprTextSize];
  const int longest = std::snprintf(element, sizeof element, "%s:%d:", name.c_str(), last);
  if (longest < 0 || longest >= kNameSlotSize) {
    ErrorReport(u8"変数名が５０（全角２５）文字を超えています"_sj, line);
    return;
  }
  std::snprintf(element, sizeof element, "%s:0:", name.c_str());
  if (WalkForDuplicate(element, false) == 1) {
    ErrorReport(u8"同じ名前の配列変数を宣言しています"_sj, line);
    return;
  }
  for (int k = 0; k <= last; ++k) {
    if (NumericCount() > kNumericLimit - 1) {
      ErrorReport(u8"配列変数作成中に変数のトータルが10000を超えました"_sj,
                  u8"シナリオをもう一度チェックして下さい"_sj);
      g.DeclarationMode = kDeclarationNone;
      return;
    }
    std::snprintf(element, sizeof element, "%s:%d:", name.c_str(), k);
    AppendNumericVariable(element);
  }
}

void DeclareScalar(const char* line) {
  const int walk = WalkForDuplicate(line, true);
  if (walk == 1) {
    ErrorReport(u8"同じ名前の変数を宣言しています"_sj, line);
    return;
  }
  if (walk == 2) {
    ErrorReport(u8"変数宣言中に変数のトータルが10000を超えました"_sj,
                u8"シナリオをもう一度チェックして下さい"_sj);
    g.DeclarationMode = kDeclarationNone;
    return;
  }
  if (std::strlen(line) > kDeclaredNameMax) {
    ErrorReport(u8"変数名が５０（全角２５）文字を超えています"_sj, line);
    return;
  }
  if (IsNumberText(line)) {
    ErrorReport(u8"変数に数字を宣言しています"_sj, line);
    return;
  }
  AppendNumericVariable(line);
  if (NumericCount() > kNumericLimit) {
    // The variable just stored stays: this is how the count reaches 10001.
    ErrorReport(u8"変数のトータルが10000を超えました"_sj,
                u8"シナリオをもう一度チェックして下さい"_sj);
    g.DeclarationMode = kDeclarationNone;
  }
}

}  // namespace

void DeclarationCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  if (BeginsWith(line, u8"＃変数宣言文字"_sj)) {
    if (StringCount() > kStringLimit) {
      ErrorReport(u8"すでに変数（文字）のトータルは"_sj, u8"５００個を超えています"_sj);
    } else if (g.SAVE_flg == 1) {
      ErrorReport(u8"「＃変数宣言（文字）」は「＃セーブ・ロード」の前にしてください"_sj,
                  u8"（ロード時にデータを破壊する恐れがあります）"_sj);
    } else {
      g.DeclarationMode = kDeclarationString;
    }
    return;
  }
  if (NumericCount() > kNumericLimit - 1) {
    ErrorReport(u8"すでに変数のトータルは"_sj, u8"10000個を超えています"_sj);
  } else if (g.SAVE_flg == 1) {
    ErrorReport(u8"「＃変数宣言」は「＃セーブ・ロード」の前にしてください"_sj,
                u8"（ロード時にデータを破壊する恐れがあります）"_sj);
  } else {
    g.DeclarationMode = kDeclarationNumeric;
  }
}

void DeclarationLine() {
  const char* line = ScenarioLine(g.CurrentLine);
  if (g.DeclarationMode == kDeclarationNumeric) {
    DeclareNumericVariable(line);
  } else if (g.DeclarationMode == kDeclarationString) {
    DeclareStringVariable(line);
  }
}

void DeclareNumericVariable(const char* line) {
  const int open = FindText(line, u8"［"_sj);
  if (open < 0) {
    DeclareScalar(line);
    return;
  }
  if (FindText(line, u8"］"_sj) < 0) {
    ErrorReport(u8"配列変数に閉じカッコがありません"_sj, line);
    return;
  }
  DeclareArray(line, open);
}

void DeclareStringVariable(const char* line) {
  if (StringCount() >= kStringLimit) {
    ErrorReport(u8"文字変数は５００個までです"_sj, line);
    g.DeclarationMode = kDeclarationNone;
    return;
  }
  if (std::strlen(line) > kDeclaredNameMax) {
    ErrorReport(u8"文字変数名が５０（全角２５）文字を超えています"_sj, line);
    return;
  }
  if (FindStringVariable(line) >= 0) {
    ErrorReport(u8"同じ名前の文字変数を宣言しています"_sj, line);
    return;
  }
  AppendStringVariable(line);
}

}  // namespace tsumugi
