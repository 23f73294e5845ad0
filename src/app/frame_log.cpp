// The frame log. Real time comes from the steady clock, which the program around the engine
// may read; the tick count is the clock service's, virtual headless.
#include "app/frame_log.h"

#include <chrono>
#include <cstdio>

#include "platform/platform.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

// Appends one row of engine values per LogFrame call to a stream shared through sLog, where null
// means closed. OpenFrameLog sets sLog and sStart, LogFrame reads both, and CloseFrameLog puts
// sLog back to null, so logging and closing do nothing while no log is open.
std::FILE* sLog = nullptr;
std::chrono::steady_clock::time_point sStart;

}  // namespace

bool OpenFrameLog(const std::string& path, std::string& error) {
  sLog = std::fopen(path.c_str(), "w");
  if (sLog == nullptr) {
    error = "cannot write the frame log " + path;
    return false;
  }
  std::fprintf(
      sLog,
      "ms\ttick\tani_NO\tZenAni_NO\tfade_s\tfadeIn_s\tfadeOut_s\tfade_para\tGousei_s\twipu_f\t"
      "wipu_NO\tscr1_x\tscr1_y\tscr2_x\tscr2_y\tscr3_x\tscr3_y\titi_moji_n\tKle_M_NO\tKle_Futuu_"
      "NO\tKle_Ura_NO\n");
  // Taken after the heading is written, so the rows' milliseconds leave out the opening of the
  // file.
  sStart = std::chrono::steady_clock::now();
  return true;
}

bool FrameLogOpen() { return sLog != nullptr; }

void LogFrame() {
  if (sLog == nullptr) return;
  const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - sStart;
  std::fprintf(sLog, "%.3f\t%u", ms.count(),
               static_cast<unsigned>(platform::Plat().clock->Ticks()));
  // These 19 values stand in the order of the heading's names after ms and tick; a change here
  // needs the same change there, or the columns shift.
  const int values[] = {g.ani_NO,     g.ZenAni_NO, g.fade_s,       g.fadeIn_s,  g.fadeOut_s,
                        g.fade_para,  g.Gousei_s,  g.wipu_f,       g.wipu_NO,   g.scr1_x,
                        g.scr1_y,     g.scr2_x,    g.scr2_y,       g.scr3_x,    g.scr3_y,
                        g.iti_moji_n, g.Kle_M_NO,  g.Kle_Futuu_NO, g.Kle_Ura_NO};
  for (int v : values) std::fprintf(sLog, "\t%d", v);
  std::fputc('\n', sLog);
}

void CloseFrameLog() {
  if (sLog == nullptr) return;
  std::fclose(sLog);
  sLog = nullptr;
}

}  // namespace tsumugi
