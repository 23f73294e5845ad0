// Game names from scenarios against the resolver: no crash, and a name accepted for writing
// always lies inside the game folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "support/temp_folder.h"

namespace {

const std::string& GameFolder() {
  static const tsumugi::test::TempFolder temp("fuzz_path");
  static const std::string folder = [] {
    if (!temp.Ok()) std::abort();
    std::filesystem::create_directories(temp.At("Sub/Deeper"));
    temp.Put("Sub/File.TXT", "x");
    std::filesystem::create_symlink("/tmp", temp.At("outside"));
    tsumugi::platform::SetGameFolder(temp.Path());
    return tsumugi::platform::GameFolderPath();
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = GameFolder();
  const std::string name(reinterpret_cast<const char*>(data), size);
  tsumugi::platform::ResolveGamePath(name);
  tsumugi::platform::GameFileKind(name);
  std::string path;
  if (tsumugi::platform::ResolveGamePathForWrite(name, path)) {
    const std::string normal = std::filesystem::path(path).lexically_normal().string();
    if (normal.compare(0, folder.size() + 1, folder + "/") != 0) __builtin_trap();
    // Nothing may be written through the link that leads out of the folder.
    const std::string link = folder + "/outside";
    if (normal == link || normal.compare(0, link.size() + 1, link + "/") == 0) __builtin_trap();
  }
  return 0;
}
