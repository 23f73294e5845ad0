// Polling, stopping and resetting the sound channels.
#include "audio/sound_channels.h"

#include <string>

#include "audio/mci_requests.h"
#include "audio/mp3_playback.h"
#include "audio/music_commands.h"
#include "base/asset_files.h"
#include "platform/files.h"
#include "platform/sound_call.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

// The one-shot channel closes once its sound has finished. A query that fails means the alias
// is not open at all (a file the device could not open, or a stop of every channel): the
// channel is over then too, so that animations synchronised with it do not run on.
void PollOneShot() {
  std::string reply;
  if (QueryMci("status wsnd mode", reply) != 0) {
    g.oto_Flg = 0;
    return;
  }
  if (reply.find("stopped") == std::string::npos) return;
  SendMci("close wsnd");
  g.oto_Flg = 0;
}

}  // namespace

void PollSoundChannels() {
  if (g.oto_Flg == 1) PollOneShot();
  if (g.cd_Flg == 1) PollCdLoop();
  // Refused while the loop still sounds; after anything stopped it, it starts from the top.
  if (g.oto_rupu == 1) {
    PlaySoundCall(g.oto_rupu_n, platform::kSndAsync | platform::kSndLoop | platform::kSndNoStop);
  }
  if (g.MIDI_rupu == 1) PollMidiLoop();
  if (g.MP3_rupu == 1) PollMp3Loop();
}

void StopAllSounds() {
  StopSoundCall();
  SendMci("close wsnd");
  SendMci("stop cdaudio");
  SendMci("close cdaudio");
  SendMci("close MUSIC");
  if (FileExists(kMidiCopyName) == 2) platform::DeleteGameFile(kMidiCopyName);
  StopMp3();
}

void ResetForRestart() {
  StopSoundCall();
  SendMci("close wsnd");
  SendMci("stop cdaudio");
  SendMci("close cdaudio");
  int* const cleared[] = {
      &g.hyo_hai,     &g.hyo_char,    &g.hyo_zen,     &g.hyo_moji,    &g.hyo_para,  &g.hyo_gamenBun,
      &g.hyo_BuAni_1, &g.hyo_BuAni_2, &g.hyo_BuAni_3, &g.hyo_BuAni_4, &g.fade_s,    &g.fade_para,
      &g.fadeOut_s,   &g.fadeIn_s,    &g.Gousei_s,    &g.oto_rupu,    &g.oto_Flg,   &g.cd_rupu,
      &g.cd_rupu_n,   &g.cd_Flg,      &g.ani_s,       &g.ZenAni_s,    &g.BuAni_1_s, &g.BuAni_2_s,
      &g.BuAni_3_s,   &g.BuAni_4_s,
  };
  for (int* flag : cleared) *flag = 0;
  g.hyo_hantou = 1;
  g.ANI_TIME = 40;
}

}  // namespace tsumugi
