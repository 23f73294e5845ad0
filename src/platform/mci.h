// The multimedia control interface as the engine uses it: string commands for the wave file
// ("waveaudio"), MIDI ("sequencer"), CD audio ("cdaudio") and MPEG audio ("MPEGVideo") devices,
// a result code out, and a reply text for status queries. Real: the mixer of platform/sdl with
// the decoders of platform/ffmpeg, platform/fluidsynth and platform/mpg123; without a device the
// same services run on the null output (platform/null).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tsumugi::platform {

/// Result codes of Mci::SendString. 0 is success; the engine tells 262 and 282 apart (CD audio),
/// and shows the text of any code through Mci::ErrorText.
enum MciError : uint32_t {
  kMciOk = 0,
  kMciErrUnrecognizedCommand = 261,  ///< not a command this service knows
  kMciErrDeviceNotReady = 262,       ///< no medium: no CD track file in the game folder
  kMciErrNotOpen = 263,              ///< no device is open under that alias
  kMciErrNoDriver = 266,             ///< the device cannot sound here (no sound font, no library)
  kMciErrMissingParameter = 273,     ///< a command without its value ("from" without a number)
  kMciErrFileNotFound = 275,         ///< the element file of an open does not exist
  kMciErrOutOfRange = 282,           ///< a position or track outside the medium
  kMciErrAliasInUse = 289,           ///< open under an alias that is already open
  kMciErrBadFormat = 296,            ///< the file exists but cannot be decoded
};

/// The answers of "status ALIAS mode".
inline constexpr std::string_view kMciModePlaying = "playing";
inline constexpr std::string_view kMciModeStopped = "stopped";
inline constexpr std::string_view kMciModePaused = "paused";
inline constexpr std::string_view kMciModeNotReady = "not ready";

/// The MCI request service. Commands are Shift-JIS texts as the engine builds them, words in
/// any case:
///   open NAME type waveaudio|sequencer|MPEGVideo alias ALIAS   (NAME quoted, or unquoted up to
///                                                               " type ")
///   open cdaudio
///   set ALIAS time format samples|milliseconds|tmsf
///   play ALIAS [from N] [to N]   (returns at once; the sound goes on)
///   status ALIAS mode|length|position
///   stop ALIAS
///   close ALIAS|all
/// Relative names resolve in the game folder; a name that begins with the game folder's path is
/// taken inside it. CD audio is the folder "cd" of the game folder: files track1.* .. track99.*
/// (any case, leading zeros, ".cdda" before the extension allowed); positions are TMSF with the
/// track in the lowest byte. For the main thread.
class Mci {
 public:
  virtual ~Mci() = default;
  /// Carries out one command. Returns kMciOk or an MciError. reply receives the answer of a
  /// status query ("playing", "stopped", a number) and is emptied for every other command and
  /// whenever the command fails.
  virtual uint32_t SendString(std::string_view commandSjis, std::string& reply) = 0;
  /// The text (Shift-JIS) that describes a result code, for error reports.
  virtual std::string ErrorText(uint32_t code) = 0;
};

}  // namespace tsumugi::platform
