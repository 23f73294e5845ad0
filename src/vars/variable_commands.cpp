// Assignment, random numbers, shuffling an array and string assignment.
#include "vars/variable_commands.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/embedding.h"
#include "base/error_report.h"
#include "base/evaluator.h"
#include "base/expr_text.h"
#include "base/number_text.h"
#include "base/parameters.h"
#include "base/random.h"
#include "base/scenario_text.h"
#include "base/substitution.h"
#include "base/text_search.h"
#include "base/variable_store.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"
#include "vars/variable_display.h"

namespace tsumugi {

namespace {

constexpr size_t kWideLength = sizeof(u8"＝"_sj) - 1;

// Substitutes and evaluates an expression; false after reporting (result, secondText).
bool Evaluate(const char* expression, const char* secondText, ExprText& result) {
  ExprText substituted;
  SubstituteVariables(expression, substituted);
  if (substituted.IsError()) {
    if (!substituted.Reported()) ErrorReport(substituted.Get(), secondText);
    return false;
  }
  EvaluateExpression(substituted.Get(), result);
  if (result.IsError()) {
    ErrorReport(result.Get(), secondText);
    return false;
  }
  return true;
}

// The variable display shows values as they were drawn; it redraws when hen_henkou is set.
void RefreshVariableDisplay() {
  if (g.hyo_para == 1) g.hen_henkou = 1;
}

// After the random commands the display is redrawn at once, not at the next frame.
void RedrawVariableDisplay() {
  if (g.hyo_para == 1) DrawVariableDisplay();
}

// The target of an assignment: the variable name, or an element name for name［index］.
bool AssignmentTarget(std::string left, std::string& target) {
  const size_t blank = left.find_first_of(" \t");
  if (blank != std::string::npos) {
    if (left.find_first_not_of(" \t", blank) != std::string::npos) {
      ErrorReport(u8"左辺に文字が二つ以上あります"_sj, left.c_str());
      return false;
    }
    left.resize(blank);
  }
  const int open = FindText(left.c_str(), u8"［"_sj);
  if (open < 0) {
    target = left;
    return true;
  }
  const int close = FindLastText(left.c_str(), u8"］"_sj);
  if (close < open + static_cast<int>(kWideLength)) {
    ErrorReport(u8"左辺の配列変数が閉じていません"_sj, left.c_str());
    return false;
  }
  // From the first "［" to the last "］", so a nested reference keeps its inner brackets.
  const std::string index = left.substr(static_cast<size_t>(open) + kWideLength,
                                        static_cast<size_t>(close - open) - kWideLength);
  ExprText result;
  if (!Evaluate(index.c_str(), left.c_str(), result)) return false;
  target = left.substr(0, static_cast<size_t>(open)) + ":" +
           std::to_string(LeadingInteger(result.Get())) + ":";
  return true;
}

}  // namespace

void AssignmentCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  if (std::strchr(line, '=') != nullptr) {
    ErrorReport(u8"「＝」は全角のみです"_sj, line);
  } else if (FindText(line, u8"　"_sj) >= 0) {
    ErrorReport(u8"スペースに関してだけは半角にして下さい"_sj, line);
  } else {
    const int equals = FindText(line, u8"＝"_sj);
    std::string target;
    ExprText result;
    // The target's index is evaluated before the right side, the target looked up after it.
    if (equals >= 0 && AssignmentTarget(std::string(line, static_cast<size_t>(equals)), target) &&
        Evaluate(line + equals + kWideLength, line, result)) {
      const int index = FindNumericVariable(target);
      if (index < 0) {
        ErrorReport(u8"該当する変数が宣言されていません"_sj, target.c_str());
      } else {
        SetNumericValue(index, LeadingInteger(result.Get()));
      }
    }
  }
  RefreshVariableDisplay();
}

void RandomCommand() {
  const int index = NextNumericVariableParameter({u8"＃ランダムで使用する"_sj,
                                                  u8"「変数」が指定されていません"_sj,
                                                  u8"該当する変数が宣言されていません"_sj});
  int maximum = 0;
  if (index >= 0 && NextIntegerParameter(u8"＃ランダムで使用する"_sj,
                                         u8"「最大数」が指定されていません"_sj, maximum)) {
    if (maximum >= 1) {
      SetNumericValue(index, NextRandom() % maximum + 1);
    } else {
      ErrorReport(u8"乱数の最大値は１以上にしてください"_sj, ScenarioLine(g.CurrentLine));
      SetNumericValue(index, 1);
    }
  }
  RedrawVariableDisplay();
}

void ShuffleCommand() {
  const char* line =
      NextParameterLine(u8"＃切り直しで使用する"_sj, u8"「変数」が指定されていません"_sj);
  if (line == nullptr) {
    RedrawVariableDisplay();
    return;
  }
  ExprText element;
  const int count = ResolveElementName(line, element);
  const int last = count >= 1 ? FindNumericVariable(element.Get()) : -1;
  if (count < 1) {
    ErrorReport(u8"変数の配列が異常です"_sj, line);
  } else if (last < 0) {
    ErrorReport(u8"該当する変数が宣言されていません"_sj, element.Get());
  } else if (count > kNumericLimit) {
    ErrorReport(u8"配列の数が５５００を超えています"_sj, line);
  } else if (last + 1 < count) {
    // The deal writes count slots ending at the named element; a name that only looks like an
    // element (a scalar declared with colons) may have fewer slots before it.
    ErrorReport(u8"変数の配列が異常です"_sj, line);
  } else {
    std::vector<int> pool(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) pool[static_cast<size_t>(k)] = k + 1;
    for (int position = count; position >= 1; --position) {
      const size_t pick = static_cast<size_t>(NextRandom()) % pool.size();
      SetNumericValue(last - (count - position), pool[pick]);
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));  // the rest stays ascending
    }
  }
  RedrawVariableDisplay();
}

void StringAssignCommand() {
  const int index =
      NextStringVariableParameter({u8"＃文字変数代入の文字変数が"_sj, u8"指定されていません"_sj,
                                   u8"該当する変数（文字）が宣言されていません"_sj});
  if (index >= 0) {
    const char* text =
        NextParameterLine(u8"「＃文字変数代入」の"_sj, u8"代入する文字が指定されていません"_sj);
    std::string expanded;
    if (text != nullptr && ExpandEmbeddedValues(text, NumberStyle::kPlain, expanded)) {
      // A failed expansion keeps the old value; a long one is cut to the value slot.
      SetStringValue(index, expanded);
    }
  }
  g.hen_henkou = 1;
}

}  // namespace tsumugi
