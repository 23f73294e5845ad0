// Sub-scenario calls and returns over the scenario stack, and the right-click settings.
#include "scenario/sub_scenario.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/error_report.h"
#include "base/label_search.h"
#include "base/loader.h"
#include "base/parameters.h"
#include "base/scenario_text.h"
#include "base/stack.h"
#include "base/text_search.h"
#include "platform/files.h"
#include "platform/sjis_literal.h"
#include "scenario/system_screen_scenario.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

SystemScreenOpener sSystemScreenOpener = nullptr;

// Calls beyond this level are refused; the stack has room for a few more levels.
constexpr int kMaxCallLevel = 1000;

// The stack name of the built-in system screen (it is never read from a file).
constexpr const char* kSystemScreenName = "dokodemo_pack.txt";

bool IsExistingFile(const std::string& name) { return platform::GameFileKind(name) == 2; }

// The part of a path after its last "\" (the whole text when there is none).
const char* FileNamePart(const char* path) {
  const int pos = FindLastText(path, "\\");
  return pos < 0 ? path : path + pos + 1;
}

// Copies a text into a fixed buffer, cut to its size.
template <size_t N>
void CopyText(char (&dest)[N], const char* src) {
  const size_t length = strnlen(src, N - 1);
  std::memcpy(dest, src, length);
  dest[length] = '\0';
}

}  // namespace

int CompareFileNames(const char* a, const char* b) {
  return std::strcmp(FileNamePart(a), FileNamePart(b)) == 0 ? 0 : 1;
}

int CallScenario(int kind) {
  if (g.StackLevel > kMaxCallLevel) {
    ErrorReport(u8"別シナリオから別シナリオを1000階層以上呼んでいます"_sj,
                u8"（右クリックシナリオも含みます）"_sj);
    // The page names the command line; execution then goes on after the parameter lines, as
    // after every other failed call, rather than running the scenario name as a line.
    if (kind == kCallOtherScenario) {
      const bool hasLabel = FindText(ScenarioLine(g.CurrentLine), u8"ラベル"_sj) >= 0;
      g.CurrentLine += hasLabel ? 2 : 1;
    }
    return 0;
  }
  if (g.StackLevel < 0 || g.StackLevel >= kScenarioStackLevels) {
    ErrorReport(u8"シナリオＮＯがマイナスになりました"_sj, u8"予期しないエラーです"_sj);
    return 0;
  }

  // The names are copied out of the line table: loading the new file replaces it.
  std::string fileName;
  std::string displayName;
  std::string labelName;
  bool hasLabel = false;
  bool builtIn = false;

  if (kind == kCallRightClick && g.R_spt_f == 2) {
    fileName = kSystemScreenName;
    displayName = kSystemScreenName;
    builtIn = true;
  } else if (kind == kCallChoiceScenario) {
    fileName = std::string(g.sentaku_sinario_path) + g.sentaku_sinario + g.tx_kaku;
    displayName = g.sentaku_sinario;
  } else if (kind == kCallRightClick) {
    fileName = std::string(g.R_spt_path) + g.R_spt + g.tx_kaku;
    displayName = g.R_spt;
  } else {
    hasLabel = FindText(ScenarioLine(g.CurrentLine), u8"ラベル"_sj) >= 0;
    g.CurrentLine += 1;
    displayName = ScenarioLine(g.CurrentLine);
    fileName = std::string(g.tx_path) + displayName + g.tx_kaku;
    if (hasLabel) {
      g.CurrentLine += 1;
      labelName = ScenarioLine(g.CurrentLine);
    }
  }

  // A stack level holds at most 209 bytes of name; a longer one could not be reloaded on the
  // return, so such a call is refused as a missing file.
  if (fileName.size() >= static_cast<size_t>(kScenarioNameSize)) {
    ErrorReport(u8"別シナリオのファイルがありません。"_sj, displayName.c_str());
    return 0;
  }

  const int callerLevel = g.StackLevel;
  const int callerRightClickDo = g.R_spt_do;
  const int callerRightClickLevel = g.R_spt_k;
  int levelOnStack = -1;

  if (builtIn) {
    ScenarioStack[g.StackLevel].returnLine = g.CurrentLine - 1;
  } else if (!IsExistingFile(fileName)) {
    // A missing file may still name a scenario on the stack by its file-name part.
    for (int b = g.StackLevel; b >= 0; --b) {
      if (CompareFileNames(ScenarioStack[b].name, fileName.c_str()) == 0) {
        levelOnStack = b;
        break;
      }
    }
    if (levelOnStack < 0) {
      ErrorReport(u8"別シナリオのファイルがありません。"_sj, displayName.c_str());
      return 0;
    }
  } else {
    for (int b = 0; b <= g.StackLevel; ++b) {
      if (std::strcmp(ScenarioStack[b].name, fileName.c_str()) == 0) {
        levelOnStack = b;
        break;
      }
    }
    if (levelOnStack < 0) {
      // A right click arrives after the tick has moved past the waiting line.
      ScenarioStack[g.StackLevel].returnLine =
          kind == kCallRightClick ? g.CurrentLine - 1 : g.CurrentLine;
    }
  }

  int loaded = 0;
  if (levelOnStack >= 0) {
    if (g.betu_SPT_jiko == 0) {
      ErrorReport(u8"＃別シナリオの無限ループ（結果的に自分自身を呼んでいる）です"_sj,
                  ScenarioLine(g.CurrentLine));
      return 0;
    }
    // Going back to a level abandons every level above it.
    g.StackLevel = levelOnStack;
    char levelName[kScenarioNameSize];
    CopyText(levelName, ScenarioStack[levelOnStack].name);
    loaded = LoadScenario(levelName);
  } else {
    g.StackLevel += 1;
    if (kind == kCallRightClick) {
      g.R_spt_do = 1;
      g.R_spt_k = g.StackLevel;
    }
    SetScenarioName(g.StackLevel, fileName.c_str());
    if (builtIn) {
      LoadSystemScreenScenario();
      loaded = 1;
    } else {
      loaded = LoadScenario(fileName.c_str());
    }
  }

  if (!loaded) {
    ErrorReport(u8"別シナリオのファイルがないか、ファイルに異常が起きました。"_sj,
                displayName.c_str());
    // The caller's text is still loaded, so its level (and the right-click state) is restored;
    // stepping one level below the target instead would leave the stack naming another file,
    // or a negative level.
    g.StackLevel = callerLevel;
    g.R_spt_do = callerRightClickDo;
    g.R_spt_k = callerRightClickLevel;
    return 0;
  }

  g.CurrentLine = -1;
  g.clk_mati = 0;
  g.moji_s = 0;
  g.moji_gyo = 0;
  if (hasLabel) {
    const int n = LabelSearch(labelName.c_str());
    if (n < 0) {
      ErrorReport(u8"該当するラベルが見つかりません"_sj, labelName.c_str());
    } else {
      g.CurrentLine = n;
    }
  }
  return 1;
}

