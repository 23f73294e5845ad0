// The command table: the rows of the interpreter's command chain in their fixed test order.
// A row whose handler is nullptr belongs to code not written yet; its lines are reported like
// unknown lines until the handler is filled in.
#include "dispatch/command_table.h"

#include "assets/path_commands.h"
#include "audio/mp3_playback.h"
#include "audio/music_commands.h"
#include "audio/sound_channels.h"
#include "audio/sound_commands.h"
#include "base/error_report.h"
#include "base/pixels.h"
#include "base/quit.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "choice/branches.h"
#include "choice/choice_time_limit.h"
#include "choice/choice_window.h"
#include "gfx/animations.h"
#include "gfx/blends.h"
#include "gfx/cursors.h"
#include "gfx/mask_color_command.h"
#include "gfx/partial_pictures.h"
#include "gfx/picture_commands.h"
#include "gfx/scrolls.h"
#include "gfx/transitions.h"
#include "movie/movie_commands.h"
#include "platform/sjis_literal.h"
#include "save/save_load_commands.h"
#include "scenario/all_off_command.h"
#include "scenario/labels.h"
#include "scenario/sub_scenario.h"
#include "scenario/waits.h"
#include "state/engine_state.h"
#include "text/fonts.h"
#include "text/text_commands.h"
#include "typing/typing_game.h"
#include "vars/declarations.h"
#include "vars/variable_commands.h"
#include "vars/variable_display.h"

