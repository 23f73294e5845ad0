// ＃ムービー and the movie's tick.
#include "movie/movie_commands.h"

#include <cstdio>
#include <memory>
#include <string>

#include "base/asset_files.h"
#include "base/back_buffer.h"
#include "base/error_report.h"
#include "base/parameters.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "movie/movie_player.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

// The movie that plays while move_F is 1.
std::unique_ptr<MoviePlayer> sPlayer;

}  // namespace

void MovieCommand() {
  if (FindText(ScenarioLine(g.CurrentLine), u8"のパス"_sj) >= 0) {
    std::snprintf(g.av_path, sizeof g.av_path, "%s", NextLine());
    return;
  }
  const char* name = NextLine();
  const std::string file = AssetName(g.av_path, name, g.av_kaku);
  if (FileExists(file.c_str()) != 2) {
    ErrorReport(u8"ムービーのファイル名が違います"_sj, name);
    return;
  }
  ReleaseMovie();
  auto player = std::make_unique<MoviePlayer>();
  // A failed open has shown its box; the game goes on with the next line.
  if (player->Open(file.c_str()) == 0) return;
  player->Start();
  sPlayer = std::move(player);
  g.move_F = 1;
}

void MovieTick() {
  if (!sPlayer) {
    // move_F came back set without a movie (a damaged state file): there is nothing to play.
    g.move_F = 0;
    return;
  }
  sPlayer->Step(BackBuffer(), platform::Rect{0, 0, kPictureWidth, kPictureHeight});
  if (sPlayer->IsPlaying() == 0) {
    sPlayer->Stop();
    sPlayer->Close();
    g.move_F = 0;
    sPlayer.reset();
  }
}

void ReleaseMovie() { sPlayer.reset(); }

}  // namespace tsumugi