void ReturnFromChoiceScenario() {
  g.StackLevel = g.sen_sinario_spt_k;
  g.sen_sinario_kidoF = 0;
  // The level comes from saved state; one outside the stack cannot be returned to.
  if (g.StackLevel < 0 || g.StackLevel >= kScenarioStackLevels) {
    ErrorReport(u8"シナリオＮＯがマイナスになりました"_sj, u8"予期しないエラーです"_sj);
    g.StackLevel = 0;
    g.CurrentLine = 0;
  }
  char name[kScenarioNameSize];
  CopyText(name, ScenarioStack[g.StackLevel].name);
  if (!LoadScenario(name)) ErrorReport(u8"前のシナリオが見つかりません"_sj, name);
  g.Jikan_Mati_s = 0;
  g.CurrentLine = ScenarioStack[g.StackLevel].returnLine;
}

void OtherScenarioCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  if (FindText(line, u8"自己"_sj) >= 0) {
    g.betu_SPT_jiko = FindText(line, u8"オフ"_sj) >= 0 ? 0 : 1;
    return;
  }
  CallScenario(kCallOtherScenario);
}

void RightClickScenarioCommand() {
  const char* name = NextLine();
  if (IsExistingFile(std::string(g.tx_path) + name + g.tx_kaku)) {
    CopyText(g.R_spt, name);
    CopyText(g.R_spt_path, g.tx_path);
    g.R_spt_f = 1;
  } else {
    ErrorReport(u8"右クリックシナリオのファイルがありません"_sj, name);
  }
}

void SetSystemScreenOpener(SystemScreenOpener opener) { sSystemScreenOpener = opener; }

void SaveAnywhereCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  if (FindText(line, u8"強制"_sj) >= 0) {
    if (g.R_spt_f != 2) {
      ErrorReport(u8"＃どこでもセーブを指定してから起動してください"_sj, line);
      return;
    }
    // Without an opener the flag stays clear, so no return skips an extra line.
    if (sSystemScreenOpener == nullptr) return;
    g.dokodemo_kyousei_F = 1;
    sSystemScreenOpener();
    return;
  }
  g.R_spt_f = FindText(line, u8"オフ"_sj) >= 0 ? 0 : 2;
}

}  // namespace tsumugi
