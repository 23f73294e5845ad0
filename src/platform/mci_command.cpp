// The MCI command parser. Words are separated by blanks (spaces and tabs); a quoted element
// keeps its blanks; an unquoted element of "open" runs up to " type ", so names with blanks
// open as they are written.
#include "platform/mci_command.h"

#include <charconv>

#include "platform/mci.h"

namespace tsumugi::platform {

namespace {

// Turns one command text into an MciCommand or a result code, in a single pass from left to right.
// ParseMciCommand reads the verb and hands the same Words cursor to ParseOpen, ParseSet or
// ParsePlay, or finishes the simpler verbs itself, so a helper starts where the last read stopped.
// Keywords compare without regard to ASCII case. A helper that returns false has put the reason in
// error, and command may then be partly filled.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

bool EqualsWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Reads the words of a text one by one.
class Words {
 public:
  explicit Words(std::string_view text) : mText(text) {}

  void SkipBlanks() {
    while (mPos < mText.size() && IsBlank(mText[mPos])) ++mPos;
  }
  // Moves past blanks before it tests, so trailing blanks count as the end and the option loops do
  // not see an empty last word.
  bool AtEnd() {
    SkipBlanks();
    return mPos >= mText.size();
  }
  // Gives an empty view at the end of the text; the parsers take that as a missing word or value.
  std::string_view Next() {
    SkipBlanks();
    const size_t start = mPos;
    while (mPos < mText.size() && !IsBlank(mText[mPos])) ++mPos;
    return mText.substr(start, mPos - start);
  }
  std::string_view Rest() {
    SkipBlanks();
    std::string_view rest = mText.substr(mPos);
    while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
    return rest;
  }
  size_t Position() const { return mPos; }
  // pos must not exceed the text's length, since Next cuts with substr, which throws beyond it.
  void MoveTo(size_t pos) { mPos = pos; }
  std::string_view Text() const { return mText; }

