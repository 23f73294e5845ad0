// MP3 music. The file is first turned into the plain copy "MP3_DECO", which plays either
// through our stream player (own-decoder mode) or through the system's MPEG device under the
// alias "MP3" (MCI mode).
#include "audio/mp3_playback.h"

#include <string>

#include "audio/mci_requests.h"
#include "audio/sound_notices.h"
#include "base/asset_files.h"
#include "base/error_report.h"
#include "base/parameters.h"
#include "base/scenario_text.h"
#include "platform/files.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

// The sink is made first so that it outlives the player that writes into it.
struct SoundObjects {
  WaveOutSink sink;
  Mp3StreamPlayer player;
};

SoundObjects& Objects() {
  static SoundObjects objects;
  return objects;
}

int EmptyProgress(int, int, void*) { return 0; }

void ReleaseTrack() {
  Mp3Player().Stop();
  Mp3Player().Close();
  Mp3Run().track.reset();
  Mp3Run().Mp3PlayerActive = false;
}

void ShowMp3NoticeOnce() {
  if (Mp3Run().Mp3NoticeShown) return;
  ShowMp3Notice();
  Mp3Run().Mp3NoticeShown = true;
}

// Plays the copy. Own decoder: false when the copy cannot be opened, after reporting it with
// reportText. MCI mode: false when it cannot be played (the support notice, once per run).
bool PlayCopy(const char* reportText) {
  if (g.Mp3Mode == kMp3Mci) {
    SendMci(std::string("open \"") + kMp3CopyName + "\" type MPEGVideo alias MP3");
    if (SendMci("play MP3 from 0") != 0) {
      ShowMp3NoticeOnce();
      return false;
    }
    return true;
  }
  auto track = std::make_unique<Mp3TrackInfo>();
  track->fileName = kMp3CopyName;
  if (Mp3Player().Open(track->fileName.c_str(), &track->info) == 0) {
    ErrorReport(u8"ＭＰ３ファイルをオープンできません。"_sj, reportText);
    return false;
  }
  Mp3Run().track = std::move(track);
  Mp3Run().Mp3PlayerActive = true;
  // A play that fails (no output device, no thread) is silent; a loop tries again at the
  // next tick.
  Mp3Player().Play();
  return true;
}

void PlayMp3() {
  g.MP3_rupu = 0;
  StopMp3();
  Mp3Run().loopOpenFailed = false;
  const bool loop = LineHas(ScenarioLine(g.CurrentLine), u8"ループ"_sj);
  const std::string name = NextLine();
  const std::string fullName = AssetName(g.mp3_path, name, g.mp3_kaku);
  SetStateText(g.MP3_rupu_fname, std::string(g.mp3_path) + name);
  if (FileExists(fullName.c_str()) != 2) {
    ErrorReport(u8"ＭＰ３ファイルがありません"_sj, name.c_str());
    return;
  }
  if (FileExists(kMp3CopyName) == 2) platform::DeleteGameFile(kMp3CopyName);
  if (g.en_code == 1) {
    WordUnscrambleCopy(fullName.c_str(), kMp3CopyName);
  } else {
    PlainCopy(fullName.c_str(), kMp3CopyName);
  }
  if (!PlayCopy(name.c_str())) return;
  if (loop) {
    g.MP3_rupu = 1;
    SetStateText(g.MP3_rupu_n, fullName);
  }
}

}  // namespace

Mp3RunState& Mp3Run() {
  static Mp3RunState state;
  return state;
}

Mp3StreamPlayer& Mp3Player() { return Objects().player; }

WaveOutSink& Mp3Sink() { return Objects().sink; }

void ConnectMp3Player() {
  Mp3Player().SetOutput(&Mp3Sink());
  Mp3Player().SetNotification(&EmptyProgress, nullptr);
}

void Mp3Command() {
  if (LineHas(ScenarioLine(g.CurrentLine), u8"止め"_sj)) {
    g.MP3_rupu = 0;
    Mp3Run().loopOpenFailed = false;
    StopMp3();
    return;
  }
  PlayMp3();
}

void StopMp3() {
  if (g.Mp3Mode == kMp3Mci) {
    SendMci("close MP3");
    return;
  }
  if (Mp3Run().Mp3PlayerActive) ReleaseTrack();
}

void PollMp3Loop() {
  if (g.Mp3Mode == kMp3Mci) {
    // While the alias is not open the query fails with an empty answer: nothing happens.
    std::string reply;
    if (QueryMci("status MP3 mode", reply) != 0) return;
    if (reply.find("stopped") == std::string::npos) return;
    SendMci("close MP3");
    PlayCopy(ScenarioLine(g.CurrentLine));
    return;
  }
  if (Mp3Player().State() != kPlayerStopped) return;
  if (Mp3Run().Mp3PlayerActive) ReleaseTrack();
  // A copy that cannot be opened is reported once, not on every tick; the loop stays wanted
  // and is tried again by the next ＃ＭＰ３ command or a restore.
  if (Mp3Run().loopOpenFailed) return;
  if (!PlayCopy(ScenarioLine(g.CurrentLine))) Mp3Run().loopOpenFailed = true;
}

void RestartMp3Loop() {
  Mp3Run().loopOpenFailed = false;
  PollMp3Loop();
}

void RestoreMp3Music(const char* fullName) {
  if (FileExists(kMp3CopyName) == 2) platform::DeleteGameFile(kMp3CopyName);
  if (g.en_code == 1) {
    WordUnscrambleCopy(fullName, kMp3CopyName);
  } else {
    PlainCopy(fullName, kMp3CopyName);
  }
  Mp3Run().loopOpenFailed = false;
  if (!PlayCopy(fullName)) Mp3Run().loopOpenFailed = true;
}

void ShowPendingWaveChannelNotice() {
  if (g.WaveChannelNoticePending == 0) return;
  ShowWaveChannelNotice();
  g.WaveChannelNoticePending = 0;
}

void ResetMp3Playback() {
  ReleaseTrack();
  Mp3Sink().Reset();
  Mp3Sink().Close();
  Mp3Player().SetOutput(nullptr);
  Mp3Player().SetNotification(nullptr, nullptr);
  Mp3RunState& run = Mp3Run();
  run.Mp3NoticeShown = false;
  run.loopOpenFailed = false;
}

}  // namespace tsumugi
