// Parsing the headless input script.
#include "app/script.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/back_buffer.h"
#include "platform/window.h"

namespace tsumugi {

namespace {

// Turns the text of an input script into a vector of ScriptCommand. LoadScript reads a whole file
// into memory and passes it to ParseScript, which cuts it into lines and hands those that are
// neither blank nor comments to ParseLine. ParseLine takes the first word as the command, and its
// helpers consume the arguments from the same shrinking view. It reports errors without a
// position; ParseScript puts the line number in front and stops at the first bad line.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Splits off the first blank-separated word.
std::string_view NextWord(std::string_view& rest) {
  rest = Trim(rest);
  size_t end = 0;
  while (end < rest.size() && !std::isspace(static_cast<unsigned char>(rest[end]))) ++end;
  std::string_view word = rest.substr(0, end);
  // Trimming the remainder lets callers use rest.empty() to detect surplus arguments, even when
  // the line had several blanks between words.
  rest = Trim(rest.substr(end));
  return word;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The whole text must be the number: "12px" fails because ptr stops before end, and an overflow
// fails through ec. value may already be overwritten when a range check returns false.
bool ParseInt(std::string_view text, int64_t low, int64_t high, int64_t& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end && value >= low && value <= high;
}

// An absolute name ignores baseFolder. Normalising is purely textual and needs no existing file:
// "../a.png" under "/run/x" becomes "/run/a.png".
std::string HostPath(std::string_view name, const std::string& baseFolder) {
  std::filesystem::path path{std::string(name)};
  if (path.is_relative()) path = std::filesystem::path(baseFolder) / path;
  return path.lexically_normal().string();
}

// Parses one non-empty, non-comment line; the error text says what is wrong with it.
bool ParseLine(std::string_view line, const std::string& baseFolder, ScriptCommand& cmd,
               std::string& error) {
  std::string_view rest = line;
  const std::string_view word = NextWord(rest);

  auto point = [&]() {
    std::string_view xs = NextWord(rest);
    std::string_view ys = NextWord(rest);
    int64_t x = 0;
    int64_t y = 0;
    if (!ParseInt(xs, 0, kPictureWidth - 1, x) || !ParseInt(ys, 0, kPictureHeight - 1, y) ||
        !rest.empty()) {
      // The limits are spelled out here, so this text has to change together with kPictureWidth
      // and kPictureHeight.
      error = std::string(word) + " needs X Y with X 0..639 and Y 0..479";
      return false;
    }
    cmd.x = static_cast<int>(x);
    cmd.y = static_cast<int>(y);
    return true;
  };
  // Takes all that remains rather than one word, so a file name may contain blanks.
  auto file = [&]() {
    if (rest.empty()) {
      error = std::string(word) + " needs a file name";
      return false;
    }
    cmd.path = HostPath(rest, baseFolder);
    return true;
  };

  // Command words must match in exact case, unlike key names: "Click" ends up as an unknown
  // command.
  if (word == "click") {
    cmd.op = ScriptOp::kClick;
    return point();
  }
  if (word == "rclick") {
    cmd.op = ScriptOp::kRClick;
    return point();
  }
  if (word == "move") {
    cmd.op = ScriptOp::kMove;
    return point();
  }
  if (word == "key") {
    cmd.op = ScriptOp::kKey;
    std::string_view name = NextWord(rest);
    cmd.key = KeyCodeFromName(name);
    // A missing name is caught here too, since KeyCodeFromName gives 0 for an empty one.
    if (cmd.key == 0 || !rest.empty()) {
      error =
          "key needs one of Enter Escape Space Ctrl Shift Up Down Left Right F1 Backspace "
          "Delete Home End, a letter or a digit";
      return false;
    }
    return true;
  }
  if (word == "wait") {
    cmd.op = ScriptOp::kWait;
    int64_t ms = 0;
    // The upper bound matters to ScriptDriver, which tests the signed 32-bit difference between
    // clock and deadline: a wait of 3000000000 would count as already over.
    if (!ParseInt(NextWord(rest), 0, INT32_MAX, ms) || !rest.empty()) {
      error = "wait needs a number of milliseconds";
      return false;
    }
    cmd.ms = static_cast<uint32_t>(ms);
    return true;
  }
  if (word == "shot") {
    cmd.op = ScriptOp::kShot;
    return file();
  }
  if (word == "dump-state") {
    cmd.op = ScriptOp::kDumpState;
    return file();
  }
  if (word == "dump-vars") {
    cmd.op = ScriptOp::kDumpVars;
    return file();
  }
  if (word == "quit") {
    cmd.op = ScriptOp::kQuit;
    if (!rest.empty()) {
      error = "quit takes nothing after it";
      return false;
    }
    return true;
  }
  if (word == "type") {
    cmd.op = ScriptOp::kType;
    if (rest.empty()) {
      error = "type needs a text";
      return false;
    }
    // Inner blanks survive, but those around the text were trimmed away.
    cmd.text = std::string(rest);
    return true;
  }
  error = "unknown command \"" + std::string(word) + "\"";
  return false;
}

}  // namespace

int KeyCodeFromName(std::string_view name) {
  struct Named {
    const char* name;
    int key;
  };
  static constexpr Named kNames[] = {
      {"Enter", platform::kVkReturn},   {"Escape", platform::kVkEscape},
      {"Space", platform::kVkSpace},    {"Ctrl", platform::kVkControl},
      {"Shift", platform::kVkShift},    {"Up", platform::kVkUp},
      {"Down", platform::kVkDown},      {"Left", platform::kVkLeft},
      {"Right", platform::kVkRight},    {"F1", platform::kVkF1},
      {"Backspace", platform::kVkBack}, {"Delete", platform::kVkDelete},
      {"Home", platform::kVkHome},      {"End", platform::kVkEnd},
  };
  for (const Named& n : kNames) {
    if (EqualsIgnoringCase(name, n.name)) return n.key;
  }
  // "a" and "A" both give 65 and "7" gives 55, while "10" has two characters and gives 0.
  if (name.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(name[0]);
    // Virtual-key codes of letters are the capitals, of digits the digits.
    if (std::isalpha(c)) return std::toupper(c);
    if (std::isdigit(c)) return c;
  }
  return 0;
}

bool ParseScript(std::string_view text, const std::string& baseFolder,
                 std::vector<ScriptCommand>& commands, std::string& error) {
  // After a failure the vector holds the commands before the bad line.
  commands.clear();
  int lineNumber = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before blank and comment lines are skipped, so the number matches the line in the
    // file.
    ++lineNumber;
    // Also removes the carriage return of a CRLF line end.
    line = Trim(line);
    // A "#" further along is ordinary text, as in "type #1".
    if (line.empty() || line.front() == '#') continue;
    ScriptCommand cmd;
    cmd.lineNumber = lineNumber;
    std::string what;
    if (!ParseLine(line, baseFolder, cmd, what)) {
      error = "line " + std::to_string(lineNumber) + ": " + what;
      return false;
    }
    commands.push_back(std::move(cmd));
  }
  return true;
}

bool LoadScript(const std::string& path, const std::string& baseFolder,
                std::vector<ScriptCommand>& commands, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // Here commands stays untouched and the message has no line number.
    error = "cannot read the script";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseScript(text.str(), baseFolder, commands, error);
}

}  // namespace tsumugi
