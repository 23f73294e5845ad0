// Parsing the headless input script and the command line.
#include "app/script.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/options.h"
#include "platform/window.h"

namespace tsumugi::test {
namespace {

// The fourteen lines hold twelve commands, because the comment and the empty line yield none. The
// CRLF ending and the leading blanks must not disturb the commands they surround.
TEST(ScriptParse, AcceptsEveryCommand) {
  const char* text =
      "# a comment\n"
      "\n"
      "click 0 0\r\n"
      "  rclick 639 479\n"
      "move 10 20\n"
      "key Enter\n"
      "key escape\n"
      "key a\n"
      "key 7\n"
      "wait 250\n"
      "shot out/page one.png\n"
      "dump-state /abs/state.txt\n"
      "dump-vars vars.txt\n"
      "quit\n";
  std::vector<ScriptCommand> cmds;
  std::string error;
  ASSERT_TRUE(ParseScript(text, "/base", cmds, error)) << error;
  ASSERT_EQ(cmds.size(), 12u);
  EXPECT_EQ(cmds[0].op, ScriptOp::kClick);
  EXPECT_EQ(cmds[0].lineNumber, 3);
  EXPECT_EQ(cmds[1].op, ScriptOp::kRClick);
  // 639 is the largest x a click may name; the refusal test below shows 640 failing.
  EXPECT_EQ(cmds[1].x, 639);
  EXPECT_EQ(cmds[1].y, 479);
  EXPECT_EQ(cmds[2].op, ScriptOp::kMove);
  EXPECT_EQ(cmds[3].key, platform::kVkReturn);
  EXPECT_EQ(cmds[4].key, platform::kVkEscape);
  // A letter key is stored as its upper-case code, whichever case the script uses.
  EXPECT_EQ(cmds[5].key, 'A');
  EXPECT_EQ(cmds[6].key, '7');
  EXPECT_EQ(cmds[7].ms, 250u);
  // A path runs to the end of its line, so the blank in "page one.png" belongs to it. Relative
  // paths are joined to the base folder passed to ParseScript, while the absolute one below stays
  // as written.
  EXPECT_EQ(cmds[8].path, "/base/out/page one.png");
  EXPECT_EQ(cmds[9].path, "/abs/state.txt");
  EXPECT_EQ(cmds[10].op, ScriptOp::kDumpVars);
  EXPECT_EQ(cmds[10].path, "/base/vars.txt");
  EXPECT_EQ(cmds[11].op, ScriptOp::kQuit);
}

TEST(ScriptParse, TypeTakesTheRestOfTheLineAndTheEditingKeysHaveNames) {
  const std::string text = reinterpret_cast<const char*>(u8"type 山田 abc\nkey Backspace\n");
  std::vector<ScriptCommand> cmds;
  std::string error;
  ASSERT_TRUE(ParseScript(text, "/base", cmds, error)) << error;
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0].op, ScriptOp::kType);
  // The text stays UTF-8 and keeps its inner blank; nothing is converted at parse time.
  EXPECT_EQ(cmds[0].text, reinterpret_cast<const char*>(u8"山田 abc"));
  EXPECT_EQ(cmds[1].key, platform::kVkBack);
  EXPECT_EQ(KeyCodeFromName("delete"), platform::kVkDelete);
  EXPECT_EQ(KeyCodeFromName("Home"), platform::kVkHome);
  EXPECT_EQ(KeyCodeFromName("End"), platform::kVkEnd);
}

// Each bad line is placed third, after a comment and a valid command, so the expected prefix also
// proves that the number counts lines of the script and not commands.
TEST(ScriptParse, RefusesMalformedLinesWithTheirNumber) {
  // The cases cover a coordinate one past the edge, missing and surplus arguments, unknown key
  // names, a negative and a fractional wait, and a misspelt command.
  const char* bad[] = {
      "click 640 0", "click 1", "click a b", "move 1 2 3", "key",  "key PageUp",
      "key ab",      "wait",    "wait -1",   "wait 1.5",   "shot", "dump-state",
      "quit now",    "type",    "dump-vars", "klick 1 1",
  };
  for (const char* line : bad) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    const std::string text = std::string("# first\nkey Enter\n") + line + "\n";
    EXPECT_FALSE(ParseScript(text, "/base", cmds, error)) << line;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << line << " -> " << error;
  }
}

TEST(Options, ParsesTheDriverOptions) {
  const char* argv[] = {
      "tsumugi",  "--headless", "--tick-ms", "16",       "--max-ticks",   "99",  "--answer", "no",
      "--window", "--scale",    "2",         "--script", "/s/script.txt", "/tmp"};
  Options options;
  std::string error;
  // The count must equal the number of entries in argv, so adding an option above means raising
  // 14. The last argument has to be an existing folder, since ParseOptions refuses others.
  ASSERT_TRUE(ParseOptions(14, argv, options, error)) << error;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.tickMs, 16u);
  EXPECT_EQ(options.maxTicks, 99);
  EXPECT_FALSE(options.answerYes);
  EXPECT_EQ(options.windowModeOverride, 1);
  EXPECT_EQ(options.scale, 2);
  EXPECT_EQ(options.scriptPath, "/s/script.txt");
  EXPECT_EQ(options.gameFolder, "/tmp");
}

TEST(Options, RefusesBadCommandLines) {
  // A folder name longer than the system takes: the folder may exist, the name is the fault.
  std::string tooLong = "/tmp";
  while (tooLong.size() <= PATH_MAX) tooLong += "/folder";
  // The table borrows the characters of tooLong through c_str(), so that string must stay
  // unchanged until the loop is over. With a PATH_MAX of 4096 it grows from 4 characters in steps
  // of 7 to 4099.
  const struct {
    std::vector<const char*> args;
    const char* message;  // part of the error
  } bad[] = {
      {{"tsumugi", "--tick-ms"}, "--tick-ms"},
      {{"tsumugi", "--tick-ms", "0"}, "--tick-ms"},
      {{"tsumugi", "--max-ticks", "x"}, "--max-ticks"},
      {{"tsumugi", "--answer", "maybe"}, "--answer needs yes or no"},
      {{"tsumugi", "--window", "--fullscreen"}, "exclude each other"},
      {{"tsumugi", "--bogus"}, "unknown option --bogus"},
      {{"tsumugi", "/tmp", "/tmp"}, "only one GAME_DIR"},
      {{"tsumugi", "/no/such/folder/anywhere"}, "\" is not a folder"},
      {{"tsumugi", tooLong.c_str()}, "\" cannot be used: File name too long"},
  };
  for (const auto& c : bad) {
    Options options;
    std::string error;
    EXPECT_FALSE(ParseOptions(static_cast<int>(c.args.size()), c.args.data(), options, error))
        << c.args.back();
    EXPECT_NE(error.find(c.message), std::string::npos) << c.message << " -> " << error;
  }
}

TEST(Options, SweeperSwitchIgnoresLetterCase) {
  const char* argv[] = {"tsumugi", "/SWEEP", "1234"};
  Options options;
  std::string error;
  ASSERT_TRUE(ParseOptions(3, argv, options, error));
  EXPECT_TRUE(options.sweeper);
  // The command line is rebuilt from the arguments after the program name, joined by a blank and
  // with their letter case kept.
  EXPECT_EQ(options.commandLine, "/SWEEP 1234");
}

}  // namespace
}  // namespace tsumugi::test
