// The command table: the rows of the interpreter's command chain in their fixed test order.
// A row whose handler is nullptr belongs to code not written yet; its lines are reported like
// unknown lines until the handler is filled in.
#include "scenario/command_table.h"

#include "assets/path_commands.h"
#include "choice/branches.h"
#include "host/quit.h"
#include "save/save_load_commands.h"
#include "scenario/all_off_command.h"
#include "scenario/error_report.h"
#include "scenario/labels.h"
#include "scenario/sub_scenario.h"
#include "scenario/text_search.h"
#include "scenario/waits.h"
#include "vars/declarations.h"
#include "vars/variable_commands.h"

namespace tsumugi {

namespace {

// Row 6 is any line with a full-width "＝" on a character start.
bool ContainsEqualSign(const char* line) { return FindText(line, "＝") >= 0; }

// Row 60 takes a ＃全 line only with "オフ" in it; ＃全オーバーラップ went to row 33 before.
bool ContainsOff(const char* line) { return FindText(line, "オフ") >= 0; }

// Keyword spellings of each row, tested one after the other. Where one keyword begins with
// another, the longer one comes first (in its row or in an earlier row).
constexpr const char* kRow1[] = {"＃分岐範囲", nullptr};
constexpr const char* kRow2[] = {"＃分岐最大", nullptr};
constexpr const char* kRow3[] = {"＃分岐文字", nullptr};
constexpr const char* kRow4[] = {"＃ラベル", nullptr};
constexpr const char* kRow5[] = {"＃ＧＯ", "＃GO", nullptr};
constexpr const char* kRow7[] = {"＃時間待ち", nullptr};
constexpr const char* kRow8[] = {"＃絵のパス", "＃音のパス", "＃シナリオのパス", nullptr};
constexpr const char* kRow9[] = {"＃絵オフ", "＃人物オフ", nullptr};
constexpr const char* kRow10[] = {"＃人物アニメオフ", nullptr};
constexpr const char* kRow11[] = {"＃前景オフ", nullptr};
constexpr const char* kRow12[] = {"＃前景アニメオフ", nullptr};
constexpr const char* kRow13[] = {"＃部分絵１オフ",
                                  "＃部分絵1オフ",
                                  "＃部分アニメ絵１オフ",
                                  "＃部分アニメ絵1オフ",
                                  "＃部分絵２オフ",
                                  "＃部分絵2オフ",
                                  "＃部分アニメ絵２オフ",
                                  "＃部分アニメ絵2オフ",
                                  "＃部分人物１オフ",
                                  "＃部分人物1オフ",
                                  "＃部分アニメ人物１オフ",
                                  "＃部分アニメ人物1オフ",
                                  "＃部分人物２オフ",
                                  "＃部分人物2オフ",
                                  "＃部分アニメ人物２オフ",
                                  "＃部分アニメ人物2オフ",
                                  nullptr};
constexpr const char* kRow14[] = {"＃最前景オフ", "＃文章オフ", nullptr};
constexpr const char* kRow15[] = {"＃変数表示オフ", nullptr};
constexpr const char* kRow16[] = {"＃セリフオフ", "＃セリフ半透明", "＃セリフ位置",
                                  "＃セリフ枠",   "＃セリフ",       nullptr};
constexpr const char* kRow17[] = {"＃文章半透明オン", "＃文章半透明オフ", nullptr};
constexpr const char* kRow18[] = {"＃文章", nullptr};
constexpr const char* kRow19[] = {"＃変数宣言文字", "＃変数宣言", nullptr};
constexpr const char* kRow20[] = {"＃ランダム", nullptr};
constexpr const char* kRow21[] = {"＃変数表示位置", "＃変数表示フォント", "＃変数表示", nullptr};
constexpr const char* kRow22[] = {"＃切り直し", nullptr};
constexpr const char* kRow23[] = {"＃絵裏画面", "＃人物裏画面", "＃前景裏画面", "＃最前景裏画面",
                                  nullptr};
constexpr const char* kRow24[] = {"＃選択", nullptr};
constexpr const char* kRow25[] = {"＃セーブ", "＃ロード", nullptr};
constexpr const char* kRow26[] = {"＃音設定", "＃音ループ", "＃音止め", "＃音", nullptr};
constexpr const char* kRow27[] = {"＃ＣＤ止め", "＃CD止め", "＃ＣＤ", "＃CD", nullptr};
constexpr const char* kRow28[] = {"＃ＭＩＤＩ", "＃MIDI", nullptr};
constexpr const char* kRow29[] = {"＃ＭＰ３", "＃MP3", "＃ＭＰ3", nullptr};
constexpr const char* kRow30[] = {"＃人物半透明", "＃前景半透明", "＃最前景半透明", nullptr};
constexpr const char* kRow31[] = {"＃人物アニメ準備", "＃人物アニメオン", "＃前景アニメ準備",
                                  "＃前景アニメオン", nullptr};
constexpr const char* kRow32[] = {"＃部分アニメ絵１",   "＃部分アニメ絵1",    "＃部分アニメ絵２",
                                  "＃部分アニメ絵2",    "＃部分アニメ人物１", "＃部分アニメ人物1",
                                  "＃部分アニメ人物２", "＃部分アニメ人物2",  nullptr};
constexpr const char* kRow33[] = {"＃絵オーバーラップ",   "＃人物オーバーラップ",
                                  "＃前景オーバーラップ", "＃最前景オーバーラップ",
                                  "＃全オーバーラップ",   nullptr};
constexpr const char* kRow34[] = {"＃絵スクロール", "＃人物スクロール", "＃前景スクロール",
                                  nullptr};
constexpr const char* kRow35[] = {"＃絵", nullptr};
constexpr const char* kRow36[] = {"＃人物", "＃前景", "＃最前景", "＃隠し画面", nullptr};
constexpr const char* kRow37[] = {"＃画面", nullptr};
constexpr const char* kRow38[] = {"＃部分絵１",   "＃部分絵1",    "＃部分絵２",
                                  "＃部分絵2",    "＃部分人物１", "＃部分人物1",
                                  "＃部分人物２", "＃部分人物2",  nullptr};
constexpr const char* kRow39[] = {"＃フェードアウト", "＃フェードイン", nullptr};
constexpr const char* kRow40[] = {"＃別シナリオ", nullptr};
constexpr const char* kRow41[] = {"＃右クリックシナリオ", nullptr};
constexpr const char* kRow42[] = {"＃どこでもセーブ", nullptr};
constexpr const char* kRow43[] = {"＃一文字", "＃１文字", "＃1文字", nullptr};
constexpr const char* kRow44[] = {"＃フォント", nullptr};
constexpr const char* kRow45[] = {"＃0", "＃1", "＃2", "＃3", "＃4",  "＃5",
                                  "＃6", "＃7", "＃8", "＃9", nullptr};
constexpr const char* kRow46[] = {"＃＃＃＃", nullptr};
constexpr const char* kRow47[] = {"＃半透明", nullptr};
constexpr const char* kRow48[] = {"＃終了", nullptr};
constexpr const char* kRow49[] = {"＃マスクＲＧＢ", nullptr};
constexpr const char* kRow50[] = {"＃アニメスピード", nullptr};
constexpr const char* kRow51[] = {"＃マシンチェック", nullptr};
constexpr const char* kRow52[] = {"＃クリックマーク", nullptr};
constexpr const char* kRow53[] = {"＃ワイプ", nullptr};
constexpr const char* kRow54[] = {"＃クリック位置", nullptr};
constexpr const char* kRow55[] = {"＃スキップ", nullptr};
constexpr const char* kRow56[] = {"＃エラー", nullptr};
constexpr const char* kRow57[] = {"＃疑似カーソル", "＃擬似カーソル", nullptr};
constexpr const char* kRow58[] = {"＃ムービー", nullptr};
constexpr const char* kRow59[] = {"＃タイピング", nullptr};
constexpr const char* kRow60[] = {"＃全", nullptr};
constexpr const char* kRow61[] = {"＃マップ", nullptr};

}  // namespace

// Handlers that do more than one command (row 16's ＃セリフオフ, ＃セリフ半透明, ...; row 24's
// ＃選択裏画面, ＃選択位置, the choice-scenario form and the plain choice) tell their commands
// apart themselves. The "afterwards" steps of rows 6, 20 and 22 (refresh the variable display
// when it is shown) belong in those rows' handlers.
const CommandRow CommandTable[kCommandRowCount] = {
    {1, kRow1, nullptr, RangeBranchCommand},             // ＃分岐範囲
    {2, kRow2, nullptr, MaximumBranchCommand},           // ＃分岐最大
    {3, kRow3, nullptr, StringBranchCommand},            // ＃分岐文字
    {4, kRow4, nullptr, LabelCommand},                   // ＃ラベル
    {5, kRow5, nullptr, GoCommand},                      // ＃ＧＯ (also ＃ＧＯＴＯ)
    {6, nullptr, ContainsEqualSign, AssignmentCommand},  // assignment
    {7, kRow7, nullptr, TimeWaitCommand},                // ＃時間待ち
    {8, kRow8, nullptr, PathCommand},                    // picture, sound and scenario paths
    {9, kRow9, nullptr, nullptr},                        // ＃絵オフ, ＃人物オフ
    {10, kRow10, nullptr, nullptr},                      // ＃人物アニメオフ
    {11, kRow11, nullptr, nullptr},                      // ＃前景オフ
    {12, kRow12, nullptr, nullptr},                      // ＃前景アニメオフ
    {13, kRow13, nullptr, nullptr},                      // partial pictures off
    {14, kRow14, nullptr, nullptr},                      // ＃最前景オフ, ＃文章オフ
    {15, kRow15, nullptr, nullptr},                      // ＃変数表示オフ
    {16, kRow16, nullptr, nullptr},                      // dialogue window commands
    {17, kRow17, nullptr, nullptr},                      // full-screen text translucency
    {18, kRow18, nullptr, nullptr},                      // ＃文章
    {19, kRow19, nullptr, DeclarationCommand},           // variable declarations
    {20, kRow20, nullptr, RandomCommand},                // ＃ランダム
    {21, kRow21, nullptr, nullptr},                      // variable display
    {22, kRow22, nullptr, ShuffleCommand},               // ＃切り直し
    {23, kRow23, nullptr, nullptr},                      // layers from the hidden screen
    {24, kRow24, nullptr, nullptr},                      // choices and their settings
    {25, kRow25, nullptr, SaveLoadCommand},              // ＃セーブ, ＃ロード
    {26, kRow26, nullptr, nullptr},                      // wave sounds
    {27, kRow27, nullptr, nullptr},                      // CD
    {28, kRow28, nullptr, MidiCommand},                  // MIDI (and its path)
    {29, kRow29, nullptr, Mp3Command},                   // MP3 (and its path)
    {30, kRow30, nullptr, nullptr},                      // layer translucency
    {31, kRow31, nullptr, nullptr},                      // person and foreground animations
    {32, kRow32, nullptr, nullptr},                      // partial animations
    {33, kRow33, nullptr, nullptr},                      // overlaps
    {34, kRow34, nullptr, nullptr},                      // scrolls
    {35, kRow35, nullptr, nullptr},                      // ＃絵
    {36, kRow36, nullptr, nullptr},  // ＃人物, ＃前景, ＃最前景, ＃隠し画面
    {37, kRow37, nullptr, nullptr},  // ＃画面
    {38, kRow38, nullptr, nullptr},  // partial pictures
    {39, kRow39, nullptr, nullptr},  // fades
    {40, kRow40, nullptr, OtherScenarioCommand},       // ＃別シナリオ
    {41, kRow41, nullptr, RightClickScenarioCommand},  // ＃右クリックシナリオ
    {42, kRow42, nullptr, SaveAnywhereCommand},        // ＃どこでもセーブ
    {43, kRow43, nullptr, nullptr},                    // one character at a time
    {44, kRow44, nullptr, nullptr},                    // ＃フォント
    {45, kRow45, nullptr, NumberedLabelCommand},       // a numbered branch label reached
    {46, kRow46, nullptr, BlockEndCommand},            // ＃＃＃＃
    {47, kRow47, nullptr, nullptr},                    // ＃半透明
    {48, kRow48, nullptr, QuitCommand},                // ＃終了
    {49, kRow49, nullptr, nullptr},                    // ＃マスクＲＧＢ
    {50, kRow50, nullptr, nullptr},                    // ＃アニメスピード
    {51, kRow51, nullptr, MachineCheckCommand},        // ＃マシンチェック
    {52, kRow52, nullptr, nullptr},                    // ＃クリックマーク
    {53, kRow53, nullptr, nullptr},                    // ＃ワイプ
    {54, kRow54, nullptr, ClickPositionCommand},       // ＃クリック位置
    {55, kRow55, nullptr, SkipCommand},                // ＃スキップ
    {56, kRow56, nullptr, ErrorCommand},               // ＃エラー, ＃エラーオフ
    {57, kRow57, nullptr, nullptr},                    // pseudo cursor
    {58, kRow58, nullptr, MovieCommand},               // ＃ムービー (and its path)
    {59, kRow59, nullptr, nullptr},                    // ＃タイピング
    {60, kRow60, ContainsOff, AllOffCommand},  // ＃全画面オフ, ＃全音声オフ, ...
    {61, kRow61, nullptr, nullptr},            // map mode
};

const CommandRow* FindCommandRow(const char* line) {
  for (const CommandRow& row : CommandTable) {
    bool matched = false;
    if (row.keywords == nullptr) {
      matched = true;
    } else {
      for (const char* const* k = row.keywords; *k != nullptr && !matched; ++k) {
        matched = BeginsWith(line, *k);
      }
    }
    if (matched && (row.condition == nullptr || row.condition(line))) return &row;
  }
  return nullptr;
}

}  // namespace tsumugi
