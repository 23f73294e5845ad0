// Expanding embedded numbers and string variables in displayed text.
#include "base/embedding.h"

#include <cstdio>
#include <string_view>

#include "base/error_report.h"
#include "base/evaluator.h"
#include "base/number_text.h"
#include "base/scenario_text.h"
#include "base/substitution.h"
#include "base/variable_store.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

SaveTimeExpander sSaveTimeExpander = nullptr;

// Expansions of one text; a chain of string variables that refer to each other in a circle
// never grows the text, so the length limit alone would not end it.
constexpr int kMaxExpansions = 1000;

constexpr std::string_view kNumberOpen = u8"＃（"_sj;
constexpr std::string_view kNumberClose = u8"）＃"_sj;
constexpr std::string_view kStringOpen = u8"”（"_sj;
constexpr std::string_view kStringClose = u8"）”"_sj;

const char* CurrentLineText() { return ScenarioLine(g.CurrentLine); }

// Finds the marker pair; false after reporting a missing or misplaced closing marker.
bool FindMarkers(const std::string& text, std::string_view open, std::string_view close,
                 const char* missingCloseMessage, size_t& openAt, size_t& closeAt) {
  openAt = text.find(open);
  closeAt = text.find(close);
  if (closeAt == std::string::npos) {
    ErrorReport(missingCloseMessage, CurrentLineText());
    return false;
  }
  if (!(openAt < closeAt) || closeAt < openAt + open.size()) {
    ErrorReport(u8"閉じカッコの位置が変です"_sj, CurrentLineText());
    return false;
  }
  return true;
}

}  // namespace

void SetSaveTimeExpander(SaveTimeExpander expander) { sSaveTimeExpander = expander; }

bool ExpandEmbeddedValues(const char* input, NumberStyle style, std::string& out) {
  out.clear();
  std::string text(input);
  int expansions = 0;

  while (text.find(kNumberOpen) != std::string::npos && expansions < kMaxExpansions) {
    size_t openAt, closeAt;
    if (!FindMarkers(text, kNumberOpen, kNumberClose, u8"変数の閉じカッコがありません"_sj, openAt,
                     closeAt)) {
      return false;
    }
    const std::string expression =
        text.substr(openAt + kNumberOpen.size(), closeAt - openAt - kNumberOpen.size());
    ExprText result;
    SubstituteVariables(expression.c_str(), result);
    if (!result.IsError()) {
      ExprText evaluated;
      EvaluateExpression(result.Get(), evaluated);
      result = evaluated;
    }
    if (result.IsError()) {
      if (!result.Reported()) ErrorReport(result.Get(), CurrentLineText());
      return false;
    }
    char number[16];
    std::snprintf(number, sizeof number, style == NumberStyle::kRightAligned ? "%8d" : "%d",
                  static_cast<int>(LeadingInteger(result.Get())));
    std::string expanded =
        text.substr(0, openAt) + number + text.substr(closeAt + kNumberClose.size());
    if (expanded.size() > kExpandedTextMax) break;
    text = std::move(expanded);
    ++expansions;
  }

  while (text.find(kStringOpen) != std::string::npos && expansions < kMaxExpansions) {
    size_t openAt, closeAt;
    if (!FindMarkers(text, kStringOpen, kStringClose, u8"文字変数の閉じカッコがありません"_sj,
                     openAt, closeAt)) {
      return false;
    }
    const std::string name =
        text.substr(openAt + kStringOpen.size(), closeAt - openAt - kStringOpen.size());
    const int index = FindStringVariable(name);
    if (index < 0) {
      ErrorReport(u8"該当する文字変数が宣言されていません"_sj, name.c_str());
      return false;
    }
    // The inserted text is scanned again, so a variable may embed others; one that embeds
    // itself stops once the text no longer fits.
    std::string expanded =
        text.substr(0, openAt) + StringValue(index) + text.substr(closeAt + kStringClose.size());
    if (expanded.size() > kExpandedTextMax) break;
    text = std::move(expanded);
    ++expansions;
  }

  if (sSaveTimeExpander != nullptr) sSaveTimeExpander(text);
  out = std::move(text);
  return true;
}

}  // namespace tsumugi
