// The slot swap killed at every step, with the exchange and with the two renames: after the
// recovery the slot is the old snapshot or the new one, whole, and nothing else is left.
#include "platform/folder_swap.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace tsumugi::test {
namespace {

namespace fs = std::filesystem;

// Neither kOld nor kNew holds all four names, so a swap has to cope with a name that its source
// lacks. pHaikei exists in kOld alone, which shows whether a file of the old slot lingers after
// the swap.
const std::vector<std::string> kNames = {"doko_sys", "data", "pHaikei", "pMoji"};

using Files = std::map<std::string, std::string>;

// Creates missing parents as well, so the first call also makes the saves folder itself.
void Fill(const std::string& folder, const Files& files) {
  fs::create_directories(folder);
  for (const auto& [name, bytes] : files) {
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
  }
}

// A folder that does not exist gives an empty map, the same as an empty folder; a caller that must
// tell them apart asks fs::exists.
Files Read(const std::string& folder) {
  Files files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
  }
  return files;
}

// Sorted because directory_iterator gives no fixed order, and the callers compare against literal
// lists.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The old slot had a background; the new snapshot has none but a dialogue text.
const Files kOld = {{"doko_sys", "old state"}, {"data", "old vars"}, {"pHaikei", "old bg"}};
const Files kNew = {{"doko_sys", "new state"}, {"data", "new vars"}, {"pMoji", "new text"}};

// Runs the replacement in a child that kills itself after `step` steps (0: never).
void ReplaceInChild(const std::string& from, const std::string& to, int step, bool refuse) {
  // The hooks are set in the forked child, so the recovery that the parent runs afterwards is not
  // cut short by them.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    platform::SetFolderSwapTestHooks(step, refuse);
    const int result = platform::ReplaceFolderWithCopies(from, to, kNames);
    // _exit skips destructors and the flushing of output buffers inherited from the parent, so the
    // child leaves the parent's TempFolder and test output alone.
    _exit(result == 0 ? 0 : 10 + result);
  }
  int status = 0;
  // The status is not examined: a killed child and one that ran to its end are both expected.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
}

TEST(FolderSwapTest, EveryCrashPointLeavesTheOldSlotOrTheNewOne) {
  // Three copies, then the exchange (one step) or the two renames.
  for (const bool refuse : {false, true}) {
    const int steps = 3 + (refuse ? 2 : 1);
    // There are 4 steps with the exchange and 5 with the renames. The loop goes one further, so
    // the last child outlives its steps and finishes the replacement.
    for (int step = 1; step <= steps + 1; ++step) {
      TempFolder root("swap");
      const std::string saves = root.Path() + "/saves";
      Fill(saves + "/temp00", kNew);
      Fill(saves + "/slot", kOld);
      ReplaceInChild(saves + "/temp00", saves + "/slot", step, refuse);
      platform::RecoverFolderSwaps(saves, kNames);
      const Files slot = Read(saves + "/slot");
      // The kill comes after the counted step, so at step == steps the new slot is already in
      // place. With the renames, step 4 of 5 falls between the two, and there the recovery must
      // still give the old slot.
      const bool swapped = step >= steps;
      EXPECT_EQ(slot, swapped ? kNew : kOld) << "refuse " << refuse << " step " << step;
      EXPECT_EQ(Entries(saves), (std::vector<std::string>{"slot", "temp00"}))
          << "refuse " << refuse << " step " << step;
      EXPECT_EQ(Read(saves + "/temp00"), kNew);
    }
  }
}

TEST(FolderSwapTest, ANewSlotAppearsWholeOrNotAtAll) {
  // With no old slot, steps 1 to 3 are the copies and step 4 puts the folder in place, so the slot
  // must exist from step 4 on.
  for (int step = 1; step <= 5; ++step) {
    TempFolder root("swap");
    const std::string saves = root.Path() + "/saves";
    Fill(saves + "/temp00", kNew);
    ReplaceInChild(saves + "/temp00", saves + "/slot", step, false);
    platform::RecoverFolderSwaps(saves, kNames);
    const Files slot = Read(saves + "/slot");
    // Read gives an empty map for an empty folder too, so the extra exists check makes a bare slot
    // folder left behind count as a failure.
    EXPECT_TRUE(slot.empty() ? !fs::exists(saves + "/slot") : slot == kNew) << step;
    EXPECT_EQ(slot.empty(), step < 4) << step;
    EXPECT_EQ(Entries(saves).size(), slot.empty() ? 1u : 2u) << step;
  }
}

TEST(FolderSwapTest, CopiesKeepTheirSourceTimesAndSlotsThatAreFilesAreRefused) {
  TempFolder root("swap");
  const std::string saves = root.Path() + "/saves";
  Fill(saves + "/temp00", kNew);
  // Thirty hours back, so a copy stamped with the present time could not match by chance.
  const auto when = fs::file_time_type::clock::now() - std::chrono::hours(30);
  fs::last_write_time(saves + "/temp00/data", when);
  ASSERT_EQ(platform::ReplaceFolderWithCopies(saves + "/temp00", saves + "/slot", kNames), 0);
  EXPECT_EQ(fs::last_write_time(saves + "/slot/data"), when);
  std::ofstream(saves + "/file") << "x";
  EXPECT_EQ(platform::ReplaceFolderWithCopies(saves + "/temp00", saves + "/file", kNames),
            platform::kFolderSwapRefused);
  // The refused call left the plain file where it was and no working folder beside it.
  EXPECT_EQ(Entries(saves), (std::vector<std::string>{"file", "slot", "temp00"}));
  EXPECT_EQ(platform::ReplaceFolderWithCopies(saves + "/none", saves + "/slot", kNames),
            platform::kFolderSwapNoSource);
}

}  // namespace
}  // namespace tsumugi::test
