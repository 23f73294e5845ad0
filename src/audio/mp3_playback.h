// MP3 music: ＃ＭＰ３ (play, loop, stop), the loop step of the frame tick, and the two sound
// objects of the run, the stream player and the wave-out sink it writes into.
#pragma once

#include <memory>

#include "audio/mpeg/mp3_stream_player.h"
#include "audio/wave_out_sink.h"

namespace tsumugi {

/// The temporary plain copy of the music that is played, in the game folder.
inline constexpr const char* kMp3CopyName = "MP3_DECO";

/// g.Mp3Mode values.
inline constexpr int kMp3OwnDecoder = 0;
inline constexpr int kMp3Mci = 1;

/// Run-time state of MP3 playback (not saved with the game).
struct Mp3RunState {
  // The engine's own names, kept as they are. NOLINTBEGIN(readability-identifier-naming)
  bool Mp3PlayerActive = false;  ///< the stream player has a file open for the current music
  bool Mp3NoticeShown = false;   ///< the MP3 support notice has been shown once
  // NOLINTEND(readability-identifier-naming)
  /// The loop step could not open the copy and said so; it tries again only after the next
  /// ＃ＭＰ３ command or a snapshot restore.
  bool loopOpenFailed = false;
  std::unique_ptr<Mp3TrackInfo> track;  ///< the current Mp3TrackInfo
};

/// The run-time state.
Mp3RunState& Mp3Run();

/// The stream player of the run.
Mp3StreamPlayer& Mp3Player();

/// The wave-out sink of the run, the player's output.
WaveOutSink& Mp3Sink();

/// Start-up: attaches the sink to the player as its output and gives it a progress callback
/// that does nothing.
void ConnectMp3Player();

/// Command ＃ＭＰ３ / ＃MP3 / ＃ＭＰ3 without "のパス": "止め" stops the music, otherwise the file
/// named on the next line plays once, or in a loop with "ループ".
void Mp3Command();

/// MCI mode: "close MP3"; own-decoder mode with an active player: stop and close it and forget
/// the track.
void StopMp3();

/// Frame tick while g.MP3_rupu is 1: starts the copy again once the music has ended.
void PollMp3Loop();

/// Snapshot restore: the loop step, also after an open that failed before.
void RestartMp3Loop();

/// Snapshot restore of the MP3 loop: makes the copy again from the music's full file name and
/// starts it as the loop step does once the music has ended.
void RestoreMp3Music(const char* fullName);
/// Shows the one-wave-channel notice when g.WaveChannelNoticePending is set, and clears it.
/// Every form of ＃ＭＰ３ runs this first.
void ShowPendingWaveChannelNotice();

/// Stops and closes the player, forgets the run-time state and detaches the player from its
/// output and callback, as before start-up (for a fresh engine and for shutdown).
void ResetMp3Playback();

}  // namespace tsumugi