 private:
  // A view, as are the words cut from it: the caller's text must outlive them, so what goes into
  // MciCommand is copied to strings.
  std::string_view mText;
  size_t mPos = 0;
};

// The position of " type " (any case) at or after from, or npos.
size_t FindTypeWord(std::string_view text, size_t from) {
  static constexpr std::string_view kWord = " type ";
  // The bound keeps text[i + 5], the blank after the word, inside the text. A "type" that ends the
  // text is therefore not found here.
  for (size_t i = from; i + kWord.size() <= text.size(); ++i) {
    if (IsBlank(text[i]) && EqualsWord(text.substr(i + 1, 4), "type") && IsBlank(text[i + 5])) {
      return i;
    }
  }
  return std::string_view::npos;
}

// Accepts a whole decimal word only: "12x" and a lone "+" give kMciErrMissingParameter, a number
// too large for 64 bits gives kMciErrOutOfRange. Negative numbers pass; no check against a
// medium's length is made here.
bool ParseNumber(std::string_view word, int64_t& value, uint32_t& error) {
  if (word.empty()) {
    error = kMciErrMissingParameter;
    return false;
  }
  const char* begin = word.data();
  const char* end = begin + word.size();
  // from_chars takes a minus sign but not a plus sign, so the plus is stepped over first.
  if (*begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec == std::errc::result_out_of_range) {
    error = kMciErrOutOfRange;
    return false;
  }
  if (ec != std::errc() || ptr != end) {
    error = kMciErrMissingParameter;
    return false;
  }
  return true;
}

// The flags any command may end with; false for another word.
bool TakeFlag(std::string_view word, MciCommand& command) {
  if (EqualsWord(word, "notify")) {
    command.notify = true;
    return true;
  }
  if (EqualsWord(word, "wait")) {
    command.wait = true;
    return true;
  }
  return false;
}

bool ParseOpen(Words& words, MciCommand& command, uint32_t& error) {
  // Position must stand on the element's first character, because the quote test and the cuts
  // below start from it.
  words.SkipBlanks();
  std::string_view text = words.Text();
  size_t pos = words.Position();
  if (pos >= text.size()) {
    error = kMciErrMissingParameter;
    return false;
  }
  if (text[pos] == '"') {
    // The byte of a quote is never the second byte of a Shift-JIS character, so a plain byte
    // search finds the real closing quote.
    const size_t close = text.find('"', pos + 1);
    if (close == std::string_view::npos) {
      error = kMciErrMissingParameter;
      return false;
    }
    command.target = std::string(text.substr(pos + 1, close - pos - 1));
    words.MoveTo(close + 1);
  } else {
    // In "open a b.mid type sequencer" the element starts at 5 and the blank before "type" is at
    // 12, so the target is the 7 bytes "a b.mid". The cursor moves to that blank, and the option
    // loop then reads "type" as an ordinary word.
    const size_t type = FindTypeWord(text, pos);
    if (type != std::string_view::npos) {
      command.target = std::string(text.substr(pos, type - pos));
      words.MoveTo(type);
    } else {
      // Without a "type" word the element is one word, as in "open cdaudio"; a name with blanks
      // then needs quotes.
      command.target = std::string(words.Next());
    }
  }
  if (command.target.empty()) {
    error = kMciErrMissingParameter;
    return false;
  }
  // Options may come in any order, and a repeated one replaces the earlier value. "shareable" is
  // accepted but leaves no trace in command.
  while (!words.AtEnd()) {
    const std::string_view word = words.Next();
    if (EqualsWord(word, "type") || EqualsWord(word, "alias")) {
      const std::string_view value = words.Next();
      if (value.empty()) {
        error = kMciErrMissingParameter;
        return false;
      }
      (EqualsWord(word, "type") ? command.type : command.alias) = LowerAscii(value);
    } else if (!EqualsWord(word, "shareable") && !TakeFlag(word, command)) {
      error = kMciErrUnrecognizedCommand;
      return false;
    }
  }
  return true;
}

bool ParseSet(Words& words, MciCommand& command, uint32_t& error) {
  const std::string_view a = words.Next();
  const std::string_view b = words.Next();
  if (!EqualsWord(a, "time") || !EqualsWord(b, "format")) {
    // Only a text with nothing after the alias counts as missing a value: "set x time" has a first
    // word, so it gives kMciErrUnrecognizedCommand.
    error = a.empty() ? kMciErrMissingParameter : kMciErrUnrecognizedCommand;
    return false;
  }
  const std::string format = LowerAscii(words.Next());
  if (format != "samples" && format != "milliseconds" && format != "ms" && format != "tmsf" &&
      format != "msf") {
    error = format.empty() ? kMciErrMissingParameter : kMciErrUnrecognizedCommand;
    return false;
  }
  // The word is stored as written apart from case: "ms" is not turned into "milliseconds", so a
  // reader of timeFormat has to know both.
  command.timeFormat = format;
  while (!words.AtEnd()) {
    if (!TakeFlag(words.Next(), command)) {
      error = kMciErrUnrecognizedCommand;
      return false;
    }
  }
  return true;
}

bool ParsePlay(Words& words, MciCommand& command, uint32_t& error) {
  while (!words.AtEnd()) {
    const std::string_view word = words.Next();
    if (EqualsWord(word, "from") || EqualsWord(word, "to")) {
      const bool from = EqualsWord(word, "from");
      int64_t value = 0;
      // The flag is set only after the number has parsed, so hasFrom or hasTo does not stand for a
      // value that failed. The order of from and to is not compared.
      if (!ParseNumber(words.Next(), value, error)) return false;
      (from ? command.hasFrom : command.hasTo) = true;
      (from ? command.from : command.to) = value;
    } else if (!TakeFlag(word, command)) {
      error = kMciErrUnrecognizedCommand;
      return false;
    }
  }
  return true;
}

}  // namespace

bool ParseMciCommand(std::string_view text, MciCommand& command, uint32_t& error) {
  // Clears what an earlier call left, so a reused command carries no old positions or flags; the
  // verb search below also relies on starting from kNone.
  command = MciCommand{};
  error = kMciOk;
  Words words(text);
  const std::string verb = LowerAscii(words.Next());
  static constexpr struct {
    std::string_view word;
    MciVerb verb;
  } kVerbs[] = {
      {"open", MciVerb::kOpen},     {"set", MciVerb::kSet},       {"play", MciVerb::kPlay},
      {"status", MciVerb::kStatus}, {"stop", MciVerb::kStop},     {"close", MciVerb::kClose},
      {"pause", MciVerb::kPause},   {"resume", MciVerb::kResume},
  };
  for (const auto& entry : kVerbs) {
    if (verb == entry.word) command.verb = entry.verb;
  }
  // An empty or blank text ends here too, as its verb is the empty word.
  if (command.verb == MciVerb::kNone) {
    error = kMciErrUnrecognizedCommand;
    return false;
  }
  if (command.verb == MciVerb::kOpen) return ParseOpen(words, command, error);

  // Lower-cased like the alias in ParseOpen, so the two can be matched byte for byte.
  command.target = LowerAscii(words.Next());
  if (command.target.empty()) {
    error = kMciErrMissingParameter;
    return false;
  }
  switch (command.verb) {
    case MciVerb::kSet:
      return ParseSet(words, command, error);
    case MciVerb::kPlay:
      return ParsePlay(words, command, error);
    case MciVerb::kStatus: {
      std::string item;
      // Joins the item's words with single blanks and takes flags out wherever they stand: "Number
      // of tracks notify" becomes "number of tracks" with notify set.
      while (!words.AtEnd()) {
        const std::string_view word = words.Next();
        if (TakeFlag(word, command)) continue;
        if (!item.empty()) item += ' ';
        item += LowerAscii(word);
      }
      if (item.empty()) {
        error = kMciErrMissingParameter;
        return false;
      }
      command.item = item;
      return true;
    }
    // stop, close, pause and resume take nothing after the target but flags.
    default:
      while (!words.AtEnd()) {
        if (!TakeFlag(words.Next(), command)) {
          error = kMciErrUnrecognizedCommand;
          return false;
        }
      }
      return true;
  }
}

}  // namespace tsumugi::platform
