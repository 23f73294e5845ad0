// A fresh game folder in /tmp for one test, made current, with headless message boxes that
// record what they show; removed again afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/null/headless_message_boxes.h"
#include "platform/platform.h"
#include "state/engine_state.h"

namespace tsumugi::test {

// Gives each test its own folder on disk and a reset engine state; Put, Get and Exists reach that
// folder directly through the host's file system, past the platform layer.
class TempGameFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tsumugi_save_XXXXXX";
    // mkdtemp writes the unique name into pattern, so the array must be writable and is copied
    // only afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mFolder = pattern;
    ASSERT_TRUE(platform::SetGameFolder(mFolder));
    platform::Plat().messageBoxes = &mBoxes;
    ResetEngineState();
  }
  void TearDown() override {
    // The platform holds a pointer to a member of this fixture, which must not outlive it.
    platform::Plat().messageBoxes = nullptr;
    std::filesystem::remove_all(mFolder);
  }

  std::string Host(const std::string& name) const { return mFolder + "/" + name; }
  void Put(const std::string& name, const std::string& bytes) const {
    // Names may contain folders, so the parents are made first.
    std::filesystem::create_directories(std::filesystem::path(Host(name)).parent_path());
    std::ofstream(Host(name), std::ios::binary) << bytes;
  }
  std::string Get(const std::string& name) const {
    std::ifstream in(Host(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Host(name)); }

  std::string mFolder;
  platform::HeadlessMessageBoxes mBoxes{true, nullptr};
};

}  // namespace tsumugi::test
