// The typing game. A question opens with tipinngu_F, which makes the interpreter wait; the
// window procedure hands it every other key, the frame draws its box, and the last key (or the
// choice time limit) closes it again.
#include "typing/typing_game.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "base/asset_files.h"
#include "base/error_report.h"
#include "base/layer_surfaces.h"
#include "base/parameters.h"
#include "base/pixels.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "base/variable_store.h"
#include "platform/jis_keyboard.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"
#include "typing/key_sounds.h"
#include "typing/typing_keys.h"

namespace tsumugi {

namespace {

TypingFontSource sFontSource = nullptr;

// Box sizes come from the state, which a damaged state file may fill with any value; they are
// kept in a range where no arithmetic on them overflows.
constexpr long long kFar = 1 << 24;

int Near(long long value) { return static_cast<int>(std::clamp(value, -kFar, kFar)); }

const platform::Font* Font(int recreate) {
  return sFontSource != nullptr ? sFontSource(recreate) : platform::Plat().text->DefaultFont();
}

// A fixed-size state text up to its end, or all of it when a damaged state left no end.
template <size_t N>
std::string_view StateText(const char (&text)[N]) {
  return {text, strnlen(text, N)};
}

template <size_t N>
void SetText(char (&setting)[N], std::string_view text) {
  std::snprintf(setting, N, "%.*s", static_cast<int>(text.size()), text.data());
}

// The count of keys typed, never past the end of the key string.
size_t TypedCount() {
  const size_t length = StateText(g.type_key).size();
  return g.type_n < 0 ? 0 : std::min(static_cast<size_t>(g.type_n), length);
}

platform::TextStyle Style(uint8_t r, uint8_t gr, uint8_t b) {
  platform::TextStyle style;
  style.r = r;
  style.g = gr;
  style.b = b;
  return style;
}

// ＃タイピング音 (with "ミス": the miss sound): the next line names the wave file.
void KeySoundCommand(const char* commandLine) {
  const std::string name = NextLine();
  const std::string file = AssetName(g.wv_path, name, g.wv_kaku);
  if (FileExists(file.c_str()) != 2) {
    ErrorReport(u8"タイプ音のファイルがありません"_sj, ScenarioLine(g.CurrentLine));
    return;
  }
  const bool miss = FindText(commandLine, u8"ミス"_sj) >= 0;
  if (miss) {
    SetText(g.tiye_oto_NO_f_name, file);
    g.tiye_oto_NO = 1;
  } else {
    SetText(g.tiye_oto_OK_f_name, file);
    g.tiye_oto_OK = 1;
  }
  const int loaded = LoadKeySound(miss ? KeySound::kMiss : KeySound::kHit, file.c_str());
  if (loaded == 0) {
    ErrorReport(u8"ファイルが開けませんでした"_sj, ScenarioLine(g.CurrentLine));
  } else if (loaded < 0) {
    ErrorReport(u8"＃タイプ音でメモリ不足がおきました。"_sj, u8"メモリの確保をお勧めします"_sj);
  }
}

void EndTyping() {
  g.tipinngu_F = 0;
  g.type_n = 0;
  if (g.type_time_F == 1) {
    g.type_end_time = platform::Plat().clock->Ticks();
    SetNumericValue(g.type_time_hen_NO, static_cast<int32_t>(g.type_end_time - g.type_start_time));
    g.type_time_F = 0;
  }
}

}  // namespace

void SetTypingFontSource(TypingFontSource source) { sFontSource = source; }

bool TypingCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  if (FindText(line, u8"かな"_sj) >= 0) {
    g.type_KANA = 1;
    return false;
  }
  if (FindText(line, u8"ローマ"_sj) >= 0) {
    g.type_KANA = 0;
    return false;
  }
  if (BeginsWith(line, u8"＃タイピング音"_sj)) {
    KeySoundCommand(line);
    return false;
  }
  return StartTyping();
}

