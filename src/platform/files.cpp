// The game-file resolver: Windows names in Shift-JIS ("\" separators, letters matched without
// regard to case) turned into host paths under the game folder, with cached folder listings,
// and the small file operations built on it. Plain POSIX.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/encoding.h"

namespace tsumugi::platform {

namespace {

// One folder's entries, kept until the folder changes or the engine changes it.
struct Listing {
  struct timespec mtime {};
  ino_t inode = 0;
  std::vector<std::string> names;                  // sorted, for a stable choice among equals
  std::unordered_map<std::string, size_t> folded;  // ASCII-folded name -> first entry
};

std::string sGameFolder;
std::unordered_map<std::string, Listing> sListings;

bool IsSjisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Folds ASCII letters; in UTF-8 no byte of a multi-byte character is ASCII, so this is safe.
std::string FoldAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Folds ASCII letters of a Shift-JIS string, leaving the trail bytes of double-byte
// characters (which may look like letters) alone.
std::string FoldSjis(std::string_view s) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(out[i]);
    if (IsSjisLead(c) && i + 1 < out.size()) {
      ++i;
    } else if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c - 'A' + 'a');
    }
  }
  return out;
}

std::string Join(const std::string& dir, const std::string& name) {
  if (dir == "/") return "/" + name;
  return dir + "/" + name;
}

bool StatFolder(const std::string& dir, struct stat& st) {
  return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

const Listing* LoadListing(const std::string& dir) {
  struct stat st {};
  if (!StatFolder(dir, st)) {
    sListings.erase(dir);
    return nullptr;
  }
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return nullptr;
  Listing listing;
  listing.mtime = st.st_mtim;
  listing.inode = st.st_ino;
  while (const dirent* e = readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    listing.names.emplace_back(e->d_name);
  }
  closedir(d);
  std::sort(listing.names.begin(), listing.names.end());
  for (size_t i = 0; i < listing.names.size(); ++i) {
    listing.folded.emplace(FoldAscii(listing.names[i]), i);
  }
  return &(sListings[dir] = std::move(listing));
}

const Listing* CachedListing(const std::string& dir) {
  auto it = sListings.find(dir);
  if (it != sListings.end()) return &it->second;
  return LoadListing(dir);
}

bool ListingIsCurrent(const std::string& dir, const Listing& listing) {
  struct stat st {};
  return StatFolder(dir, st) && st.st_ino == listing.inode && SameTime(st.st_mtim, listing.mtime);
}

std::optional<std::string> MatchInListing(const Listing& listing, const std::string& utf8,
                                          std::string_view raw) {
  auto it = listing.folded.find(FoldAscii(utf8));
  if (it != listing.folded.end()) return listing.names[it->second];
  if (raw != utf8) {
    const std::string foldedRaw = FoldSjis(raw);
    for (const std::string& name : listing.names) {
      if (FoldSjis(name) == foldedRaw) return name;
    }
  }
  return std::nullopt;
}

// Finds the entry of dir that a name component means: the exact UTF-8 name, then a match
// without regard to case, then the raw bytes. The exact test needs no listing.
std::optional<std::string> LookUp(const std::string& dir, const std::string& utf8,
                                  std::string_view raw) {
  struct stat st {};
  if (lstat(Join(dir, utf8).c_str(), &st) == 0) return utf8;
  if (raw != utf8 && lstat(Join(dir, std::string(raw)).c_str(), &st) == 0) return std::string(raw);
  const Listing* listing = CachedListing(dir);
  if (listing == nullptr) return std::nullopt;
  if (auto match = MatchInListing(*listing, utf8, raw)) return match;
  // A miss may come from a listing older than the folder; read it again once when it changed.
  if (ListingIsCurrent(dir, *listing)) return std::nullopt;
  listing = LoadListing(dir);
  if (listing == nullptr) return std::nullopt;
  return MatchInListing(*listing, utf8, raw);
}

// A game name taken apart: Windows separators, trailing blanks and dots dropped as Windows
// drops them, "." components skipped.
struct ParsedName {
  bool rooted = false;   // began with a separator
  bool foreign = false;  // a drive letter or a network name: no meaning here
  std::vector<std::string> parts;
};

ParsedName Parse(std::string_view name) {
  const size_t nul = name.find('\0');
  if (nul != std::string_view::npos) name = name.substr(0, nul);
  ParsedName parsed;
  if (!name.empty() && (name[0] == '\\' || name[0] == '/')) parsed.rooted = true;
  if (name.size() >= 2 && (name[0] == '\\' || name[0] == '/') &&
      (name[1] == '\\' || name[1] == '/')) {
    parsed.foreign = true;
  }
  std::string part;
  auto flush = [&parsed, &part]() {
    if (part != "." && part != "..") {
      while (!part.empty() && (part.back() == ' ' || part.back() == '.')) part.pop_back();
    }
    if (!part.empty() && part != ".") parsed.parts.push_back(part);
    part.clear();
  };
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (IsSjisLead(c) && i + 1 < name.size()) {
      part.push_back(name[i]);
      part.push_back(name[++i]);
    } else if (c == '\\' || c == '/') {
      flush();
    } else {
      part.push_back(static_cast<char>(c));
    }
  }
  flush();
  if (!parsed.parts.empty()) {
    const std::string& first = parsed.parts.front();
    if (first.size() == 2 && first[1] == ':' &&
        std::isalpha(static_cast<unsigned char>(first[0]))) {
      parsed.foreign = true;
    }
  }
  return parsed;
}

