// The colour-map choice. The colour map itself is never shown; the window procedure classifies
// the map pixel under the pointer (ColorItemAt) and hands the item here.
#include "choice/color_choice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "base/asset_files.h"
#include "base/back_buffer.h"
#include "base/error_report.h"
#include "base/frame_hooks.h"
#include "base/label_search.h"
#include "base/layer_surfaces.h"
#include "base/parameters.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "choice/choice_time_limit.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "platform/sound_call.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

constexpr int kMaxColorOptions = 27;
constexpr int kSlots = static_cast<int>(std::size(decltype(EngineState::G_SenIro){}));

// The prefixes in their try order (longer before the shorter ones they begin with) and the
// name each stores.
struct ColorName {
  const char* prefix;
  const char* name;
};
const ColorName kColorNames[kColorNameCount] = {
    {u8"オレンジ"_sj, u8"オレンジ"_sj},
    {u8"黄緑"_sj, u8"黄緑"_sj},
    {u8"青緑"_sj, u8"青緑"_sj},
    {u8"マリン"_sj, u8"マリン"_sj},
    {u8"青紫"_sj, u8"青紫"_sj},
    {u8"赤紫"_sj, u8"赤紫"_sj},
    {u8"明るい赤"_sj, u8"明るい赤"_sj},
    {u8"明るい緑"_sj, u8"明るい緑"_sj},
    {u8"明るい青"_sj, u8"明るい青"_sj},
    {u8"明るい黄"_sj, u8"明るい黄"_sj},
    {u8"明るいシアン"_sj, u8"明るいシアン"_sj},
    {u8"明るいマゼン"_sj, u8"明るいマゼンタ"_sj},
    {u8"暗い赤"_sj, u8"暗い赤"_sj},
    {u8"暗い緑"_sj, u8"暗い緑"_sj},
    {u8"暗い青"_sj, u8"暗い青"_sj},
    {u8"暗い黄"_sj, u8"暗い黄"_sj},
    {u8"暗いシアン"_sj, u8"暗いシアン"_sj},
    {u8"暗いマゼン"_sj, u8"暗いマゼンタ"_sj},
    {u8"赤"_sj, u8"赤"_sj},
    {u8"緑"_sj, u8"緑"_sj},
    {u8"青"_sj, u8"青"_sj},
    {u8"黄"_sj, u8"黄"_sj},
    {u8"シアン"_sj, u8"シアン"_sj},
    {u8"マゼン"_sj, u8"マゼンタ"_sj},
    {u8"黒"_sj, u8"黒"_sj},
    {u8"白"_sj, u8"白"_sj},
    {u8"グレ"_sj, u8"グレー"_sj},
};

template <size_t N>
void SetText(char (&slot)[N], const char* text, size_t length) {
  length = std::min(length, N - 1);
  std::memcpy(slot, text, length);
  slot[length] = '\0';
}

// A fixed-size text of the state, which a restored snapshot may leave without its end.
template <size_t N>
std::string Text(const char (&text)[N]) {
  return std::string(text, strnlen(text, N));
}

// The text between the first opener and the first "）＃" after it. 0 without the opener, -1
// when the closer is missing, 1 with the text in slot.
template <size_t N>
int ReadMarked(const char* line, const char* opener, char (&slot)[N]) {
  const int start = FindText(line, opener);
  if (start < 0) return 0;
  const char* inside = line + start + std::strlen(opener);
  const int length = FindText(inside, u8"）＃"_sj);
  if (length < 0) return -1;
  SetText(slot, inside, static_cast<size_t>(length));
  return 1;
}

// The end of the option list: the last of the non-empty lines after the command line, so that
// a refused command goes on after them.
void SkipOptionLines(int commandLine) {
  int last = commandLine;
  while (last + 1 < g.LineCount && last + 1 < kScenarioSlots && ScenarioLine(last + 1)[0] != '\0') {
    ++last;
  }
  g.CurrentLine = last;
}

