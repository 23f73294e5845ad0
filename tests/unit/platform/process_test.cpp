// Processes: the detached sweeper start with its arguments and no inherited descriptors, and
// waiting for a process to end.
#include "platform/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <sstream>

#include "support/temp_folder.h"

namespace tsumugi::platform {
namespace {

using test::TempFolder;

TEST(Process, OwnPathAndId) {
  EXPECT_NE(ExecutablePath().find("unit_platform"), std::string::npos);
  EXPECT_EQ(CurrentProcessId(), static_cast<int>(getpid()));
}

TEST(Process, SweeperStartsDetachedWithItsArguments) {
  TempFolder folder;
  // A stand-in program that records its arguments and its open descriptors.
  folder.Put("fake.sh",
             "#!/bin/sh\n"
             "ls -1 /proc/$$/fd > \"" +
                 folder.At("fds.tmp") +
                 "\"\n"
                 "echo \"$1 $2\" > \"" +
                 folder.At("args.tmp") +
                 "\"\n"
                 "mv \"" +
                 folder.At("args.tmp") + "\" \"" + folder.At("args") + "\"\n");
  ASSERT_EQ(chmod(folder.At("fake.sh").c_str(), 0755), 0);
  const int leaked = open("/dev/null", O_RDONLY);  // without close-on-exec
  ASSERT_GE(leaked, 0);
  ASSERT_TRUE(StartSweeperProcess(folder.At("fake.sh"), 4321));
  close(leaked);
  for (int i = 0; i < 200 && folder.Get("args").empty(); ++i) {
    usleep(10 * 1000);
  }
  EXPECT_EQ(folder.Get("args"), "/sweep 4321\n");
  // The shell keeps its own descriptors at 10 and above; anything from 3 to 9 was inherited
  // (the leaked one above is among them).
  const std::string fds = folder.Get("fds.tmp");
  std::istringstream listing(fds);
  for (int fd = 0; listing >> fd;) {
    EXPECT_FALSE(fd >= 3 && fd <= 9) << "inherited descriptor " << fd;
  }
  EXPECT_LE(leaked, 9);
  EXPECT_FALSE(StartSweeperProcess(folder.At("missing"), 1));
}

TEST(Process, WaitReturnsWhenTheProcessEnds) {
  WaitForProcessEnd(-1);
  WaitForProcessEnd(0x3FFFFFF0);  // no such process: no wait
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    usleep(100 * 1000);
    _exit(0);
  }
  timespec start{};
  timespec end{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  WaitForProcessEnd(child);
  clock_gettime(CLOCK_MONOTONIC, &end);
  const long elapsedMs =
      (end.tv_sec - start.tv_sec) * 1000 + (end.tv_nsec - start.tv_nsec) / 1000000;
  EXPECT_GE(elapsedMs, 50);
  // The child is our zombie now: it has ended, so a second wait returns at once.
  WaitForProcessEnd(child);
  int status = 0;
  waitpid(child, &status, 0);
}

}  // namespace
}  // namespace tsumugi::platform
