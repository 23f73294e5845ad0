// The script driver: one line per waiting tick, wait MS, quitting when the script is done or
// the tick limit is reached, a shot or dump that cannot be written, and the error log's lines.
#include "app/script_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/error_log.h"
#include "base/back_buffer.h"
#include "platform/null/null_window.h"
#include "platform/null/virtual_clock.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"
#include "support/temp_folder.h"

namespace tsumugi::test {
namespace {

using platform::MessageType;

class ScriptDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    platform::Plat().window = &mWindow;
    platform::Plat().clock = &mClock;
    mWindow.Create("", {});
  }
  void TearDown() override { platform::Plat() = platform::Platform{}; }

  std::vector<ScriptCommand> Parse(const char* text) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    EXPECT_TRUE(ParseScript(text, "/tmp", cmds, error)) << error;
    return cmds;
  }
  std::vector<MessageType> Drain() {
    std::vector<MessageType> types;
    platform::WindowMessage msg;
    while (mWindow.PollMessage(msg)) types.push_back(msg.type);
    return types;
  }
  void Tick(ScriptDriver& driver, bool waited) {
    driver.AfterTick(TickResult{waited});
    mClock.OnFrameTick();
  }

  platform::NullWindow mWindow;
  platform::VirtualClock mClock{1};
};

TEST_F(ScriptDriverTest, TakesOneLineAtEachTickThatWaits) {
  ScriptDriver driver(Parse("click 5 6\nkey Space\n"), true, 0);
  Tick(driver, false);
  EXPECT_TRUE(Drain().empty());
  Tick(driver, true);
  EXPECT_EQ(Drain(),
            (std::vector<MessageType>{MessageType::kMouseMove, MessageType::kLButtonDown}));
  Tick(driver, true);
  EXPECT_EQ(Drain(), (std::vector<MessageType>{MessageType::kKeyDown}));
  // The script is done: the next wait runs the quit path (the window goes, destroy follows).
  Tick(driver, false);
  EXPECT_FALSE(mWindow.Destroyed());
  Tick(driver, true);
  EXPECT_TRUE(mWindow.Destroyed());
  EXPECT_EQ(Drain(), (std::vector<MessageType>{MessageType::kDestroy}));
  EXPECT_EQ(driver.ExitCodeOverride(), -1);
}

// type TEXT while the typing game runs: one key-down per character, as an unshifted JIS key
// sends it; a character no key sends is skipped.
TEST_F(ScriptDriverTest, TypeSendsTheJisKeysOfItsText) {
  // The script is UTF-8: "¥" and "あ" written as their bytes.
  ScriptDriver driver(Parse("type nI-9@;:]^\\\xC2\xA5\xE3\x81\x82/\n"), true, 0);
  g.tipinngu_F = 1;
  Tick(driver, true);
  std::vector<int> keys;
  platform::WindowMessage msg;
  while (mWindow.PollMessage(msg)) {
    EXPECT_EQ(msg.type, MessageType::kKeyDown);
    keys.push_back(msg.key);
  }
  EXPECT_EQ(keys, (std::vector<int>{'N', 'I', 0xBD, '9', 0xC0, 0xBB, 0xBA, 0xDD, 0xDE, 0xE2, 0xDC,
                                    0xBF}));
}

TEST_F(ScriptDriverTest, WaitLetsItsTimePassBeforeTheNextLine) {
  ScriptDriver driver(Parse("wait 5\nkey Enter\n"), true, 0);
  Tick(driver, true);  // takes the wait at clock T
  for (int i = 0; i < 4; ++i) {
    Tick(driver, true);
    EXPECT_TRUE(Drain().empty()) << i;
  }
  Tick(driver, true);  // T + 5
  EXPECT_EQ(Drain(), (std::vector<MessageType>{MessageType::kKeyDown}));
}

TEST_F(ScriptDriverTest, WindowRunWithoutScriptOnlyWatchesTheTickLimit) {
  ScriptDriver driver({}, false, 3);
  Tick(driver, true);
  Tick(driver, true);
  EXPECT_FALSE(mWindow.Destroyed());
  Tick(driver, false);
  EXPECT_TRUE(mWindow.Destroyed());
  EXPECT_EQ(driver.ExitCodeOverride(), 3);
}

// A shot or dump into a folder that does not exist ends the run at that line with exit code 2
// and names the line; into a writable folder the script goes on.
TEST_F(ScriptDriverTest, OutputThatCannotBeWrittenEndsTheRunWithExitCode2) {
  TempFolder out("driver");
  ASSERT_TRUE(out.Ok());
  mWindow.Present(platform::Surface(kPictureWidth, kPictureHeight));
  for (const char* command : {"shot", "dump-state", "dump-vars"}) {
    for (const bool writable : {true, false}) {
      const std::string path = out.Path() + (writable ? "/" : "/missing/") + command;
      ScriptDriver driver(
          Parse(("key Enter\n" + std::string(command) + " " + path + "\nkey Space\n").c_str()),
          true, 0);
      Tick(driver, true);
      Drain();
      testing::internal::CaptureStderr();
      Tick(driver, true);
      const std::string stderrText = testing::internal::GetCapturedStderr();
      SCOPED_TRACE(path);
      EXPECT_EQ(std::filesystem::exists(path), writable);
      EXPECT_EQ(mWindow.Destroyed(), !writable);
      EXPECT_EQ(driver.ExitCodeOverride(), writable ? -1 : 2);
      EXPECT_EQ(stderrText.find("script line 2: ") != std::string::npos, !writable) << stderrText;
      Drain();
      // The line after a failed one is never taken.
      Tick(driver, true);
      EXPECT_EQ(Drain().empty(), !writable);
      mWindow.Create("", {});
    }
  }
}

TEST(ErrorLog, LinesAreUtf8AndTabSeparated) {
  EXPECT_EQ(ErrorLogLine(8, "start.st1", u8"シナリオ上のミスです。"_sj, u8"＃"_sj),
            reinterpret_cast<const char*>(u8"8\tstart.st1\tシナリオ上のミスです。\t＃"));
}

}  // namespace
}  // namespace tsumugi::test
