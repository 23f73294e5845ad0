// The script driver: one line per waiting tick, wait MS, quitting when the script is done or
// the tick limit is reached, and the error log's lines.
#include "app/script_driver.h"

#include <gtest/gtest.h>

#include "app/error_log.h"
#include "host/display.h"
#include "platform/null/null_window.h"
#include "platform/null/virtual_clock.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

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

TEST(ErrorLog, LinesAreUtf8AndTabSeparated) {
  EXPECT_EQ(ErrorLogLine(8, "start.st1", u8"シナリオ上のミスです。"_sj, u8"＃"_sj),
            reinterpret_cast<const char*>(u8"8\tstart.st1\tシナリオ上のミスです。\t＃"));
}

}  // namespace
}  // namespace tsumugi::test
