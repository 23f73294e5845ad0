// Existence test, the unscrambling and plain copies, and asset names over the platform's game
// folder file functions.
#include "assets/asset_files.h"

#include "assets/scramble.h"
#include "platform/files.h"

namespace tsumugi {

namespace {

enum class Transform { kNone, kByte, kWord };

// Reads the whole source, transforms it and writes the destination. The platform writes the
// bytes beside the destination and renames them over it only when complete, so a copy that
// fails half-way (disk full, I/O error) never leaves a truncated file where a decoder or a
// restore would read it.
int CopyWith(const char* source, const char* destination, Transform transform) {
  if (source == nullptr || destination == nullptr) return 0;
  if (platform::GameFileKind(source) != 2) return 0;
  std::string bytes;
  if (!platform::ReadGameFileBytes(source, bytes)) return 0;
  // An empty source cannot be mapped: the copy fails and no destination is written.
  if (bytes.empty()) return 0;

  auto* data = reinterpret_cast<unsigned char*>(bytes.data());
  if (transform == Transform::kByte) ByteScramble(data, bytes.size());
  if (transform == Transform::kWord) WordScramble(data, bytes.size());

  if (!platform::WriteGameFileBytes(destination, bytes)) return 0;
  return 1;
}

}  // namespace

int FileExists(const char* name) {
  if (name == nullptr || *name == '\0') return 0;
  return platform::GameFileKind(name);
}

int ByteUnscrambleCopy(const char* source, const char* destination) {
  return CopyWith(source, destination, Transform::kByte);
}

int WordUnscrambleCopy(const char* source, const char* destination) {
  return CopyWith(source, destination, Transform::kWord);
}

int PlainCopy(const char* source, const char* destination) {
  return CopyWith(source, destination, Transform::kNone);
}

std::string AssetName(std::string_view path, std::string_view name, std::string_view ext) {
  std::string joined;
  joined.reserve(path.size() + name.size() + ext.size());
  joined.append(path).append(name).append(ext);
  return joined;
}

}  // namespace tsumugi