std::string BaseFolder() {
  if (!sGameFolder.empty()) return sGameFolder;
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) != nullptr) return buffer;
  return ".";
}

// Resolves a parsed name. With forWrite, names that leave the base folder fail.
bool Resolve(std::string_view sjisName, bool forWrite, std::string& pathOut) {
  const ParsedName parsed = Parse(sjisName);
  if (forWrite && (parsed.rooted || parsed.foreign || parsed.parts.empty())) return false;
  const std::string base = parsed.rooted ? "/" : BaseFolder();
  // Each resolved component and whether it named an existing entry.
  std::vector<std::pair<std::string, bool>> resolved;
  int climbedAbove = 0;
  for (const std::string& raw : parsed.parts) {
    if (raw == "..") {
      if (!resolved.empty()) {
        resolved.pop_back();
      } else if (forWrite) {
        return false;
      } else {
        ++climbedAbove;
      }
      continue;
    }
    const std::string utf8 = SjisToUtf8(raw);
    const bool parentExists = resolved.empty() || resolved.back().second;
    std::optional<std::string> match;
    if (parentExists && climbedAbove == 0) {
      std::string dir = base;
      for (const auto& [name, found] : resolved) dir = Join(dir, name);
      match = LookUp(dir, utf8, raw);
    }
    resolved.emplace_back(match ? *match : utf8, match.has_value());
  }
  if (forWrite && resolved.empty()) return false;
  std::string path = base;
  for (int i = 0; i < climbedAbove; ++i) path = Join(path, "..");
  for (const auto& [name, found] : resolved) path = Join(path, name);
  pathOut = std::move(path);
  return true;
}

// True when the entry at path (or, while it does not exist, the deepest existing folder on the
// way to it) lies inside the game folder, so a link inside the game folder cannot carry a write
// outside it.
bool StaysInsideGameFolder(const std::string& path) {
  char root[PATH_MAX];
  if (realpath(BaseFolder().c_str(), root) == nullptr) return false;
  std::string probe = path;
  char real[PATH_MAX];
  while (realpath(probe.c_str(), real) == nullptr) {
    struct stat st {};
    // A dangling link would be followed by the write: refuse it.
    if (lstat(probe.c_str(), &st) == 0) return false;
    const size_t slash = probe.rfind('/');
    if (slash == std::string::npos || slash == 0) return false;
    probe.resize(slash);
  }
  const size_t rootLength = std::strlen(root);
  if (rootLength == 1) return true;
  if (std::strncmp(real, root, rootLength) != 0) return false;
  return real[rootLength] == '\0' || real[rootLength] == '/';
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Makes a rename in the folder durable: the new entry reaches the disk with the folder.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

void Forget(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return;
  sListings.erase(slash == 0 ? std::string("/") : path.substr(0, slash));
}

}  // namespace

bool SetGameFolder(const std::string& folder) {
  char real[PATH_MAX];
  if (realpath(folder.c_str(), real) == nullptr) return false;
  if (chdir(real) != 0) return false;
  sGameFolder = real;
  sListings.clear();
  return true;
}

const std::string& GameFolderPath() { return sGameFolder; }

void InvalidateListingCache() { sListings.clear(); }

std::string ResolveGamePath(std::string_view sjisName) {
  std::string path;
  Resolve(sjisName, false, path);
  return path;
}

bool ResolveGamePathForWrite(std::string_view sjisName, std::string& pathOut) {
  std::string path;
  if (!Resolve(sjisName, true, path)) return false;
  if (!StaysInsideGameFolder(path)) return false;
  // The caller is about to create or replace this entry.
  Forget(path);
  pathOut = std::move(path);
  return true;
}

