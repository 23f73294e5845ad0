// Face lookup: files the game registered are searched first, the MS faces map to their IPA
// counterparts at Debian's fixed places (fontconfig only where those are missing), and a face
// fontconfig offers must really carry the family asked for (fontconfig would otherwise answer
// any name with its default sans face).
#include "platform/freetype/face_lookup.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace tsumugi::platform {

namespace {

struct MsFace {
  const char8_t* msName;
  const char* ipaFamily;
};

// The MS names as games write them (full-width letters, a half-width blank) and as English
// systems spell them.
const std::array<MsFace, 9> kMsFaces = {{
    {u8"ＭＳ Ｐゴシック", "IPAPGothic"},
    {u8"ＭＳ ゴシック", "IPAGothic"},
    {u8"ＭＳ Ｐ明朝", "IPAPMincho"},
    {u8"ＭＳ 明朝", "IPAMincho"},
    {u8"ＭＳ ＵＩゴシック", "IPAPGothic"},
    {u8"MS PGothic", "IPAPGothic"},
    {u8"MS Gothic", "IPAGothic"},
    {u8"MS PMincho", "IPAPMincho"},
    {u8"MS Mincho", "IPAMincho"},
}};

// Where Debian puts the IPA faces, for a system whose fontconfig does not list them.
constexpr std::array<std::pair<const char*, const char*>, 4> kIpaFiles = {{
    {"IPAGothic", "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"},
    {"IPAPGothic", "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"},
    {"IPAMincho", "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf"},
    {"IPAPMincho", "/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf"},
}};

// Family names compare as fontconfig compares them: blanks ignored, ASCII letters folded.
std::string FamilyKey(const char* s) {
  std::string key;
  for (; *s != '\0'; ++s) {
    char c = *s;
    if (c == ' ') continue;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    key.push_back(c);
  }
  return key;
}

bool SameFamily(const std::string& a, const char* b) {
  return FamilyKey(a.c_str()) == FamilyKey(b);
}

bool IsIpaFamily(const std::string& family) {
  for (const auto& [name, path] : kIpaFiles) {
    if (SameFamily(family, name)) return true;
  }
  return false;
}

}  // namespace

std::string MsFaceSubstitute(const std::string& faceUtf8) {
  for (const MsFace& face : kMsFaces) {
    if (SameFamily(faceUtf8, reinterpret_cast<const char*>(face.msName))) return face.ipaFamily;
  }
  return std::string();
}

FaceLookup::FaceLookup() {
  // fontconfig's configuration lives for the process; it is released at exit so that leak
  // checkers see a clean end.
  static const bool initialised = [] {
    const bool ok = FcInit() == FcTrue;
    std::atexit([] { FcFini(); });
    return ok;
  }();
  (void)initialised;
}

bool FaceLookup::FindFamily(const std::string& familyUtf8, FaceLocation& out) {
  if (familyUtf8.empty()) return false;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyUtf8.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  bool found = false;
  if (match != nullptr) {
    FcChar8* family = nullptr;
    for (int i = 0; !found && FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch;
         ++i) {
      found = SameFamily(familyUtf8, reinterpret_cast<const char*>(family));
    }
    FcChar8* file = nullptr;
    int index = 0;
    if (found && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      out.path = reinterpret_cast<const char*>(file);
      out.index = index;
      out.standIn = false;
    } else {
      found = false;
    }
    FcPatternDestroy(match);
  }
  return found;
}

bool FaceLookup::FindStandIn(const std::string& faceUtf8, FaceLocation& out) {
  std::string family = MsFaceSubstitute(faceUtf8);
  if (family.empty() && IsIpaFamily(faceUtf8)) family = faceUtf8;
  if (family.empty()) return false;
  // Debian's files first, so that the same name gives the same face on every machine.
  for (const auto& [name, path] : kIpaFiles) {
    if (SameFamily(family, name) && access(path, R_OK) == 0) {
      out = FaceLocation{path, 0, true};
      return true;
    }
  }
  if (!FindFamily(family, out)) return false;
  out.standIn = true;
  return true;
}

bool FaceLookup::Find(const std::string& faceUtf8, FaceLocation& out) {
  if (faceUtf8.empty()) return false;
  auto cached = mFound.find(faceUtf8);
  if (cached != mFound.end()) {
    out = cached->second.second;
    return cached->second.first;
  }
  bool found = false;
  for (const Added& added : mAdded) {
    if (SameFamily(faceUtf8, added.family.c_str())) {
      out = added.location;
      found = true;
      break;
    }
  }
  if (!found) found = FindStandIn(faceUtf8, out);
  if (!found) found = FindFamily(faceUtf8, out);
  if (!found) out = FaceLocation{};
  mFound.emplace(faceUtf8, std::make_pair(found, out));
  return found;
}

void FaceLookup::AddFile(const std::string& path,
                         const std::vector<std::vector<std::string>>& families) {
  // Registered for this process only: fontconfig's application fonts live in this process's
  // configuration and vanish with it.
  FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.c_str()));
  for (size_t i = 0; i < families.size(); ++i) {
    for (const std::string& family : families[i]) {
      if (!family.empty())
        mAdded.push_back({family, FaceLocation{path, static_cast<int>(i), false}});
    }
  }
  mFound.clear();
}

void FaceLookup::ClearAdded() {
  mAdded.clear();
  mFound.clear();
  FcConfigAppFontClear(nullptr);
}

}  // namespace tsumugi::platform
