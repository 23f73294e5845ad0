// One frame tick, its steps in their fixed order: block check at line 0, the movie, the choice
// time limit, sound polling, the click mark and cursor, the wait test, executing one line with
// the end of a scenario file, the animation clock, composition and the timed wait. Steps whose
// subsystem is not here yet keep their place as a comment.
#include "host/frame_tick.h"

#include <cstdint>

#include "audio/sound_channels.h"
#include "base/back_buffer.h"
#include "base/error_report.h"
#include "base/layer_surfaces.h"
#include "base/loader.h"
#include "base/scenario_text.h"
#include "base/stack.h"
#include "base/variable_store.h"
#include "choice/choice_time_limit.h"
#include "dispatch/interpreter.h"
#include "gfx/composition.h"
#include "host/animation_step.h"
#include "host/display.h"
#include "movie/movie_commands.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "save/system_screen.h"
#include "scenario/block_check.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

constexpr int kLineLimit = 4510;

bool WaitInForce() {
  return g.clk_mati == 1 || (g.sentaku_s == 1 && g.sen_sinario_kidoF == 0) || g.G_Sentaku_s == 1 ||
         g.Jikan_Mati_s == 1 || g.fadeIn_s == 1 || g.fadeOut_s == 1 || g.Gousei_s == 1 ||
         g.TextInputOpen == 1 || g.wipu_f == 1 || g.scr1_cle_f == 1 || g.scr2_cle_f == 1 ||
         g.scr3_cle_f == 1 || g.cle_iti_f == 1 || g.iti_moji_Hyou == 1 || g.iti_kaiP_F == 1 ||
         g.tipinngu_F == 1;
}

// Step 6: the click mark shows while the game waits for a plain click or a scroll or
// click-position click.
void UpdateClickMarkShown() {
  if (g.Kle_M_s != 1 && g.Mouse_Cursol_MatiF != 1) return;
  bool plainWait = g.clk_mati == 1 && g.G_Sentaku_s != 1 && g.sentaku_s != 1 &&
                   g.Jikan_Mati_s != 1 && g.fadeIn_s != 1 && g.fadeOut_s != 1 && g.Gousei_s != 1;
  bool clickWait = g.scr1_cle_f == 1 || g.scr2_cle_f == 1 || g.scr3_cle_f == 1 || g.cle_iti_f == 1;
  g.hyo_Kle_M = plainWait || clickWait ? 1 : 0;
}

// Step 11.8: the sub-scenario's file ran out; the caller's file is read again and execution
// resumes after the line that made the call.
void ReturnFromSubScenario() {
  g.StackLevel -= 1;
  if (g.StackLevel <= g.sen_sinario_spt_k) g.sen_sinario_kidoF = 0;
  const bool levelValid = g.StackLevel >= 0 && g.StackLevel < kScenarioStackLevels;
  const char* name = levelValid ? ScenarioStack[g.StackLevel].name : "";
  if (LoadScenario(name) == 0) ErrorReport(u8"前のシナリオが見つかりません"_sj, name);
  // The right-click scenario has ended: the snapshot comes back, or the marked slot loads.
  if (g.R_spt_do == 1 && g.StackLevel < g.R_spt_k) ReturnFromSystemScreen();
  if (g.FullLoadPending == 1) {
    g.FullLoadPending = 0;  // the restored state carries its own CurrentLine
    return;
  }
  g.CurrentLine = (levelValid ? ScenarioStack[g.StackLevel].returnLine : 0) + 1;
  if (g.dokodemo_kyousei_F == 1) {
    g.dokodemo_kyousei_F = 0;
    g.CurrentLine += 1;
  }
}