int GameFileKind(std::string_view sjisName) {
  struct stat st {};
  if (stat(ResolveGamePath(sjisName).c_str(), &st) != 0) return 0;
  if (S_ISDIR(st.st_mode)) return 1;
  return S_ISREG(st.st_mode) ? 2 : 0;
}

bool ListGameFolder(std::string_view sjisName, std::vector<FolderEntry>& entriesOut) {
  entriesOut.clear();
  const std::string dir = ResolveGamePath(sjisName);
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return false;
  std::vector<std::pair<std::string, FolderEntry>> rest;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    FolderEntry entry;
    if (!Utf8ToSjis(name, entry.nameSjis)) entry.nameSjis = name;
    struct stat st {};
    entry.folder = stat(Join(dir, name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    rest.emplace_back(FoldAscii(name), std::move(entry));
  }
  closedir(d);
  // The order of a listing is the file system's; sorting by name gives the same order on
  // every machine, as NTFS gives it.
  std::sort(rest.begin(), rest.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second.nameSjis < b.second.nameSjis;
  });
  entriesOut.push_back({".", true});
  entriesOut.push_back({"..", true});
  for (auto& [key, entry] : rest) entriesOut.push_back(std::move(entry));
  return true;
}

bool DeleteGameFile(std::string_view sjisName) {
  std::string path;
  if (!ResolveGamePathForWrite(sjisName, path)) return false;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  const bool ok = unlink(path.c_str()) == 0;
  Forget(path);
  return ok;
}

bool CreateGameFolder(std::string_view sjisName) {
  std::string path;
  if (!ResolveGamePathForWrite(sjisName, path)) return false;
  mkdir(path.c_str(), 0755);
  Forget(path);
  struct stat st {};
  return StatFolder(path, st);
}

bool RenameGameFile(std::string_view fromSjis, std::string_view toSjis) {
  std::string from;
  std::string to;
  if (!ResolveGamePathForWrite(fromSjis, from) || !ResolveGamePathForWrite(toSjis, to)) {
    return false;
  }
  const bool ok = rename(from.c_str(), to.c_str()) == 0;
  if (ok) SyncFolder(FolderOf(to));
  Forget(from);
  Forget(to);
  return ok;
}

uint64_t FreeBytesAt(const std::string& hostPath) {
  struct statvfs vfs {};
  if (statvfs(hostPath.c_str(), &vfs) != 0) return 0;
  return static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

std::FILE* OpenRegularFile(const std::string& hostPath) {
  // Without O_NONBLOCK, opening a FIFO waits until something writes to it; the flag is
  // dropped again once the file is known to be a regular file.
  const int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return nullptr;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(fd);
    return nullptr;
  }
  std::FILE* f = fdopen(fd, "rb");
  if (f == nullptr) close(fd);
  return f;
}

std::unique_ptr<FileReplacement> FileReplacement::Begin(const std::string& targetPath) {
  std::string working = targetPath + std::string(kWorkingFileSuffix);
  // Whatever already has the working file's name goes first, and the new file must be created
  // afresh: a link of that name left in the folder would otherwise carry the write to the file
  // it points at, which may be another game file or lie anywhere.
  unlink(working.c_str());
  const int fd = open(working.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  std::FILE* f = fdopen(fd, "wb");
  if (f == nullptr) {
    close(fd);
    unlink(working.c_str());
    return nullptr;
  }
  Forget(targetPath);
  return std::unique_ptr<FileReplacement>(new FileReplacement(f, targetPath, std::move(working)));
}

FileReplacement::~FileReplacement() { Abandon(); }

std::unique_ptr<FileReplacement> FileReplacement::OverStream(std::FILE* stream) {
  if (stream == nullptr) return nullptr;
  return std::unique_ptr<FileReplacement>(new FileReplacement(stream, {}, {}));
}

bool FileReplacement::Commit(bool durable) {
  if (mFile == nullptr) return false;
  if (mTarget.empty()) return Abandon();
  bool ok = std::fflush(mFile) == 0;
  ok = ok && (!durable || fsync(fileno(mFile)) == 0);
  ok = (std::fclose(mFile) == 0) && ok;
  mFile = nullptr;
  ok = ok && rename(mWorking.c_str(), mTarget.c_str()) == 0;
  if (!ok) {
    unlink(mWorking.c_str());
  } else if (durable) {
    SyncFolder(FolderOf(mTarget));
  }
  Forget(mTarget);
  return ok;
}

bool FileReplacement::Abandon() {
  if (mFile == nullptr) return true;
  const bool closed = std::fclose(mFile) == 0;
  mFile = nullptr;
  if (mTarget.empty()) return closed;
  unlink(mWorking.c_str());
  Forget(mTarget);
  return closed;
}

namespace {

bool EndsWith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Saves and snapshots go into folders of the game folder; working files are looked for that
// deep, in real folders only.
constexpr int kLeftoverDepth = 8;

int DeleteLeftoversIn(const std::string& folder, int depth, const std::string* names,
                      size_t nameCount) {
  DIR* d = opendir(folder.c_str());
  if (d == nullptr) return 0;
  std::vector<std::string> entries;
  while (const dirent* e = readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    entries.emplace_back(e->d_name);
  }
  closedir(d);
  int deleted = 0;
  for (const std::string& name : entries) {
    const std::string path = Join(folder, name);
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      if (depth < kLeftoverDepth) deleted += DeleteLeftoversIn(path, depth + 1, names, nameCount);
      continue;
    }
    bool leftover = EndsWith(name, kWorkingFileSuffix) && name.size() > kWorkingFileSuffix.size();
    for (size_t i = 0; depth == 0 && !leftover && i < nameCount; ++i) {
      leftover = FoldAscii(name) == FoldAscii(names[i]);
    }
    if (leftover && unlink(path.c_str()) == 0) ++deleted;
  }
  return deleted;
}

}  // namespace

