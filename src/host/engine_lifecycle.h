// The one place that knows every piece of engine state and the order in which it is reset,
// released at shutdown and rebuilt after a snapshot restore.
#pragma once

namespace tsumugi {

/// Puts every piece of engine state back as a fresh process has it: the state object g, MP3
/// playback (the player stopped, closed and detached, its run-time state), the line table, the
/// scenario stack, the variables, the random generator, the display's own settings, the pixel
/// format, the mask colour, the new pictures of a transition, the hooks (error-page observer,
/// save and probe hooks, the text-line observer; the subsystems connected again), the text
/// being revealed, the folder listings and the fonts of the text kinds. For tests, fuzz targets
/// and a restart of the whole engine.
void ResetAll();

/// Connects the subsystems that meet through hooks below the roof: the frame-time measurement
/// of the waits, the dialogue window and the notice box draw their frames through the
/// composition, and the dialogue frame pictures load through the picture files. Start-up and
/// ResetAll call it.
void ConnectSubsystems();

/// Releases what the engine holds, in shutdown order: the MP3 player and its wave-out sink,
/// the new pictures of a transition, the map-character surfaces, the layer surfaces in reverse
/// order of creation, the back buffer, the fonts of the text kinds, the fonts added from the
/// font folder. Safe to call twice.
void ReleaseAll();

/// After a snapshot restore has put g back: rebuilds what the subsystems derive from it, in
/// order: the text being revealed (from iti_moji_moto).
void RebuildAfterRestore();

}  // namespace tsumugi
