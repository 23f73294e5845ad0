// A temporary folder for one test or fuzz run, removed with everything in it when the object
// goes; plain files only, no engine and no test framework.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tsumugi::test {

/// A fresh folder "<temp>/tsumugi_<tag>_XXXXXX" that lives as long as the object.
class TempFolder {
 public:
  /// Creates the folder; Ok() tells whether that worked.
  explicit TempFolder(std::string_view tag = "test") {
    const std::string pattern =
        (std::filesystem::temp_directory_path() / ("tsumugi_" + std::string(tag) + "_XXXXXX"))
            .string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) != nullptr) mPath = buffer.data();
  }
  ~TempFolder() {
    if (mPath.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  /// True when the folder was created.
  bool Ok() const { return !mPath.empty(); }
  /// The folder's path (empty when it could not be created).
  const std::string& Path() const { return mPath; }
  /// The path of something inside the folder ("/" separated relative name).
  std::string At(const std::string& relative) const { return mPath + "/" + relative; }
  /// Writes a file with exactly these bytes, creating the folders on its way.
  void Put(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path path(At(relative));
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  /// The bytes of a file (empty when it cannot be read).
  std::string Get(const std::string& relative) const {
    std::ifstream in(At(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  /// True when something of that name exists.
  bool Exists(const std::string& relative) const { return std::filesystem::exists(At(relative)); }

 private:
  std::string mPath;
};

}  // namespace tsumugi::test