bool OpenColorChoiceSteps(const char* command) {
  // 1. and 2.
  g.sentaku_Max = 0;
  if (FindText(command, u8"＃時間（"_sj) >= 0 && !StartChoiceTimeLimit(command)) return false;
  // 3. The colour map.
  if (FindText(command, u8"合成"_sj) < 0) {
    const char* name = NextLine();
    if (name[0] == '\0') {
      ErrorReport(u8"＃選択裏画面の"_sj, u8"「裏画面」が指定されていません"_sj);
      return false;
    }
    if (LoadBitmapFileFromBelow(Layer(LayerSurface::ColorMap), name, kPictureWidth,
                                kPictureHeight) == 0) {
      ErrorReport(u8"＃選択裏画面の「裏画面」ファイル名が違います"_sj, name);
      return false;
    }
  }
  // 4. and 5. The options.
  const int first = g.CurrentLine + 1;
  if (ScenarioLine(first)[0] == '\0') {
    ErrorReport(u8"＃選択裏画面の"_sj, u8"「色」が指定されていません"_sj);
    return false;
  }
  int n = 0;
  while (first + n < g.LineCount && first + n < kScenarioSlots &&
         ScenarioLine(first + n)[0] != '\0') {
    ++n;
  }
  if (n > kMaxColorOptions) {
    ErrorReport(u8"選択肢（裏画面）は２７色までです"_sj, ScenarioLine(first + kMaxColorOptions));
    g.sentaku_Max = kMaxColorOptions;
    return false;
  }
  g.sentaku_Max = n;
  // 6. and 7.
  for (int i = 0; i < kSlots; ++i) {
    SetText(g.G_SenIro[i], u8"なし"_sj, std::strlen(u8"なし"_sj));
    g.G_SenEiz[i][0] = '\0';
    g.G_SenOto[i][0] = '\0';
  }
  for (int i = 1; i <= n; ++i) {
    if (ReadColorOption(ScenarioLine(first + i - 1), i) == 0) return false;
  }
  // 8. One option per colour.
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j < i; ++j) {
      if (std::strcmp(g.G_SenIro[i], g.G_SenIro[j]) == 0) {
        ErrorReport(u8"同じ色を指定しています"_sj, g.G_SenIro[i]);
        return false;
      }
    }
  }
  // 9. The hover files.
  for (int i = 1; i <= n; ++i) {
    if (g.G_SenOto[i][0] != '\0' &&
        FileExists(AssetName(Text(g.wv_path), g.G_SenOto[i], Text(g.wv_kaku)).c_str()) != 2) {
      ErrorReport(u8"＃選択裏画面の音ファイルがありません"_sj, g.G_SenOto[i]);
      return false;
    }
    if (g.G_SenEiz[i][0] != '\0' &&
        FileExists(AssetName(Text(g.bm_path), g.G_SenEiz[i], Text(g.bm_kaku)).c_str()) != 2) {
      ErrorReport(u8"＃選択裏画面の絵のファイルがありません"_sj, g.G_SenEiz[i]);
      return false;
    }
  }
  // 10.
  if (g.ErrorShowing == 0) g.G_Sentaku_s = 1;
  g.CurrentLine = first + n - 1;
  return true;
}

}  // namespace

const char* ColorOptionName(int i) {
  return i >= 0 && i < kColorNameCount ? kColorNames[i].name : "";
}

void OpenColorChoice() {
  const int commandLine = g.CurrentLine;
  char command[kScenarioSlotSize];
  std::snprintf(command, sizeof command, "%s", ScenarioLine(commandLine));
  if (!OpenColorChoiceSteps(command)) SkipOptionLines(commandLine);
}

int ReadColorOption(const char* line, int slot) {
  if (slot < 1 || slot >= kSlots) return 0;
  const ColorName* found = nullptr;
  for (const ColorName& color : kColorNames) {
    if (BeginsWith(line, color.prefix)) {
      found = &color;
      break;
    }
  }
  if (found == nullptr) {
    ErrorReport(u8"＃裏画面選択の色指定が違います"_sj, line);
    return 0;
  }
  SetText(g.G_SenIro[slot], found->name, std::strlen(found->name));
  if (ReadMarked(line, u8"＃音（"_sj, g.G_SenOto[slot]) < 0) {
    ErrorReport(u8"＃選択裏画面時の「音」は ＃音（ ）＃ で囲んでください"_sj, line);
    return 0;
  }
  if (ReadMarked(line, u8"＃絵（"_sj, g.G_SenEiz[slot]) < 0) {
    ErrorReport(u8"＃選択裏画面時の「絵」は ＃絵（ ）＃ で囲んでください"_sj, line);
    return 0;
  }
  return 1;
}

void ColorChoicePointer(int item) {
  g.old_result = g.result;
  g.result = item;
  const bool option = item > 0 && item < kSlots;
  if (option && g.G_SenEiz[item][0] != '\0') {
    // A hover file that has gone since the choice opened leaves Work2 in the mask colour, so
    // nothing shows.
    if (item != g.old_result) {
      LoadBitmapFileFromBelow(Layer(LayerSurface::Work2), Text(g.G_SenEiz[item]).c_str(),
                              kPictureWidth, kPictureHeight);
    }
    g.G_Sen_Benri2 = 1;
  } else {
    g.G_Sen_Benri2 = 0;
  }
  if (!option || item == g.old_result) return;
  if (g.G_SenOto[item][0] != '\0') {
    const std::string file = AssetName(Text(g.wv_path), Text(g.G_SenOto[item]), Text(g.wv_kaku));
    platform::Plat().sound->PlaySound(file, platform::kSndAsync);
  } else if (g.ura_muonn != 1) {
    platform::Plat().window->Beep();
  }
}

void ColorChoiceClick(int item) {
  g.result = item;
  if (item <= 0) return;
  g.clk_mati = 0;
  g.G_Sentaku_s = 0;
  g.G_Sen_Benri2 = 0;
  g.sentaku_TimeUp_s = 0;
  const int n = ChoiceLabelJump();
  if (n > 0) g.CurrentLine = n;
  g.CurrentLine += 1;
}

}  // namespace tsumugi
