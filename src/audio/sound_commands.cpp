// The wave sound commands. The one-shot channel is the MCI wave device under the alias "wsnd";
// the loop is the sound call, which the frame tick starts again whenever something stopped it.
#include "audio/sound_commands.h"

#include <string>

#include "audio/mci_requests.h"
#include "base/asset_files.h"
#include "base/error_report.h"
#include "base/parameters.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "platform/sjis_literal.h"
#include "platform/sound_call.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

// Closing the one-shot channel and the sound call's sound also silences a running loop until
// the next frame tick starts it again.
void SilenceWaveChannels() {
  SendMci("close wsnd");
  StopSoundCall();
}

}  // namespace

void SoundCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  if (BeginsWith(line, u8"＃音設定"_sj)) {
    SoundSettingCommand();
  } else if (BeginsWith(line, u8"＃音ループ"_sj)) {
    PlaySoundLoop();
  } else if (BeginsWith(line, u8"＃音止め"_sj)) {
    StopSound();
  } else {
    PlaySoundOnce();
  }
}

void PlaySoundOnce() {
  const std::string name = NextLine();
  SilenceWaveChannels();
  const std::string file = AssetName(g.wv_path, name, g.wv_kaku);
  if (FileExists(file.c_str()) != 2) {
    ErrorReport(u8"音のファイルがありません"_sj, name.c_str());
    return;
  }
  // The name stands unquoted: the service takes it up to " type ". The results of the three
  // requests do not matter; a file the device cannot play is closed again by the next tick.
  SendMci("open " + file + " type waveaudio alias wsnd");
  SendMci("set wsnd time format samples");
  SendMci("play wsnd");
  g.oto_Flg = 1;
}

void PlaySoundLoop() {
  SilenceWaveChannels();
  const std::string name = NextLine();
  const std::string file = AssetName(g.wv_path, name, g.wv_kaku);
  if (FileExists(file.c_str()) != 2) {
    ErrorReport(u8"音ループのファイルがありません"_sj, name.c_str());
    return;
  }
  g.oto_rupu = 1;
  SetStateText(g.oto_rupu_n, file);
  SetStateText(g.oto_rupu_fname, std::string(g.wv_path) + name);
  PlaySoundCall(g.oto_rupu_n, platform::kSndAsync | platform::kSndLoop);
}

void StopSound() {
  g.oto_rupu = 0;
  g.oto_Flg = 0;
  SilenceWaveChannels();
}

void SoundSettingCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  if (!LineHas(line, u8"選択裏画面"_sj)) return;
  if (LineHas(line, u8"オフ"_sj)) {
    g.ura_muonn = 1;
  } else if (LineHas(line, u8"オン"_sj)) {
    g.ura_muonn = 0;
  }
}

}  // namespace tsumugi