namespace tsumugi {

namespace {

// Row 6 is any line with a full-width "＝" on a character start.
bool ContainsEqualSign(const char* line) { return FindText(line, u8"＝"_sj) >= 0; }

// Row 60 takes a ＃全 line only with "オフ" in it; ＃全オーバーラップ went to row 33 before.
bool ContainsOff(const char* line) { return FindText(line, u8"オフ"_sj) >= 0; }

bool CommandLineHasPath() { return FindText(ScenarioLine(g.CurrentLine), u8"のパス"_sj) >= 0; }

// Rows whose forms belong to two subsystems meet here. Row 28: the path setting, or the music.
void MidiRow() {
  if (CommandLineHasPath()) {
    MidiPathCommand();
  } else {
    MidiCommand();
  }
}

// Row 29: every form shows the pending one-wave-channel notice first.
void Mp3Row() {
  ShowPendingWaveChannelNotice();
  if (CommandLineHasPath()) {
    Mp3PathCommand();
  } else {
    Mp3Command();
  }
}

// Row 60: ＃全音声オフ forgets the loops, then stops every channel.
void AllOffRow() {
  AllOffCommand();
  if (BeginsWith(ScenarioLine(g.CurrentLine), u8"＃全音声オフ"_sj)) StopAllSounds();
}

// Row 59: a typing question that has started takes the command line's time limit, then its
// time variable. A refused limit still takes the variable's line, which must not run as a
// scenario line, but no time is stored.
void TypingRow() {
  const char* command = ScenarioLine(g.CurrentLine);
  if (!TypingCommand()) return;
  if (FindText(command, u8"＃時間（"_sj) >= 0 && !StartChoiceTimeLimit(command)) {
    SkipTypingTimeVariable();
    return;
  }
  TypingTimeVariable();
}

// Keyword spellings of each row, tested one after the other. Where one keyword begins with
// another, the longer one comes first (in its row or in an earlier row).
constexpr const char* kRow1[] = {u8"＃分岐範囲"_sj, nullptr};
constexpr const char* kRow2[] = {u8"＃分岐最大"_sj, nullptr};
constexpr const char* kRow3[] = {u8"＃分岐文字"_sj, nullptr};
constexpr const char* kRow4[] = {u8"＃ラベル"_sj, nullptr};
constexpr const char* kRow5[] = {u8"＃ＧＯ"_sj, u8"＃GO"_sj, nullptr};
constexpr const char* kRow7[] = {u8"＃時間待ち"_sj, nullptr};
constexpr const char* kRow8[] = {u8"＃絵のパス"_sj, u8"＃音のパス"_sj, u8"＃シナリオのパス"_sj,
                                 nullptr};
constexpr const char* kRow9[] = {u8"＃絵オフ"_sj, u8"＃人物オフ"_sj, nullptr};
constexpr const char* kRow10[] = {u8"＃人物アニメオフ"_sj, nullptr};
constexpr const char* kRow11[] = {u8"＃前景オフ"_sj, nullptr};
constexpr const char* kRow12[] = {u8"＃前景アニメオフ"_sj, nullptr};
constexpr const char* kRow13[] = {u8"＃部分絵１オフ"_sj,
                                  u8"＃部分絵1オフ"_sj,
                                  u8"＃部分アニメ絵１オフ"_sj,
                                  u8"＃部分アニメ絵1オフ"_sj,
                                  u8"＃部分絵２オフ"_sj,
                                  u8"＃部分絵2オフ"_sj,
                                  u8"＃部分アニメ絵２オフ"_sj,
                                  u8"＃部分アニメ絵2オフ"_sj,
                                  u8"＃部分人物１オフ"_sj,
                                  u8"＃部分人物1オフ"_sj,
                                  u8"＃部分アニメ人物１オフ"_sj,
                                  u8"＃部分アニメ人物1オフ"_sj,
                                  u8"＃部分人物２オフ"_sj,
                                  u8"＃部分人物2オフ"_sj,
                                  u8"＃部分アニメ人物２オフ"_sj,
                                  u8"＃部分アニメ人物2オフ"_sj,
                                  nullptr};
constexpr const char* kRow14[] = {u8"＃最前景オフ"_sj, u8"＃文章オフ"_sj, nullptr};
constexpr const char* kRow15[] = {u8"＃変数表示オフ"_sj, nullptr};
constexpr const char* kRow16[] = {u8"＃セリフオフ"_sj, u8"＃セリフ半透明"_sj, u8"＃セリフ位置"_sj,
                                  u8"＃セリフ枠"_sj,   u8"＃セリフ"_sj,       nullptr};
constexpr const char* kRow17[] = {u8"＃文章半透明オン"_sj, u8"＃文章半透明オフ"_sj, nullptr};
constexpr const char* kRow18[] = {u8"＃文章"_sj, nullptr};
constexpr const char* kRow19[] = {u8"＃変数宣言文字"_sj, u8"＃変数宣言"_sj, nullptr};
constexpr const char* kRow20[] = {u8"＃ランダム"_sj, nullptr};
constexpr const char* kRow21[] = {u8"＃変数表示位置"_sj, u8"＃変数表示フォント"_sj,
                                  u8"＃変数表示"_sj, nullptr};
constexpr const char* kRow22[] = {u8"＃切り直し"_sj, nullptr};
constexpr const char* kRow23[] = {u8"＃絵裏画面"_sj, u8"＃人物裏画面"_sj, u8"＃前景裏画面"_sj,
                                  u8"＃最前景裏画面"_sj, nullptr};
constexpr const char* kRow24[] = {u8"＃選択"_sj, nullptr};
constexpr const char* kRow25[] = {u8"＃セーブ"_sj, u8"＃ロード"_sj, nullptr};
constexpr const char* kRow26[] = {u8"＃音設定"_sj, u8"＃音ループ"_sj, u8"＃音止め"_sj, u8"＃音"_sj,
                                  nullptr};
constexpr const char* kRow27[] = {u8"＃ＣＤ止め"_sj, u8"＃CD止め"_sj, u8"＃ＣＤ"_sj, u8"＃CD"_sj,
                                  nullptr};
constexpr const char* kRow28[] = {u8"＃ＭＩＤＩ"_sj, u8"＃MIDI"_sj, nullptr};
constexpr const char* kRow29[] = {u8"＃ＭＰ３"_sj, u8"＃MP3"_sj, u8"＃ＭＰ3"_sj, nullptr};
constexpr const char* kRow30[] = {u8"＃人物半透明"_sj, u8"＃前景半透明"_sj, u8"＃最前景半透明"_sj,
                                  nullptr};
constexpr const char* kRow31[] = {u8"＃人物アニメ準備"_sj, u8"＃人物アニメオン"_sj,
                                  u8"＃前景アニメ準備"_sj, u8"＃前景アニメオン"_sj, nullptr};
constexpr const char* kRow32[] = {
    u8"＃部分アニメ絵１"_sj,   u8"＃部分アニメ絵1"_sj,    u8"＃部分アニメ絵２"_sj,
    u8"＃部分アニメ絵2"_sj,    u8"＃部分アニメ人物１"_sj, u8"＃部分アニメ人物1"_sj,
    u8"＃部分アニメ人物２"_sj, u8"＃部分アニメ人物2"_sj,  nullptr};
constexpr const char* kRow33[] = {u8"＃絵オーバーラップ"_sj,   u8"＃人物オーバーラップ"_sj,
                                  u8"＃前景オーバーラップ"_sj, u8"＃最前景オーバーラップ"_sj,
                                  u8"＃全オーバーラップ"_sj,   nullptr};
constexpr const char* kRow34[] = {u8"＃絵スクロール"_sj, u8"＃人物スクロール"_sj,
                                  u8"＃前景スクロール"_sj, nullptr};
constexpr const char* kRow35[] = {u8"＃絵"_sj, nullptr};
constexpr const char* kRow36[] = {u8"＃人物"_sj, u8"＃前景"_sj, u8"＃最前景"_sj, u8"＃隠し画面"_sj,
                                  nullptr};
constexpr const char* kRow37[] = {u8"＃画面"_sj, nullptr};
constexpr const char* kRow38[] = {u8"＃部分絵１"_sj,   u8"＃部分絵1"_sj,    u8"＃部分絵２"_sj,
                                  u8"＃部分絵2"_sj,    u8"＃部分人物１"_sj, u8"＃部分人物1"_sj,
                                  u8"＃部分人物２"_sj, u8"＃部分人物2"_sj,  nullptr};
constexpr const char* kRow39[] = {u8"＃フェードアウト"_sj, u8"＃フェードイン"_sj, nullptr};
constexpr const char* kRow40[] = {u8"＃別シナリオ"_sj, nullptr};
constexpr const char* kRow41[] = {u8"＃右クリックシナリオ"_sj, nullptr};
constexpr const char* kRow42[] = {u8"＃どこでもセーブ"_sj, nullptr};
constexpr const char* kRow43[] = {u8"＃一文字"_sj, u8"＃１文字"_sj, u8"＃1文字"_sj, nullptr};
constexpr const char* kRow44[] = {u8"＃フォント"_sj, nullptr};
constexpr const char* kRow45[] = {u8"＃0"_sj, u8"＃1"_sj, u8"＃2"_sj, u8"＃3"_sj,
                                  u8"＃4"_sj, u8"＃5"_sj, u8"＃6"_sj, u8"＃7"_sj,
                                  u8"＃8"_sj, u8"＃9"_sj, nullptr};
constexpr const char* kRow46[] = {u8"＃＃＃＃"_sj, nullptr};
constexpr const char* kRow47[] = {u8"＃半透明"_sj, nullptr};
constexpr const char* kRow48[] = {u8"＃終了"_sj, nullptr};
constexpr const char* kRow49[] = {u8"＃マスクＲＧＢ"_sj, nullptr};
constexpr const char* kRow50[] = {u8"＃アニメスピード"_sj, nullptr};
constexpr const char* kRow51[] = {u8"＃マシンチェック"_sj, nullptr};
constexpr const char* kRow52[] = {u8"＃クリックマーク"_sj, nullptr};
constexpr const char* kRow53[] = {u8"＃ワイプ"_sj, nullptr};
constexpr const char* kRow54[] = {u8"＃クリック位置"_sj, nullptr};
constexpr const char* kRow55[] = {u8"＃スキップ"_sj, nullptr};
constexpr const char* kRow56[] = {u8"＃エラー"_sj, nullptr};
constexpr const char* kRow57[] = {u8"＃疑似カーソル"_sj, u8"＃擬似カーソル"_sj, nullptr};
constexpr const char* kRow58[] = {u8"＃ムービー"_sj, nullptr};
constexpr const char* kRow59[] = {u8"＃タイピング"_sj, nullptr};
constexpr const char* kRow60[] = {u8"＃全"_sj, nullptr};
constexpr const char* kRow61[] = {u8"＃マップ"_sj, nullptr};

}  // namespace

// Handlers that do more than one command (row 26's ＃音設定, ＃音ループ, ＃音止め and ＃音; row
// 27's stop and play; row 16's ＃セリフオフ, ＃セリフ半透明, ...; row 24's
// ＃選択裏画面, ＃選択位置, the choice-scenario form and the plain choice) tell their commands
// apart themselves. The "afterwards" steps of rows 6, 20 and 22 (refresh the variable display
// when it is shown) belong in those rows' handlers.
const CommandRow kCommandTable[kCommandRowCount] = {
    {1, kRow1, nullptr, RangeBranchCommand},             // ＃分岐範囲
    {2, kRow2, nullptr, MaximumBranchCommand},           // ＃分岐最大
    {3, kRow3, nullptr, StringBranchCommand},            // ＃分岐文字
    {4, kRow4, nullptr, LabelCommand},                   // ＃ラベル
    {5, kRow5, nullptr, GoCommand},                      // ＃ＧＯ (also ＃ＧＯＴＯ)
    {6, nullptr, ContainsEqualSign, AssignmentCommand},  // assignment
    {7, kRow7, nullptr, TimeWaitCommand},                // ＃時間待ち
    {8, kRow8, nullptr, PathCommand},                    // picture, sound and scenario paths
    {9, kRow9, nullptr, BackgroundOrPersonOffCommand},   // ＃絵オフ, ＃人物オフ
    {10, kRow10, nullptr, AnimationOffCommand},          // ＃人物アニメオフ
    {11, kRow11, nullptr, ForegroundOffCommand},         // ＃前景オフ
    {12, kRow12, nullptr, AnimationOffCommand},          // ＃前景アニメオフ
    {13, kRow13, nullptr, PartialPictureOffCommand},     // partial pictures off
    {14, kRow14, nullptr, FrontMostOffCommand},          // ＃最前景オフ, ＃文章オフ
    {15, kRow15, nullptr, VariableDisplayOffCommand},    // ＃変数表示オフ
    {16, kRow16, nullptr, DialogueCommand},              // dialogue window commands
    {17, kRow17, nullptr, TextBackdropCommand},          // full-screen text translucency
    {18, kRow18, nullptr, ScreenTextCommand},            // ＃文章
    {19, kRow19, nullptr, DeclarationCommand},           // variable declarations
    {20, kRow20, nullptr, RandomCommand},                // ＃ランダム
    {21, kRow21, nullptr, VariableDisplayCommand},       // variable display
    {22, kRow22, nullptr, ShuffleCommand},               // ＃切り直し
    {23, kRow23, nullptr, HiddenScreenCommand},          // the hidden screens
    {24, kRow24, nullptr, ChoiceCommand},                // choices and their settings
    {25, kRow25, nullptr, SaveLoadCommand},              // ＃セーブ, ＃ロード
    {26, kRow26, nullptr, SoundCommand},                 // wave sounds
    {27, kRow27, nullptr, CdCommand},                    // CD
    {28, kRow28, nullptr, MidiRow},                      // MIDI (and its path)
    {29, kRow29, nullptr, Mp3Row},                       // MP3 (and its path)
    {30, kRow30, nullptr, LayerTranslucencyCommand},     // layer translucency
    {31, kRow31, nullptr, AnimationCommand},             // person and foreground animations
    {32, kRow32, nullptr, PartialPictureCommand},        // partial animations
    {33, kRow33, nullptr, OverlapCommand},               // overlaps
    {34, kRow34, nullptr, ScrollCommand},                // scrolls
    {35, kRow35, nullptr, BackgroundCommand},            // ＃絵
    {36, kRow36, nullptr, LayerPictureCommand},  // ＃人物, ＃前景, ＃最前景, ＃隠し画面
    {37, kRow37, nullptr, ScreenCommand},        // ＃画面
    {38, kRow38, nullptr, PartialPictureCommand},      // partial pictures
    {39, kRow39, nullptr, FadeCommand},                // fades
    {40, kRow40, nullptr, OtherScenarioCommand},       // ＃別シナリオ
    {41, kRow41, nullptr, RightClickScenarioCommand},  // ＃右クリックシナリオ
    {42, kRow42, nullptr, SaveAnywhereCommand},        // ＃どこでもセーブ
    {43, kRow43, nullptr, OneCharacterCommand},        // one character at a time
    {44, kRow44, nullptr, FontCommand},                // ＃フォント
    {45, kRow45, nullptr, NumberedLabelCommand},       // a numbered branch label reached
    {46, kRow46, nullptr, BlockEndCommand},            // ＃＃＃＃
    {47, kRow47, nullptr, TranslucencyCommand},        // ＃半透明
    {48, kRow48, nullptr, QuitCommand},                // ＃終了
    {49, kRow49, nullptr, MaskColorCommand},           // ＃マスクＲＧＢ
    {50, kRow50, nullptr, AnimationSpeedCommand},      // ＃アニメスピード
    {51, kRow51, nullptr, MachineCheckCommand},        // ＃マシンチェック
    {52, kRow52, nullptr, ClickMarkCommand},           // ＃クリックマーク(オフ)
    {53, kRow53, nullptr, WipeCommand},                // ＃ワイプ, ＃ワイプパターン
    {54, kRow54, nullptr, ClickPositionCommand},       // ＃クリック位置
    {55, kRow55, nullptr, SkipCommand},                // ＃スキップ
    {56, kRow56, nullptr, ErrorCommand},               // ＃エラー, ＃エラーオフ
    {57, kRow57, nullptr, PseudoCursorCommand},        // pseudo cursor
    {58, kRow58, nullptr, MovieCommand},               // ＃ムービー (and its path)
    {59, kRow59, nullptr, TypingRow},                  // ＃タイピング (modes, key sounds)
    {60, kRow60, ContainsOff, AllOffRow},  // ＃全画面オフ, ＃全音声オフ, ...
    {61, kRow61, nullptr, nullptr},        // map mode
};

const CommandRow* FindCommandRow(const char* line) {
  for (const CommandRow& row : kCommandTable) {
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
