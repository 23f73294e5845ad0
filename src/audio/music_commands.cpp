// MIDI and CD music over the MCI sequencer ("MUSIC") and CD audio ("cdaudio") devices. A MIDI
// file is never played from its own name: its plain copy "MID_CPY" is, so that the loop can
// replay it even when the game's file has gone.
#include "audio/music_commands.h"

#include <cstdio>
#include <string>

#include "audio/mci_requests.h"
#include "base/asset_files.h"
#include "base/error_report.h"
#include "base/label_search.h"
#include "base/parameters.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "platform/files.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

constexpr int kCdNotReady = 262;
constexpr int kCdOutOfRange = 282;

// The copy's full name as the sequencer is told it: the game folder, a backslash, the name.
std::string MidiOpenCommand() {
  return std::string("open \"") + g.GameFolder + "\\" + kMidiCopyName +
         "\" type sequencer alias MUSIC";
}

void DeleteMidiCopy() {
  if (FileExists(kMidiCopyName) == 2) platform::DeleteGameFile(kMidiCopyName);
}

// Copies the file to "MID_CPY" and plays the copy; false when the open failed (reported).
bool CopyAndPlayMidi(const std::string& fullName) {
  DeleteMidiCopy();
  PlainCopy(fullName.c_str(), kMidiCopyName);
  const std::string open = MidiOpenCommand();
  if (const uint32_t code = SendMci(open); code != 0) {
    ErrorReport(open.c_str(), MciErrorText(code).c_str());
    return false;
  }
  if (const uint32_t code = SendMci("play MUSIC from 0"); code != 0) {
    ErrorReport(u8"ＭＩＤＩでトラブルが発生しました。"_sj, MciErrorText(code).c_str());
  }
  return true;
}

void PlayMidi() {
  g.MIDI_rupu = 0;
  SendMci("close MUSIC");
  const bool loop = LineHas(ScenarioLine(g.CurrentLine), u8"ループ"_sj);
  const std::string name = NextLine();
  const std::string fullName = AssetName(g.md_path, name, g.md_kaku);
  SetStateText(g.MIDI_rupu_fname, std::string(g.md_path) + name);
  if (FileExists(fullName.c_str()) != 2) {
    ErrorReport(u8"ＭＩＤＩファイルがありません"_sj, name.c_str());
    return;
  }
  if (!CopyAndPlayMidi(fullName)) return;
  // A play that failed still loops: the loop step finds the sequencer not stopped and waits.
  if (loop) {
    g.MIDI_rupu = 1;
    SetStateText(g.MIDI_rupu_n, fullName);
  }
}

std::string CdPlayCommand(int track) {
  char text[64];
  std::snprintf(text, sizeof text, "play cdaudio from %d to %d", track, track + 1);
  return text;
}

// The command's second try plays from the track to the end of the disc; its text ends with a
// blank, the loop step's does not.
std::string CdPlayToEndCommand(int track, bool trailingBlank) {
  char text[64];
  std::snprintf(text, sizeof text, trailingBlank ? "play cdaudio from %d " : "play cdaudio from %d",
                track);
  return text;
}

void StopCd() {
  SendMci("stop cdaudio");
  SendMci("close cdaudio");
  g.cd_rupu = 0;
  g.cd_Flg = 0;
}

void PlayCd() {
  const char* line = ScenarioLine(g.CurrentLine);
  g.cd_rupu = LineHas(line, u8"ループ"_sj) ? 1 : 0;
  const bool check = LineHas(line, u8"確認"_sj);
  SendMci("stop cdaudio");
  SendMci("close cdaudio");
  int track = 0;
  if (!NextIntegerParameter(u8"＃ＣＤのトラックが指定されていません"_sj, "", track)) return;
  g.cd_rupu_n = track;
  std::string label;
  if (check) {
    const char* labelLine = NextParameterLine(u8"ＣＤ確認時のラベルが指定されていません"_sj, "");
    if (labelLine == nullptr) return;
    label = labelLine;
  }
  SendMci("open cdaudio");
  SendMci("set cdaudio time format tmsf");
  uint32_t code = SendMci(CdPlayCommand(track));
  if (code != 0) code = SendMci(CdPlayToEndCommand(track, true));
  if (code == 0) {
    g.cd_Flg = 1;
    return;
  }
  if (check) {
    const int found = LabelSearch(label.c_str());
    if (found < 0) {
      ErrorReport(u8"ＣＤ確認時のラベルが見つかりません"_sj, label.c_str());
      return;
    }
    g.CurrentLine = found;  // as after a jump: the line after the label runs next
    return;
  }
  if (code == kCdNotReady) {
    ErrorReport(u8"ＣＤが入っていないか、"_sj, u8"ＣＤの準備が出来ていません"_sj);
  } else if (code == kCdOutOfRange) {
    char second[64];
    std::snprintf(second, sizeof second, "%d %s", track, u8"トラック"_sj);
    ErrorReport(u8"音楽トラックがないか、無効なトラックです"_sj, second);
  } else {
    ErrorReport(u8"ＣＤ上でのトラブルです"_sj, u8"別のソフトで使用している可能性もあります"_sj);
  }
}

bool ReportsStopped(const char* statusCommand) {
  std::string reply;
  if (QueryMci(statusCommand, reply) != 0) return false;
  return reply.find("stopped") != std::string::npos;
}

}  // namespace

void MidiCommand() {
  if (LineHas(ScenarioLine(g.CurrentLine), u8"止め"_sj)) {
    g.MIDI_rupu = 0;
    SendMci("close MUSIC");  // the copy stays on disk
    return;
  }
  PlayMidi();
}

void CdCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  if (BeginsWith(line, u8"＃ＣＤ止め"_sj) || BeginsWith(line, u8"＃CD止め"_sj)) {
    StopCd();
  } else {
    PlayCd();
  }
}

void PollMidiLoop() {
  if (!ReportsStopped("status MUSIC mode")) return;
  SendMci("close MUSIC");
  if (FileExists(kMidiCopyName) != 2) return;
  SendMci(MidiOpenCommand());
  SendMci("play MUSIC from 0");
}

void PollCdLoop() {
  if (!ReportsStopped("status cdaudio mode")) return;
  if (g.cd_rupu == 1) {
    if (SendMci(CdPlayCommand(g.cd_rupu_n)) != 0) {
      SendMci(CdPlayToEndCommand(g.cd_rupu_n, false));
    }
  } else {
    SendMci("close cdaudio");
    g.cd_Flg = 0;
  }
}

void RestartMidi(const char* fullName) { CopyAndPlayMidi(fullName); }

}  // namespace tsumugi
