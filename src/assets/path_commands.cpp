// The path commands: each copies its parameter line unchanged into its path setting.
#include "assets/path_commands.h"

#include <cstdio>
#include <cstring>

#include "scenario/scenario_text.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

void CopySetting(char (&setting)[255], const char* value) {
  std::snprintf(setting, sizeof setting, "%s", value);
}

}  // namespace

void PathCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  char (*setting)[255] = nullptr;
  if (std::strncmp(line, "＃絵のパス", std::strlen("＃絵のパス")) == 0) {
    setting = &g.bm_path;
  } else if (std::strncmp(line, "＃音のパス", std::strlen("＃音のパス")) == 0) {
    setting = &g.wv_path;
  } else {
    setting = &g.tx_path;
  }
  g.CurrentLine += 1;
  CopySetting(*setting, ScenarioLine(g.CurrentLine));
}

}  // namespace tsumugi
