// The path commands: each copies its parameter line unchanged into its path setting.
#include "assets/path_commands.h"

#include <cstdio>
#include <cstring>

#include "base/parameters.h"
#include "base/scenario_text.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

void CopySetting(char (&setting)[255], const char* value) {
  // At most 254 bytes and the terminating zero are stored; the "%s" format keeps percent signs in
  // the value literal.
  std::snprintf(setting, sizeof setting, "%s", value);
}

}  // namespace

void MidiPathCommand() { CopySetting(g.md_path, NextLine()); }

void Mp3PathCommand() { CopySetting(g.mp3_path, NextLine()); }

void PathCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  char(*setting)[255] = nullptr;
  // Only the bytes of the command word are compared, so whatever follows it on the line has no
  // effect on the choice.
  if (std::strncmp(line, u8"＃絵のパス"_sj, std::strlen(u8"＃絵のパス"_sj)) == 0) {
    setting = &g.bm_path;
  } else if (std::strncmp(line, u8"＃音のパス"_sj, std::strlen(u8"＃音のパス"_sj)) == 0) {
    setting = &g.wv_path;
  } else {
    // Nothing is tested here: a line that starts with neither word sets tx_path.
    setting = &g.tx_path;
  }
  CopySetting(*setting, NextLine());
}

}  // namespace tsumugi
