// The font folder: its entries in the order Windows lists them, the folder's rules and five
// messages, registration with the text service. The registration lasts as long as this
// process and is seen by no other program; a crash leaves nothing registered behind.
#include "text/font_folder.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

constexpr const char* kFolder = "tumufont";

void Box(const std::string& text) {
  platform::Plat().messageBoxes->Show(g.WindowTitle, text, platform::MessageButtons::kOk);
}

// One of the folder's messages with a name in place of its %s.
std::string WithName(const char* before, const std::string& name, const char* after) {
  return std::string(before) + name + after;
}

bool IsFontFileName(const std::string& name) {
  if (name.size() <= 4) return false;
  std::string ending = name.substr(name.size() - 4);
  for (char& c : ending) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return ending == ".ttf" || ending == ".ttc" || ending == ".fon";
}

// The registration path of a listed file, "tumufont\NAME " as the game's system call takes it;
// the resolver drops the trailing blank as Windows does.
std::string RegistrationPath(const char* name) {
  char path[300];
  std::snprintf(path, sizeof path, "%s\\%s ", kFolder, name);
  return platform::ResolveGamePath(path);
}

}  // namespace

void RegisterFontFolder() {
  std::memset(g.font_file_list, 0, sizeof g.font_file_list);
  g.font_file_MAX = 0;
  g.Add_fontF = 0;
  if (platform::GameFileKind(kFolder) != 1) return;

  std::vector<platform::FolderEntry> entries;
  if (!platform::ListGameFolder(kFolder, entries)) return;
  int count = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const platform::FolderEntry& entry = entries[i];
    if (entry.folder) {
      if (entry.nameSjis == "." || entry.nameSjis == "..") continue;
      // The first entry Windows returns is ".", so the first of these two texts is only
      // ever seen on a listing without it.
      Box(WithName(
          i == 0
              ? u8"●フォントフォルダでのミス\n\n「tumufont」内にはフォルダを作らないで下さい\n「"_sj
              : u8"●フォントフォルダでのミス\n\n「tumufont」内にはフォルダを作らないでください\n「"_sj,
          entry.nameSjis, u8"」"_sj));
      continue;
    }
    if (!IsFontFileName(entry.nameSjis)) {
      Box(WithName(u8"●フォントファイルでのミス\n\n「"_sj, entry.nameSjis,
                   u8"」は\nフォントファイルではありません"_sj));
      continue;
    }
    if (count == kMaxFontFolderFiles) {
      Box(u8"●フォントフォルダでのミス\n\nフォントファイルが２０を超えました\n安全のためフォントの登録を中止します"_sj);
      return;
    }
    std::snprintf(g.font_file_list[count], sizeof g.font_file_list[count], "%s",
                  entry.nameSjis.c_str());
    ++count;
  }
  g.font_file_MAX = count;
  if (count == 0) return;
  for (int i = 0; i < count; ++i) {
    if (!platform::Plat().text->AddFontFile(RegistrationPath(g.font_file_list[i]))) {
      Box(WithName("", g.font_file_list[i], u8" のフォント組み込みに失敗しました"_sj));
    }
  }
  g.Add_fontF = 1;
}

void UnregisterFontFolder() {
  // The text service forgets every file it registered at once; the list names the same files.
  platform::Plat().text->RemoveAddedFonts();
  g.Add_fontF = 0;
}

}  // namespace tsumugi
