// The all-off commands: every picture layer and window off, every sound off, every map
// character off.
#include "scenario/all_off_command.h"

#include "base/dialogue_frame.h"
#include "base/error_report.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

PicturesOffHook sPicturesOffHook = nullptr;

// The layers and windows off and back to their defaults. The frame is not recomposed here;
// the next composing tick shows the result. The scroll pictures are freed through the hook the
// host connects to the graphics code; releasing the map characters with the map reset belongs
// to the map code and joins this command with it.
void AllPicturesOff() {
  g.scr1_s = 0;
  g.scr2_s = 0;
  g.scr3_s = 0;
  if (sPicturesOffHook != nullptr) sPicturesOffHook();
  g.hyo_hai = 0;
  g.hyo_char = 0;
  g.hyo_zen = 0;
  g.ani_s = 0;
  g.ani_NO = 0;
  g.ZenAni_s = 0;
  g.ZenAni_NO = 0;

  g.hyo_BuAni_1 = 0;
  g.hyo_BuAni_2 = 0;
  g.hyo_BuAni_3 = 0;
  g.hyo_BuAni_4 = 0;
  g.BuAni_1_s = 0;
  g.BuAni_2_s = 0;
  g.BuAni_3_s = 0;
  g.BuAni_4_s = 0;
  g.BuAni_1_NO = 1;
  g.BuAni_2_NO = 1;
  g.BuAni_3_NO = 1;
  g.BuAni_4_NO = 1;

  g.hyo_gamenBun = 0;
  g.hyo_para = 0;
  g.hyo_moji = 0;

  g.serifu_X = 20;
  g.serifu_Y = 360;
  g.serifu_W = 600;
  g.serifu_H = 100;
  DrawDefaultFrame();
  g.MojiBack_f = 0;

  g.sentaku_h = 20;
  g.hen_hyou_X = 20;
  g.hen_hyou_Y = 20;
  g.senntaku_fix_F = 0;
  g.sen_serifu_kenyou_F = 0;
  g.sentaku_x = 100;
  g.sentaku_y = 200;
  g.sentaku_haba = 400;
  g.sentaku_takasa = 100;
  g.sentaku_yohaku = 3;
  g.haba_max = 0;
  g.sentaku_wakuF = 0;
}

}  // namespace

void SetPicturesOffHook(PicturesOffHook hook) { sPicturesOffHook = hook; }

// The channels themselves are stopped by the sound code's StopAllSounds, which the command
// row and the quit path run after this.
void AllSoundsOff() {
  g.oto_rupu = 0;
  g.oto_Flg = 0;
  g.cd_rupu = 0;
  g.cd_Flg = 0;
  g.MIDI_rupu = 0;
  g.MP3_rupu = 0;
}

void AllOffCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  if (BeginsWith(line, u8"＃全画面オフ"_sj)) {
    AllPicturesOff();
  } else if (BeginsWith(line, u8"＃全音声オフ"_sj)) {
    AllSoundsOff();
  } else if (BeginsWith(line, u8"＃全マップキャラオフ"_sj)) {
    // Characters 1 to 24 are removed by the map code, which joins this command with it.
  } else {
    // This message has no final "。", unlike the interpreter's one for an unknown line.
    ErrorReport(u8"シナリオ上のミスです"_sj, line);
  }
}

}  // namespace tsumugi
