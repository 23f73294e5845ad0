// The player's command line.
#include "app/options.h"

#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "host/startup.h"

namespace tsumugi {

namespace {

// Turns the argument list into an Options record, or into an error text and false at the first
// fault. ParseOptions first joins the arguments and asks whether they are the sweeper's form;
// otherwise it walks them once, with ParseNumber holding numbers to a range and Absolute fixing
// paths. Checks that need the whole line, such as excluding options and the game folder, come
// after the walk. RunPlayer prints the error followed by UsageText.
bool ParseNumber(std::string_view text, int64_t low, int64_t high, int64_t& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value >= low && value <= high;
}

std::string Absolute(const std::string& path) {
  std::error_code error;
  // Resolved against the folder that is current during parsing, since start-up changes it later
  // and a relative path would then lead elsewhere. The tidying works on the text alone: from
  // /home/u, "../g/./a.txt" becomes "/home/g/a.txt". If the system reports an error, the path
  // stays as typed.
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

}  // namespace

const char* UsageText() {
  // A fixed text: the defaults and ranges it names follow neither Options nor the checks in
  // ParseOptions, so a change there has to be made here too.
  return "usage: tsumugi [options] [GAME_DIR]\n"
         "       tsumugi /sweep PID\n"
         "  --window            play in a window\n"
         "  --fullscreen        play full screen\n"
         "  --scale N           window scale (default: the largest that fits)\n"
         "  --headless          no window, virtual clock, message boxes on stderr\n"
         "  --script FILE       input script for the run\n"
         "  --tick-ms N         virtual milliseconds per frame tick (headless, default 1)\n"
         "  --max-ticks N       end after N frame ticks with exit code 3\n"
         "  --error-log FILE    write every error page shown to FILE\n"
         "  --frame-log FILE    write a line for each composed frame to FILE: real ms, tick,\n"
         "                      the animation step's values\n"
         "  --answer yes|no     answer of headless yes/no message boxes (default yes)\n"
         "  --soundfont FILE    General MIDI sound font for MIDI music\n"
         "  --audio-capture FILE.wav  write the sound (44100 Hz 16-bit stereo) to FILE.wav;\n"
         "                      the sound is rendered without a device, on the clock\n"
         "  --audio-log FILE    write every multimedia request (ms, text, result, reply)\n"
         "  --text-log FILE     write every dialogue and full-screen text line drawn (ms,\n"
         "                      kind, text)\n"
         "  --notice-log FILE   write the texts of every notice box shown (TAB-separated)\n"
         "  --wave-out-devices N  wave-out devices the game is told of (default 2)\n"
         "  --help              print this text\n"
         "  --version           print the version\n";
}

bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error) {
  options = Options{};
  for (int i = 1; i < argc; ++i) {
    // The program's own name is left out and a single blank separates the arguments: "--window"
    // and "game" give "--window game".
    if (i > 1) options.commandLine += ' ';
    options.commandLine += argv[i];
  }
  int pid = 0;
  // Must come before the option walk, which would take "/sweep" for GAME_DIR, as it has no leading
  // dash, and then refuse the PID as a second one. The pid itself is not used here.
  if (IsSweeperCommandLine(options.commandLine, pid)) {
    options.sweeper = true;
    return true;
  }

  // windowModeOverride keeps only the last choice, so these two flags remember that both were
  // given, in whatever order.
  bool sawWindow = false;
  bool sawFullscreen = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Options that take a value read it from the next argument.
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      // Moves the loop's own index, so the value is not read again as an option. Whatever comes
      // next is taken, even with a leading dash: "--script --headless" names a script file called
      // "--headless".
      out = argv[++i];
      return true;
    };
    std::string_view text;
    int64_t number = 0;
    if (arg == "--help" || arg == "-h") {
      // The walk goes on after this, so "--help" followed by an unknown option still ends in the
      // error, not in the help text.
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--window") {
      sawWindow = true;
      options.windowModeOverride = 1;
    } else if (arg == "--fullscreen") {
      sawFullscreen = true;
      options.windowModeOverride = 0;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--scale") {
      if (!value(text)) return false;
      // The whole text must be the number: "4x" stops before its end, and "", "+4" and "17" fail
      // too. The range also keeps the narrowing to int below lossless.
      if (!ParseNumber(text, 1, 16, number)) {
        error = "--scale needs a whole number from 1 to 16, not \"" + std::string(text) + "\"";
        return false;
      }
      options.scale = static_cast<int>(number);
    } else if (arg == "--tick-ms") {
      if (!value(text)) return false;
      if (!ParseNumber(text, 1, 1000000, number)) {
        error =
            "--tick-ms needs a whole number from 1 to 1000000, not \"" + std::string(text) + "\"";
        return false;
      }
      options.tickMs = static_cast<uint32_t>(number);
    } else if (arg == "--max-ticks") {
      if (!value(text)) return false;
      // Zero is refused because RunPlayer takes only a maxTicks above 0 as a limit. A number too
      // large for 64 bits already fails in the conversion.
      if (!ParseNumber(text, 1, INT64_MAX, number)) {
        error = "--max-ticks needs a positive whole number, not \"" + std::string(text) + "\"";
        return false;
      }
      options.maxTicks = number;
    } else if (arg == "--script") {
      if (!value(text)) return false;
      options.scriptPath = Absolute(std::string(text));
    } else if (arg == "--error-log") {
      if (!value(text)) return false;
      options.errorLogPath = Absolute(std::string(text));
    } else if (arg == "--frame-log") {
      if (!value(text)) return false;
      options.frameLogPath = Absolute(std::string(text));
    } else if (arg == "--soundfont") {
      if (!value(text)) return false;
      options.soundFont = Absolute(std::string(text));
    } else if (arg == "--audio-capture") {
      if (!value(text)) return false;
      options.audioCapture = Absolute(std::string(text));
    } else if (arg == "--text-log") {
      if (!value(text)) return false;
      options.textLogPath = Absolute(std::string(text));
    } else if (arg == "--notice-log") {
      if (!value(text)) return false;
      options.noticeLogPath = Absolute(std::string(text));
    } else if (arg == "--audio-log") {
      if (!value(text)) return false;
      options.audioLog = Absolute(std::string(text));
    } else if (arg == "--wave-out-devices") {
      if (!value(text)) return false;
      // Zero is allowed here, unlike in the other numeric options.
      if (!ParseNumber(text, 0, 64, number)) {
        error = "--wave-out-devices needs a whole number from 0 to 64, not \"" + std::string(text) +
                "\"";
        return false;
      }
      options.waveOutDevices = static_cast<int>(number);
    } else if (arg == "--answer") {
      if (!value(text)) return false;
      if (text != "yes" && text != "no") {
        error = "--answer needs yes or no, not \"" + std::string(text) + "\"";
        return false;
      }
      options.answerYes = text == "yes";
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" is too short for this branch and is treated as a folder name.
      error = "unknown option " + std::string(arg);
      return false;
    } else if (!options.gameFolder.empty()) {
      error = "only one GAME_DIR may be given (\"" + options.gameFolder + "\" and \"" +
              std::string(arg) + "\")";
      return false;
    } else {
      options.gameFolder = Absolute(std::string(arg));
    }
  }
  if (sawWindow && sawFullscreen) {
    error = "--window and --fullscreen exclude each other";
    return false;
  }
  if (!options.gameFolder.empty()) {
    std::error_code fsError;
    // The overload with an error code reports a failure through fsError instead of throwing.
    const std::filesystem::file_status status =
        std::filesystem::status(options.gameFolder, fsError);
    // A missing folder may set fsError as well; it is let through here so that the next check
    // reports it.
    if (fsError && status.type() != std::filesystem::file_type::not_found) {
      // A name too long for the system, a folder on the way that may not be searched: the
      // cause is told, since the folder may well exist.
      error = "GAME_DIR \"" + options.gameFolder + "\" cannot be used: " + fsError.message();
      return false;
    }
    // Catches both a path that does not exist and one that names something other than a folder.
    if (!std::filesystem::is_directory(status)) {
      error = "GAME_DIR \"" + options.gameFolder + "\" is not a folder";
      return false;
    }
  }
  return true;
}

}  // namespace tsumugi
