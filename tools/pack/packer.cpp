// The packer's folder walk: which stored form each file takes, the checks made before anything
// is written, and the writing itself.
#include "packer.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/scramble.h"
#include "sjis_text.h"

namespace tsumugi::pack {

namespace fs = std::filesystem;

namespace {

// How one file is stored.
enum class Form {
  kCopy,      // copied unchanged (fonts, stored-as-is kinds, everything unknown)
  kScenario,  // UTF-8 text -> Shift-JIS, LF line ends, byte-scrambled
  kSettings,  // UTF-8 text -> Shift-JIS, LF line ends, plain
  kMarked,    // the two-byte marker "ZK" in front (bitmaps)
  kByte,      // byte-scrambled (JPEG)
  kWord,      // word-scrambled (MP3)
};

struct Kind {
  const char* plainExt;
  const char* storedExt;
  Form form;
};

// Plain extension -> stored extension. The first row of a stored extension is what unpack
// gives back (".jpeg" is unpacked as ".jpg"; movies by their content, see MovieExtension).
const Kind kKinds[] = {
    {".txt", ".st1", Form::kScenario}, {".bmp", ".sb1", Form::kMarked},
    {".jpg", ".sj1", Form::kByte},     {".jpeg", ".sj1", Form::kByte},
    {".wav", ".sw1", Form::kCopy},     {".mid", ".sm1", Form::kCopy},
    {".midi", ".sm1", Form::kCopy},    {".mp3", ".sp3", Form::kWord},
    {".mpg", ".sa1", Form::kCopy},     {".mpeg", ".sa1", Form::kCopy},
    {".avi", ".sa1", Form::kCopy},     {".mp4", ".sa1", Form::kCopy},
    {".m1v", ".sa1", Form::kCopy},     {".wmv", ".sa1", Form::kCopy},
    {".mov", ".sa1", Form::kCopy},     {".mkv", ".sa1", Form::kCopy},
    {".webm", ".sa1", Form::kCopy},
};

constexpr char kMarker[] = "ZK";

std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

bool ReadFile(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

void Scramble(std::string& bytes, Form form) {
  auto* data = reinterpret_cast<unsigned char*>(bytes.data());
  if (form == Form::kByte || form == Form::kScenario) ByteScramble(data, bytes.size());
  if (form == Form::kWord) WordScramble(data, bytes.size());
}

// A folder named on the command line, without a trailing separator, so that its name and the
// folder it lies in are what they look like.
fs::path Folder(const std::string& name) {
  fs::path p = fs::path(name).lexically_normal();
  if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
  return p;
}

// True when `inner` is `outer` or lies below it, compared element by element.
bool Inside(const fs::path& inner, const fs::path& outer) {
  auto [a, b] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return a == outer.end();
}

// A relative path that cannot climb: no root, no "..".
bool StaysBelow(const fs::path& relative) {
  if (relative.empty() || relative.has_root_path()) return false;
  for (const fs::path& part : relative) {
    if (part == "..") return false;
  }
  return true;
}

// One file of the walk and what becomes of it.
struct Job {
  fs::path source;
  std::string where;     // the source, relative to the source folder (generic form)
  std::string relative;  // destination, relative to the output folder (generic form)
  Form form = Form::kCopy;
  bool movie = false;               // unpack: extension chosen from the content
  std::optional<std::string> text;  // converted text, ready to write
};

class Walk {
 public:
  Walk(const std::string& src, const std::string& out, bool packing)
      : mSrc(Folder(src)), mOut(Folder(out)), mPacking(packing) {}

  int Run() {
    if (!CheckFolders()) return 1;
    std::vector<fs::path> folders;
    std::vector<fs::path> files;
    if (!List(folders, files)) return 1;
    for (const fs::path& f : files) Plan(f);
    CheckCollisions(folders);
    if (mPacking) CheckStartScenario();
    if (mFailed) {
      std::fprintf(stderr, "tsumugi-pack: nothing written to %s\n", mOut.string().c_str());
      return 1;
    }
    return WriteAll(folders) ? 0 : 1;
  }

 private:
  void Problem(const std::string& where, int line, const std::string& message) {
    if (line > 0) {
      std::fprintf(stderr, "tsumugi-pack: %s:%d: %s\n", where.c_str(), line, message.c_str());
    } else {
      std::fprintf(stderr, "tsumugi-pack: %s: %s\n", where.c_str(), message.c_str());
    }
    mFailed = true;
  }
  static void Warning(const std::string& where, int line, const std::string& message) {
    if (line > 0) {
      std::fprintf(stderr, "tsumugi-pack: warning: %s:%d: %s\n", where.c_str(), line,
                   message.c_str());
    } else {
      std::fprintf(stderr, "tsumugi-pack: warning: %s: %s\n", where.c_str(), message.c_str());
    }
  }

  bool CheckFolders() {
    std::error_code ec;
    if (!fs::is_directory(mSrc, ec)) {
      Problem(mSrc.string(), 0, "not a folder");
      return false;
    }
    if (!mOut.has_filename() || mOut.filename() == "." || mOut.filename() == "..") {
      Problem(mOut.string(), 0, "names no folder to write");
      return false;
    }
    mRealSrc = fs::weakly_canonical(mSrc, ec);
    fs::path out = fs::weakly_canonical(mOut, ec);
    if (Inside(out, mRealSrc)) {
      Problem(mOut.string(), 0, "the output folder must not be the source folder or inside it");
      return false;
    }
    const fs::file_status status = fs::symlink_status(mOut, ec);
    if (fs::is_symlink(status)) {
      Problem(mOut.string(), 0, "is a link; give the folder itself");
      return false;
    }
    if (fs::exists(status)) {
      if (!fs::is_directory(status)) {
        Problem(mOut.string(), 0, "exists and is not a folder");
        return false;
      }
      // Files of an earlier run would ship with this one (an old scenario the source no longer
      // has), so only a new or empty folder is written.
      if (!fs::is_empty(mOut, ec) || ec) {
        Problem(mOut.string(), 0, "exists and is not empty; give a new or empty output folder");
        return false;
      }
    }
    return true;
  }

  // A file link is packed as the file it names only when that file lies in the source folder;
  // a link that leads out of it would pack (or, unpacking, overwrite) a file elsewhere.
  bool LinkStaysInside(const fs::directory_entry& entry, const std::string& rel) {
    std::error_code ec;
    const fs::path target = fs::read_symlink(entry.path(), ec);
    const fs::path real = fs::canonical(entry.path(), ec);
    if (ec) {
      Problem(rel, 0, "is a link to " + target.string() + ", which does not exist; refused");
      return false;
    }
    if (!Inside(real, mRealSrc)) {
      Problem(rel, 0, "is a link to " + target.string() + ", outside the source folder; refused");
      return false;
    }
    return true;
  }

  // Every folder and file below the source, sorted so that runs are reproducible.
  bool List(std::vector<fs::path>& folders, std::vector<fs::path>& files) {
    std::error_code ec;
    fs::recursive_directory_iterator it(mSrc, ec), end;
    if (ec) {
      Problem(mSrc.string(), 0, "cannot be read: " + ec.message());
      return false;
    }
    for (; it != end; it.increment(ec)) {
      if (ec) {
        Problem(mSrc.string(), 0, "cannot be read: " + ec.message());
        return false;
      }
      const fs::directory_entry& entry = *it;
      // Named from the walked path itself: resolving links here would turn a link's name into
      // wherever it points.
      std::string rel = Relative(entry.path()).generic_string();
      if (entry.is_symlink() && entry.is_directory()) {
        Warning(rel, 0, "folder link not followed");
        continue;
      }
      if (entry.is_symlink() && !LinkStaysInside(entry, rel)) continue;
      if (entry.is_directory()) {
        folders.push_back(entry.path());
      } else if (entry.is_regular_file()) {
        files.push_back(entry.path());
      } else {
        Warning(rel, 0, "not a regular file; skipped");
      }
      if (mPacking && !NameHasShiftJisForm(entry.path().filename().string())) {
        Warning(rel, 0, "the name has no Shift-JIS form, so no scenario can refer to it");
      }
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    return true;
  }

  fs::path Relative(const fs::path& walked) const { return walked.lexically_relative(mSrc); }

  const Kind* KindOf(const std::string& ext) const {
    for (const Kind& k : kKinds) {
      if (ext == (mPacking ? k.plainExt : k.storedExt)) return &k;
    }
    return nullptr;
  }

  void Plan(const fs::path& file) {
    Job job;
    job.source = file;
    fs::path rel = Relative(file);
    job.where = rel.generic_string();
    if (!StaysBelow(rel)) {
      Problem(job.where, 0, "lies outside the source folder");
      return;
    }
    std::string topFolder = Lower(rel.begin()->string());
    bool inFontFolder = std::distance(rel.begin(), rel.end()) > 1 && topFolder == "tumufont";
    bool isSettings = rel == rel.filename() && Lower(rel.filename().string()) == "tumu.ini";
    std::string ext = Lower(rel.extension().string());
    const Kind* kind = inFontFolder || isSettings ? nullptr : KindOf(ext);

    if (isSettings) {
      job.form = Form::kSettings;
    } else if (kind != nullptr) {
      job.form = kind->form;
      if (mPacking) {
        rel.replace_extension(kind->storedExt);
      } else {
        job.movie = std::string(kind->storedExt) == ".sa1";
        rel.replace_extension(kind->plainExt);
      }
    }
    job.relative = rel.generic_string();
    if (job.form == Form::kScenario || job.form == Form::kSettings) ConvertText(job);
    mJobs.push_back(std::move(job));
  }

  void ConvertText(Job& job) {
    const std::string& where = job.where;
    std::string bytes;
    if (!ReadFile(job.source, bytes)) {
      Problem(where, 0, "cannot be read");
      return;
    }
    std::vector<TextProblem> problems;
    std::string converted;
    bool ok = true;
    if (mPacking) {
      ok = PackText(bytes, converted, problems);
      if (ok && job.form == Form::kScenario) {
        // The player reads a scenario in text mode and unscrambles afterwards: check that this
        // gives back exactly the converted text.
        std::string stored = converted;
        Scramble(stored, Form::kScenario);
        std::string back = TextModeRead(stored);
        Scramble(back, Form::kScenario);
        if (back != converted) {
          problems.push_back({0, "would not read back unchanged"});
          ok = false;
        }
      }
      if (ok) WarnAboutLimits(where, converted, job.form);
    } else {
      std::string plain = TextModeRead(bytes);
      if (job.form == Form::kScenario) Scramble(plain, Form::kScenario);
      ok = UnpackText(plain, converted, problems);
    }
    for (const TextProblem& p : problems) Problem(where, p.line, p.message);
    if (ok) job.text = std::move(converted);
  }

  // Limits the player enforces at run time; packing such a file is allowed (a game may test
  // them on purpose), but the author should know.
  static void WarnAboutLimits(const std::string& where, const std::string& sjis, Form form) {
    int line = 0;
    if (form == Form::kScenario) {
      // The player drops TABs before it measures a line, and it stops at the line feed that
      // ends line 4500: 4500 lines with a final line feed are already too many.
      std::string withoutTabs;
      for (char c : sjis) {
        if (c != '\t') withoutTabs.push_back(c);
      }
      if (LongestLine(withoutTabs, line) > 94)
        Warning(where, line, "longer than 94 bytes of Shift-JIS; the player stops there");
      if (std::count(sjis.begin(), sjis.end(), '\n') >= 4500)
        Warning(where, 4500, "a line feed ends line 4500; the player stops there");
      return;
    }
    if (LongestLine(sjis, line) > 95)
      Warning(where, line, "longer than 95 bytes; the player ignores the whole file");
    if (CountLines(sjis) > 200)
      Warning(where, 201, "more than 200 lines; the player ignores the whole file");
  }

  void CheckCollisions(const std::vector<fs::path>& folders) {
    // The player matches names without regard to letter case, so two names that differ only in
    // case (or that become the same stored name) would hide one another.
    std::map<std::string, std::string> seen;
    auto claim = [&](const std::string& relative, const std::string& from) {
      auto [it, inserted] = seen.emplace(Lower(relative), from);
      if (!inserted) Problem(from, 0, "would be stored as " + relative + ", like " + it->second);
    };
    for (const fs::path& f : folders) {
      std::string rel = Relative(f).generic_string();
      claim(rel, rel);
    }
    for (const Job& job : mJobs) {
      if (job.movie) continue;  // named by content when written; checked there
      claim(job.relative, job.where);
    }
  }

  void CheckStartScenario() {
    for (const Job& job : mJobs) {
      if (Lower(job.relative) == "start.st1" && job.form == Form::kScenario) return;
    }
    Problem(mSrc.string(), 0, "has no start scenario start.txt");
  }

  // The container of a stored movie decides the extension it gets back.
  static const char* MovieExtension(const std::string& head) {
    if (head.size() >= 11 && head.compare(0, 4, "RIFF") == 0 && head.compare(8, 3, "AVI") == 0) {
      return ".avi";
    }
    if (head.size() >= 8 && head.compare(4, 4, "ftyp") == 0) return ".mp4";
    if (head.compare(0, 4, "\x1A\x45\xDF\xA3") == 0) return ".mkv";
    if (head.compare(0, 4, "\x30\x26\xB2\x75") == 0) return ".wmv";
    return ".mpg";
  }

  // Everything is written into a new folder beside the output folder, which becomes the output
  // folder only when every file is written; a failure removes it, so nothing half-written is
  // left where the output should be.
  bool WriteAll(const std::vector<fs::path>& folders) {
    std::error_code ec;
    const fs::path parent = fs::absolute(mOut, ec).parent_path();
    fs::create_directories(parent, ec);
    // Built by appending: GCC 12 at -O3 sees a false overlap in "." + name + suffix.
    std::string name = ".";
    name += mOut.filename().string();
    name += ".pack-XXXXXX";
    std::string pattern = (parent / name).string();
    if (mkdtemp(pattern.data()) == nullptr) {
      Problem(parent.string(), 0, "cannot create a folder to write into");
      return false;
    }
    const fs::path staging = pattern;
    bool ok = Write(staging, folders);
    if (ok) {
      // mkdtemp made the folder private, which it stays while it is written; the output gets
      // the permissions of any new folder.
      const mode_t mask = umask(0);
      umask(mask);
      fs::permissions(staging, fs::perms::all & ~static_cast<fs::perms>(mask), ec);
      // An empty output folder that already exists gives way to the written one.
      if (fs::is_directory(fs::symlink_status(mOut, ec))) fs::remove(mOut, ec);
      fs::rename(staging, mOut, ec);
      if (ec) {
        Problem(mOut.string(), 0, "cannot be created: " + ec.message());
        ok = false;
      }
    }
    if (!ok) {
      fs::remove_all(staging, ec);
      std::fprintf(stderr, "tsumugi-pack: nothing written to %s\n", mOut.string().c_str());
    }
    return ok;
  }

  // The target of a relative destination, refused unless it lies below the folder written.
  bool Target(const fs::path& root, const std::string& relative, const std::string& where,
              fs::path& target) {
    const fs::path rel(relative);
    if (!StaysBelow(rel)) {
      Problem(where, 0, "would be written outside " + mOut.string() + "; refused");
      return false;
    }
    target = root / rel;
    return true;
  }

  bool Write(const fs::path& root, const std::vector<fs::path>& folders) {
    std::error_code ec;
    for (const fs::path& f : folders) {
      fs::path target;
      const std::string rel = Relative(f).generic_string();
      if (!Target(root, rel, rel, target)) return false;
      fs::create_directories(target, ec);
    }
    std::map<std::string, std::string> movies;
    for (Job& job : mJobs) {
      const std::string& where = job.where;
      fs::path target;
      if (!Target(root, job.relative, where, target)) continue;
      std::string bytes;
      if (job.text) {
        bytes = std::move(*job.text);
        if (job.form == Form::kScenario && mPacking) Scramble(bytes, Form::kScenario);
      } else if (job.form == Form::kCopy && !job.movie) {
        if (!fs::copy_file(job.source, target, fs::copy_options::overwrite_existing, ec)) {
          Problem(where, 0, "cannot be copied: " + ec.message());
        }
        continue;
      } else if (!ReadFile(job.source, bytes)) {
        Problem(where, 0, "cannot be read");
        continue;
      }
      if (job.form == Form::kMarked) {
        if (mPacking) {
          if (bytes.compare(0, 2, "BM") != 0) Warning(where, 0, "does not begin with \"BM\"");
          bytes.insert(0, kMarker);
        } else if (bytes.compare(0, 2, kMarker) == 0) {
          bytes.erase(0, 2);
        }
      }
      if (job.form == Form::kByte || job.form == Form::kWord) Scramble(bytes, job.form);
      if (job.movie) {
        target.replace_extension(MovieExtension(bytes.substr(0, 16)));
        std::string key = Lower(target.lexically_relative(root).generic_string());
        if (!movies.emplace(key, where).second) {
          Problem(where, 0, "would be unpacked as " + key + " like another movie");
          continue;
        }
      }
      if (!WriteFile(target, bytes)) Problem(where, 0, "cannot write " + job.relative);
    }
    return !mFailed;
  }

  fs::path mSrc;
  fs::path mRealSrc;  // the source folder with its links resolved
  fs::path mOut;
  bool mPacking;
  bool mFailed = false;
  std::vector<Job> mJobs;
};

}  // namespace

int Pack(const std::string& src, const std::string& out) { return Walk(src, out, true).Run(); }

int Unpack(const std::string& src, const std::string& out) { return Walk(src, out, false).Run(); }

}  // namespace tsumugi::pack
