// The parser of MCI command texts: the words of "open", "set", "play", "status", "stop" and
// "close" as the engine writes them. Our own code; no device is touched here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tsumugi::platform {

/// The command word.
enum class MciVerb { kNone, kOpen, kSet, kPlay, kStatus, kStop, kClose, kPause, kResume };

/// One parsed command. Texts keep their bytes (Shift-JIS); words are lower-cased.
struct MciCommand {
  MciVerb verb = MciVerb::kNone;
  /// open: the element (file name, quotes removed) or the device name ("cdaudio"); others: the
  /// alias or device the command is for (lower-cased), "all" for close all.
  std::string target;
  /// open: the device type (lower-cased, "" when none was given), and the alias ("" when none:
  /// the device is known by its element or device name).
  std::string type;
  std::string alias;
  /// set: the time format word ("samples", "milliseconds", "ms", "tmsf", "msf").
  std::string timeFormat;
  /// play: positions as written.
  bool hasFrom = false;
  bool hasTo = false;
  int64_t from = 0;
  int64_t to = 0;
  /// status: the item ("mode", "length", "position", "number of tracks").
  std::string item;
  /// The flags "notify" and "wait" (accepted, "wait" is ignored: plays never block).
  bool notify = false;
  bool wait = false;
};

/// Parses a command text. False, with the result code (an MciError) in error, for a text that
/// is not a command this parser knows or lacks a value.
bool ParseMciCommand(std::string_view text, MciCommand& command, uint32_t& error);

}  // namespace tsumugi::platform
