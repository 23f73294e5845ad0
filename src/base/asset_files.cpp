// Existence test, the unscrambling and plain copies, and asset names over the platform's game
// folder file functions.
#include "base/asset_files.h"

#include "base/scramble.h"
#include "platform/files.h"

namespace tsumugi {

namespace {

// Streams the source through the transform into the destination. The platform copies in
// fixed-size blocks (never the whole file at once, whatever size it claims), only from a
// regular file and up to its copy limit, and writes beside the destination, renaming over it
// only when complete: a copy that fails half-way (disk full, I/O error) never leaves a truncated
// file where a decoder or a restore would read it. An empty source cannot be mapped: the copy
// fails and no destination is written.
int CopyWith(const char* source, const char* destination, platform::BlockTransform transform,
             CopyTarget target) {
  if (source == nullptr || destination == nullptr) return 0;
  return platform::CopyGameFile(source, destination, transform, target == CopyTarget::kKept) ? 1
                                                                                             : 0;
}

}  // namespace

int FileExists(const char* name) {
  if (name == nullptr || *name == '\0') return 0;
  return platform::GameFileKind(name);
}

int ByteUnscrambleCopy(const char* source, const char* destination, CopyTarget target) {
  return CopyWith(source, destination, &ByteScramble, target);
}

int WordUnscrambleCopy(const char* source, const char* destination, CopyTarget target) {
  return CopyWith(source, destination, &WordScramble, target);
}

int PlainCopy(const char* source, const char* destination, CopyTarget target) {
  return CopyWith(source, destination, nullptr, target);
}

std::string AssetName(std::string_view path, std::string_view name, std::string_view ext) {
  std::string joined;
  joined.reserve(path.size() + name.size() + ext.size());
  joined.append(path).append(name).append(ext);
  return joined;
}

}  // namespace tsumugi
