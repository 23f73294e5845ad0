// The two full-screen notices of MP3 playback.
#pragma once

namespace tsumugi {

/// The notice that the machine has one wave channel only: MP3 music and wave sounds may not
/// sound together. Waits like an error page (a click or Enter goes on, Escape ends the game).
void ShowWaveChannelNotice();

/// The notice that the system's MPEG device cannot play MP3 music; waits like an error page.
void ShowMp3Notice();

}  // namespace tsumugi