int DeleteLeftoverWorkingFiles(const std::string* stagingNames, size_t stagingCount) {
  const std::string base = BaseFolder();
  const int deleted = DeleteLeftoversIn(base, 0, stagingNames, stagingCount);
  if (deleted > 0) sListings.clear();
  return deleted;
}

bool ReadGameFileBytes(std::string_view sjisName, std::string& bytesOut, size_t maxBytes) {
  return ReadHostFileBytes(ResolveGamePath(sjisName), bytesOut, maxBytes);
}

bool ReadHostFileBytes(const std::string& hostPath, std::string& bytesOut, size_t maxBytes) {
  bytesOut.clear();
  std::FILE* f = OpenRegularFile(hostPath);
  if (f == nullptr) return false;
  // The size the file claims is not trusted for the allocation: the bytes are taken as they
  // come, up to the limit.
  char buffer[65536];
  size_t n = 0;
  bool ok = true;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    if (n > maxBytes - bytesOut.size()) {
      ok = false;
      break;
    }
    bytesOut.append(buffer, n);
  }
  ok = ok && !std::ferror(f);
  std::fclose(f);
  if (!ok) bytesOut.clear();
  return ok;
}

bool WriteGameFileBytes(std::string_view sjisName, std::string_view bytes) {
  std::string path;
  if (!ResolveGamePathForWrite(sjisName, path)) return false;
  std::unique_ptr<FileReplacement> file = FileReplacement::Begin(path);
  if (file == nullptr) return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file->Stream()) != bytes.size()) return false;
  return file->Commit();
}

bool CopyGameFile(std::string_view sourceSjis, std::string_view destinationSjis,
                  BlockTransform transform, bool durable) {
  std::FILE* in = OpenRegularFile(ResolveGamePath(sourceSjis));
  if (in == nullptr) return false;
  struct stat st {};
  std::string path;
  if (fstat(fileno(in), &st) != 0 || static_cast<uint64_t>(st.st_size) > kCopyLimit ||
      !ResolveGamePathForWrite(destinationSjis, path)) {
    std::fclose(in);
    return false;
  }
  std::unique_ptr<FileReplacement> out = FileReplacement::Begin(path);
  if (out == nullptr) {
    std::fclose(in);
    return false;
  }
  // fread fills the whole block unless the file ends, so every block but the last is full (and
  // a multiple of four bytes long).
  std::vector<unsigned char> block(65536);
  uint64_t total = 0;
  bool ok = true;
  size_t n = 0;
  while (ok && (n = std::fread(block.data(), 1, block.size(), in)) > 0) {
    total += n;
    if (total > kCopyLimit) {
      ok = false;
      break;
    }
    if (transform != nullptr) transform(block.data(), n);
    ok = std::fwrite(block.data(), 1, n, out->Stream()) == n;
  }
  ok = ok && !std::ferror(in) && total > 0;
  std::fclose(in);
  return ok && out->Commit(durable);
}

}  // namespace tsumugi::platform