bool StartTyping() {
  const char* question = NextParameterLine(u8"タイピング問題がありません"_sj, "");
  if (question == nullptr) return false;
  SetText(g.type_Q, question);
  const char* reading = NextParameterLine(u8"タイピングする文字がありません"_sj, "");
  if (reading == nullptr) return false;
  std::string keys;
  const bool known = g.type_KANA == 1 ? ToKanaKeys(reading, keys) : ToRomajiKeys(reading, keys);
  if (!known) {
    ErrorReport(u8"タイピング文字はひらがな指定してください"_sj, reading);
    return false;
  }
  SetText(g.type_key, keys);
  g.tipinngu_F = 1;
  g.type_n = 0;
  Font(1);
  LayoutTyping();
  return true;
}

void TypingTimeVariable() {
  if (ScenarioLine(g.CurrentLine + 1)[0] == '\0') return;
  g.CurrentLine += 1;
  const char* name = ScenarioLine(g.CurrentLine);
  const int index = FindNumericVariable(name);
  if (index < 0) {
    ErrorReport(u8"該当する変数が宣言されていません"_sj, name);
    return;
  }
  g.type_time_hen_NO = index;
  g.type_time_F = 1;
  g.type_start_time = platform::Plat().clock->Ticks();
}

void SkipTypingTimeVariable() {
  if (ScenarioLine(g.CurrentLine + 1)[0] != '\0') g.CurrentLine += 1;
}

void LayoutTyping() {
  platform::Surface& text = Layer(LayerSurface::SenText);
  platform::TextRenderer* renderer = platform::Plat().text;
  const platform::Font* font = Font(0);
  ClearToWhite(text);
  const std::string_view question = StateText(g.type_Q);
  const long long q = renderer->TextExtent(question, font).width;
  const long long k = renderer->TextExtent(StateText(g.type_key), font).width;
  const long long m = std::max(q, k);
  g.type_W = Near(m + 20);
  g.type_L = Near((620 - m) / 2);
  g.type_H = Near(2LL * g.type_size + 36);
  g.type_T = Near((480LL - g.type_H) / 2);
  ClearToWhite(text);
  g.type_key_L = Near((g.type_W - k) / 2);
  renderer->TextOut(text, Near((g.type_W - q) / 2), 10, question, font, Style(255, 255, 0));
}

void WriteTypingKeys() {
  platform::Surface& text = Layer(LayerSurface::SenText);
  platform::TextRenderer* renderer = platform::Plat().text;
  const platform::Font* font = Font(0);
  const std::string_view keys = StateText(g.type_key);
  const int y = Near(static_cast<long long>(g.type_size) + 26);
  renderer->TextOut(text, g.type_key_L, y, keys, font, Style(247, 247, 247));
  const size_t typed = TypedCount();
  if (typed > 0)
    renderer->TextOut(text, g.type_key_L, y, keys.substr(0, typed), font, Style(255, 0, 0));
}

void TypeKey(int key) {
  if (g.tipinngu_F != 1) return;
  const std::string_view keys = StateText(g.type_key);
  size_t typed = TypedCount();
  const auto next = typed < keys.size() ? static_cast<unsigned char>(keys[typed]) : 0;
  // The layout's key for the character, its shift state dropped; the end of the string has
  // none, so the first key after an empty string ends the game.
  const int expected = platform::JisVirtualKey(next) & 0xFF;
  if (next != 0 && expected == key) {
    PlayTypingSound(KeySound::kHit);
    typed += 1;
  } else {
    PlayTypingSound(KeySound::kMiss);
  }
  g.type_n = static_cast<int>(typed);
  if (typed >= keys.size()) EndTyping();
}

void TypingTimeUp() {
  g.tipinngu_F = 0;
  g.sentaku_TimeUp_s = 0;
  if (g.type_time_F == 1) {
    g.type_time_F = 0;
    SetNumericValue(g.type_time_hen_NO, static_cast<int32_t>(g.Time_Up));
  }
}

}  // namespace tsumugi
