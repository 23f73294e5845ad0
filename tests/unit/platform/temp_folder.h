// A temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tsumugi::platform {

class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/tsumugi-test-XXXXXX";
    mPath = mkdtemp(pattern);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
  }
  const std::string& Path() const { return mPath; }
  std::string At(const std::string& relative) const { return mPath + "/" + relative; }
  /// Writes a file (creating its folders) with the given bytes.
  void Put(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path p(At(relative));
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string Get(const std::string& relative) const {
    std::ifstream in(At(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string mPath;
};

}  // namespace tsumugi::platform
