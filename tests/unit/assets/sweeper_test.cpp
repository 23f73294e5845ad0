// The sweeper: waits for the game's process, then deletes exactly the movie temporaries.
#include "assets/sweeper.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_game_folder.h"

namespace tsumugi {
namespace {

class Sweeper : public test::TempGameFolder {};

// The id of a process that has already ended (and been reaped).
int EndedProcessId() {
  pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

TEST_F(Sweeper, DeletesMovieTemporaryFilesOnlyAfterAnEndedProcess) {
  for (const char* name : {"av_deco0", "av_deco1", "av_deco450", "av_deco899"}) Put(name, "m");
  for (const char* name : {"av_deco900", "av_deco", "av_deco-1", "av_deco01", "MP3_DECO"}) {
    Put(name, "keep");
  }
  std::filesystem::create_directories(Host("av_deco5"));

  EXPECT_EQ(SweepTemporaries(EndedProcessId()), 0);

  for (const char* name : {"av_deco0", "av_deco1", "av_deco450", "av_deco899"}) {
    EXPECT_FALSE(Exists(name)) << name;
  }
  for (const char* name : {"av_deco900", "av_deco", "av_deco-1", "av_deco01", "MP3_DECO"}) {
    EXPECT_TRUE(Exists(name)) << name;
  }
  EXPECT_TRUE(std::filesystem::is_directory(Host("av_deco5")));
}

TEST_F(Sweeper, WaitsForARunningProcessToEnd) {
  Put("av_deco3", "m");
  pid_t child = fork();
  if (child == 0) {
    usleep(200 * 1000);
    _exit(0);
  }
  EXPECT_EQ(SweepTemporaries(child), 0);
  // It had ended by the time the sweeper returned: reaping it does not block.
  EXPECT_EQ(waitpid(child, nullptr, WNOHANG), child);
  EXPECT_FALSE(Exists("av_deco3"));
}

TEST_F(Sweeper, IdsThatNameNoOtherProcessGiveNoWait) {
  Put("av_deco7", "m");
  EXPECT_EQ(SweepTemporaries(0), 0);
  EXPECT_FALSE(Exists("av_deco7"));
  Put("av_deco7", "m");
  EXPECT_EQ(SweepTemporaries(static_cast<int>(getpid())), 0);
  EXPECT_FALSE(Exists("av_deco7"));
}

}  // namespace
}  // namespace tsumugi