// Step 11: one line, then the checks on CurrentLine and the end of the file.
void ExecuteOneLine() {
  g.BlockCheckFailed = 0;
  // A line index beyond the table (only a damaged restored state gives one) runs nothing; the
  // check below repairs it.
  if (g.CurrentLine >= 0 && g.CurrentLine < kScenarioSlots) ExecuteLine();
  if (g.iti_moji_tuikaF != 1) g.CurrentLine += 1;

  if (g.CurrentLine >= kLineLimit) {
    ErrorReport(u8"シナリオが４５００行を超えました"_sj, u8"予期しないエラーです"_sj);
    g.CurrentLine = 0;
  } else if (g.CurrentLine < 0) {
    ErrorReport(u8"シナリオがマイナスになりました"_sj, u8"予期しないエラーです"_sj);
  }
  if (g.CurrentLine < g.LineCount) return;

  if (g.StackLevel < 0) {
    ErrorReport(u8"シナリオＮＯがマイナスになりました"_sj, u8"予期しないエラーです"_sj);
    g.StackLevel = 0;
    g.CurrentLine = 0;
    return;
  }
  if (g.StackLevel == 0) {
    // The start scenario ran out: it starts again from line 0 once the page is clicked away.
    // The text is not reloaded.
    ErrorReport(u8"シナリオが終了しました。"_sj, u8"始めから実行します。"_sj);
    g.CurrentLine = 0;
    g.RestartedAfterEnd = 1;
    ClearVariables();
    // With the variables gone the game declares them again; a save or load of the run before
    // must not refuse those declarations.
    g.SAVE_flg = 0;
    ResetForRestart();
    return;
  }
  ReturnFromSubScenario();
}

// Steps 12 to 14: the ticks that wait keep the picture alive.
void WaitingTick() {
  platform::Clock* clock = platform::Plat().clock;
  // 12. Animation clock.
  const uint32_t now = clock->Ticks();
  if (AnimationClockDue(now)) {
    AnimationStep();
    // In map mode the step of each animated map character runs here.
  }
  // 13. Composition, or the hidden colour map in its place.
  if (g.ura_hyoujiF == 0) {
    ComposeFrame(1);
  } else {
    ShowColorMap(Layer(LayerSurface::ColorMap));
  }
  // 14. Timed wait.
  if (g.Jikan_Mati_s == 1) {
    g.Jikan_M_now = clock->Ticks();
    if (static_cast<int32_t>(g.Jikan_M_now - g.Jikan_M_start) > g.Jikan_Mati_time) {
      g.Jikan_Mati_s = 0;
    }
  }
}

}  // namespace

TickResult FrameTick() {
  TickResult result;
  // 1. Each scenario file is checked when execution stands at its first line.
  if (g.CurrentLine == 0) {
    g.clk_mati = 0;
    if (g.BlockCheckFailed == 0 && g.RestartedAfterEnd == 0) CheckBlocks();
  }
  // 2. A playing movie takes the whole tick: its step draws the next frame into the back
  //    buffer (and ends the movie), then the frame is presented.
  if (g.move_F == 1) {
    MovieTick();
    Present();
    result.waited = true;
    return result;
  }
  // 3. The time limit of a choice, a colour-map choice or the typing game.
  CheckChoiceTimeLimit();
  // 4. Full-screen text hides with the dialogue window.
  g.bun_kesi = g.seri_kesi == 1 && g.Bun_hyo_Flg == 1 ? 1 : 0;
  // 5. Sound: one-shot wave, CD loop, wave loop, MIDI loop, MP3 loop.
  PollSoundChannels();
  // 6. Click mark.
  UpdateClickMarkShown();
  // 7. Mouse over the window.
  UpdateMouseInside();
  // 8. System cursor.
  SetSystemCursorVisible(!(g.Mouse_Cursol_1F == 1 && g.MouseInWindow == 1));
  // 9. The error page stays on screen untouched until Enter or a click clears it.
  if (g.ErrorShowing == 1) {
    result.waited = true;
    return result;
  }
  // 10. Wait test. In map mode no line executes either way; the map step runs.
  const bool waiting = WaitInForce();
  if (waiting || g.map_f == 1) {
    // The map step (map mode) runs here when map_f is 1.
    result.waited = true;
    WaitingTick();
    return result;
  }
  // 11. One line.
  ExecuteOneLine();
  return result;
}

}  // namespace tsumugi
