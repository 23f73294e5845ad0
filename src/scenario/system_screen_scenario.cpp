// The built-in scenario of the save-anywhere system screen, run when the game has no
// right-click scenario of its own.
#include "scenario/system_screen_scenario.h"

#include <cstdio>

#include "base/loader.h"
#include "base/scenario_text.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

struct BuiltInLine {
  int slot;
  const char* text;
};

// Slots not listed are empty. The choice items end with one blank, and the last line of the
// file is cut to a plain block end by NormalizeLines.
constexpr BuiltInLine kSystemScreenLines[] = {
    // set-up: stop the sound, hide the windows, copy the screen into the hidden screen and lighten
    // it
    {1, "//:::::::::::::::::::::::::::"},
    {3, u8"＃全音声オフ"_sj},
    {5, u8"＃セリフオフ"_sj},
    {7, u8"＃半透明オフ"_sj},
    {9, u8"＃画面コピー"_sj},
    {10, u8"全画面"_sj},
    {11, u8"隠し画面"_sj},
    {13, u8"＃画面半透明白位置"_sj},
    {14, u8"隠し画面"_sj},
    {15, u8"２０"_sj},
    {16, u8"２０"_sj},
    {17, u8"６００"_sj},
    {18, u8"４４０"_sj},
    {20, u8"＃全画面オフ"_sj},
    {22, u8"＃画面コピー"_sj},
    {23, u8"隠し画面"_sj},
    {24, u8"絵"_sj},
    {26, "//::::::::::::::::::::::::::::::::::::::"},
    // the menu
    {28, u8"＃ラベル"_sj},
    {29, u8"メニュー"_sj},
    {31, u8"＃選択位置オフ"_sj},
    {33, u8"＃セリフ待ちオフ"_sj},
    {34, u8"システム画面です。"_sj},
    {36, u8"＃選択"_sj},
    {37, u8"セーブする"_sj},
    {38, u8"ロードする"_sj},
    {39, u8"ゲーム画面に戻る"_sj},
    {40, u8"終了する"_sj},
    {42, u8"＃0"_sj},
    {44, u8"//念のため"_sj},
    // save: eight slots showing their save times
    {46, u8"＃1"_sj},
    {47, u8"＃セリフ待ちオフ"_sj},
    {48, u8"セーブするファイルを選んで下さい。"_sj},
    {50, u8"＃選択位置"_sj},
    {51, u8"１００"_sj},
    {52, u8"１００"_sj},
    {54, u8"＃選択"_sj},
    {55, u8"データ１ ＃時間（データ１）＃ "_sj},
    {56, u8"データ２ ＃時間（データ２）＃ "_sj},
    {57, u8"データ３ ＃時間（データ３）＃ "_sj},
    {58, u8"データ４ ＃時間（データ４）＃ "_sj},
    {59, u8"データ５ ＃時間（データ５）＃ "_sj},
    {60, u8"データ６ ＃時間（データ６）＃ "_sj},
    {61, u8"データ７ ＃時間（データ７）＃ "_sj},
    {62, u8"データ８ ＃時間（データ８）＃ "_sj},
    {63, u8"セーブをやめる"_sj},
    {65, u8"＃1"_sj},
    {66, u8"＃セーブ完全"_sj},
    {67, u8"データ１"_sj},
    {69, u8"＃2"_sj},
    {70, u8"＃セーブ完全"_sj},
    {71, u8"データ２"_sj},
    {73, u8"＃3"_sj},
    {74, u8"＃セーブ完全"_sj},
    {75, u8"データ３"_sj},
    {77, u8"＃4"_sj},
    {78, u8"＃セーブ完全"_sj},
    {79, u8"データ４"_sj},
    {81, u8"＃5"_sj},
    {82, u8"＃セーブ完全"_sj},
    {83, u8"データ５"_sj},
    {85, u8"＃6"_sj},
    {86, u8"＃セーブ完全"_sj},
    {87, u8"データ６"_sj},
    {89, u8"＃7"_sj},
    {90, u8"＃セーブ完全"_sj},
    {91, u8"データ７"_sj},
    {93, u8"＃8"_sj},
    {94, u8"＃セーブ完全"_sj},
    {95, u8"データ８"_sj},
    {97, u8"＃9"_sj},
    {99, u8"＃＃＃＃"_sj},
    {101, u8"＃ＧＯＴＯ"_sj},
    {102, u8"メニュー"_sj},
    // load: the same eight slots
    {104, u8"＃2"_sj},
    {106, u8"＃セリフ待ちオフ"_sj},
    {107, u8"ロードするファイルを選んで下さい。"_sj},
    {109, u8"＃ラベル"_sj},
    {110, u8"ロード選択"_sj},
    {112, u8"＃選択位置"_sj},
    {113, u8"１００"_sj},
    {114, u8"１００"_sj},
    {116, u8"＃選択"_sj},
    {117, u8"データ１ ＃時間（データ１）＃ "_sj},
    {118, u8"データ２ ＃時間（データ２）＃ "_sj},
    {119, u8"データ３ ＃時間（データ３）＃ "_sj},
    {120, u8"データ４ ＃時間（データ４）＃ "_sj},
    {121, u8"データ５ ＃時間（データ５）＃ "_sj},
    {122, u8"データ６ ＃時間（データ６）＃ "_sj},
    {123, u8"データ７ ＃時間（データ７）＃ "_sj},
    {124, u8"データ８ ＃時間（データ８）＃ "_sj},
    {125, u8"ロードをやめる"_sj},
    {127, u8"＃1"_sj},
    {128, u8"＃ロード完全確認"_sj},
    {129, u8"データ１"_sj},
    {130, u8"ロード選択"_sj},
    {132, u8"＃2"_sj},
    {133, u8"＃ロード完全確認"_sj},
    {134, u8"データ２"_sj},
    {135, u8"ロード選択"_sj},
    {137, u8"＃3"_sj},
    {138, u8"＃ロード完全確認"_sj},
    {139, u8"データ３"_sj},
    {140, u8"ロード選択"_sj},
    {142, u8"＃4"_sj},
    {143, u8"＃ロード完全確認"_sj},
    {144, u8"データ４"_sj},
    {145, u8"ロード選択"_sj},
    {147, u8"＃5"_sj},
    {148, u8"＃ロード完全確認"_sj},
    {149, u8"データ５"_sj},
    {150, u8"ロード選択"_sj},
    {152, u8"＃6"_sj},
    {153, u8"＃ロード完全確認"_sj},
    {154, u8"データ６"_sj},
    {155, u8"ロード選択"_sj},
    {157, u8"＃7"_sj},
    {158, u8"＃ロード完全確認"_sj},
    {159, u8"データ７"_sj},
    {160, u8"ロード選択"_sj},
    {162, u8"＃8"_sj},
    {163, u8"＃ロード完全確認"_sj},
    {164, u8"データ８"_sj},
    {165, u8"ロード選択"_sj},
    {167, u8"＃9"_sj},
    {169, u8"＃ＧＯＴＯ"_sj},
    {170, u8"メニュー"_sj},
    {172, u8"＃＃＃＃"_sj},
    // back to the game
    {174, u8"＃3"_sj},
    // quit
    {176, u8"＃4"_sj},
    {177, u8"＃セリフ"_sj},
    {178, u8"終了します"_sj},
    {179, u8"（クリックして下さい）"_sj},
    {181, u8"＃終了"_sj},
    {183, u8"＃＃＃＃＃＃＃＃＃＃＃＃＃＃＃＃＃＃＃"_sj},
};

constexpr int kSystemScreenLineCount = 185;

}  // namespace

void LoadSystemScreenScenario() {
  ClearScenarioText();
  for (const BuiltInLine& line : kSystemScreenLines) {
    std::snprintf(ScenarioText[line.slot], kScenarioSlotSize, "%s", line.text);
  }
  // Like a loaded file, the text is followed by two empty lines.
  g.LineCount = kSystemScreenLineCount + 2;
  NormalizeLines();
}

}  // namespace tsumugi
