// The text block and style commands. 追加 and 待ちオフ are found anywhere in the line's bytes,
// as the choice scenario's check finds 待ちオフ, so that a block it lets through never waits;
// オフ is found on character starts; the style words anywhere (ApplyTextStyle).
#include "text/text_commands.h"

#include "base/scenario_text.h"
#include "base/text_search.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"
#include "text/dialogue_window.h"
#include "text/text_style.h"

namespace tsumugi {

namespace {

bool Has(const char* line, const char* word) { return FindText(line, word) >= 0; }

void OpenDialogueBlock(const char* line) {
  g.seri_kesi = 0;
  ApplyTextStyle(line);
  g.moji_s = 1;
  if (!Contains(line, u8"追加"_sj)) {
    g.moji_gyo = 0;
    g.moji_y_mae = 0;
  }
  g.SERIFU_mati_off = Contains(line, u8"待ちオフ"_sj) ? 1 : 0;
}

}  // namespace

void DialogueCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  if (BeginsWith(line, u8"＃セリフオフ"_sj)) {
    DialogueOffCommand();
  } else if (BeginsWith(line, u8"＃セリフ半透明"_sj)) {
    DialogueTranslucencyCommand();
  } else if (BeginsWith(line, u8"＃セリフ位置"_sj)) {
    DialoguePositionCommand();
  } else if (BeginsWith(line, u8"＃セリフ枠"_sj)) {
    DialogueFrameCommand();
  } else {
    OpenDialogueBlock(line);
  }
}

void ScreenTextCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  g.seri_kesi = 0;
  g.Bun_hyo_Flg = 1;
  ApplyTextStyle(line);
  g.gamenBun_s = 1;
  if (!Contains(line, u8"追加"_sj)) g.moji_gyo = 0;
  g.BUNSYO_mati_off = Contains(line, u8"待ちオフ"_sj) ? 1 : 0;
}

void TextStyleCommand() { ApplyTextStyle(ScenarioLine(g.CurrentLine)); }

void ClickWaitCommand() {
  ApplyTextStyle(ScenarioLine(g.CurrentLine));
  g.clk_mati = 1;
}

void OneCharacterCommand() { g.iti_moji_F = Has(ScenarioLine(g.CurrentLine), u8"オフ"_sj) ? 0 : 1; }

}  // namespace tsumugi
