// Test fixture: a fresh temporary game folder made current, a fresh engine state and the chosen
// headless services (by default only the message boxes, which record what they show). The
// folder, the current directory and Plat() are put back afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "host/engine_lifecycle.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "state/engine_state.h"
#include "support/headless_platform.h"
#include "support/temp_folder.h"

namespace tsumugi::test {

class TempGameFolder : public ::testing::Test {
 protected:
  /// The services SetUp installs (HeadlessPlatform::Service bits).
  explicit TempGameFolder(unsigned services = HeadlessPlatform::kMessageBoxes)
      : mServices(services) {}

  void SetUp() override {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd) != nullptr) mSavedCwd = cwd;
    ASSERT_TRUE(mFolder.Ok());
    ASSERT_TRUE(platform::SetGameFolder(mFolder.Path()));
    ResetAll();
    mPlatform.Install(mServices);
  }
  void TearDown() override {
    mPlatform.Restore();
    // The folder is removed with the fixture; leave it first.
    if (!mSavedCwd.empty() && chdir(mSavedCwd.c_str()) != 0) ADD_FAILURE() << "chdir back failed";
  }

  /// The host path of a game file ("/" separated).
  std::string Host(const std::string& name) const { return mFolder.At(name); }
  /// Writes a plain game file (creating its folders) and makes the resolver see it.
  void Put(const std::string& name, const std::string& bytes) const {
    mFolder.Put(name, bytes);
    platform::InvalidateListingCache();
  }
  /// The bytes of a game file.
  std::string Get(const std::string& name) const { return mFolder.Get(name); }
  bool Exists(const std::string& name) const { return mFolder.Exists(name); }

  TempFolder mFolder{"game"};
  HeadlessPlatform mPlatform;

 private:
  unsigned mServices;
  std::string mSavedCwd;
};

}  // namespace tsumugi::test
