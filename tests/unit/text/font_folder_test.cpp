// The font folder: which entries are font files, the five messages, the limit of 20 files,
// files that cannot be registered, and the registered faces found by their names.
#include "text/font_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sjis_literal.h"
#include "text/fonts.h"
#include "text_fixture.h"

namespace tsumugi::test {
namespace {

// Builds the expected message texts around a file name, so that the cases below state which
// message they want and for which entry.
class FontFolderTest : public TextTestBase {
 protected:
  static std::string NotAFont(const std::string& name) {
    return u8"●フォントファイルでのミス\n\n「"_sj + name +
           u8"」は\nフォントファイルではありません"_sj;
  }
  static std::string Failed(const std::string& name) {
    return name + u8" のフォント組み込みに失敗しました"_sj;
  }
  static std::string FolderInside(const std::string& name) {
    return u8"●フォントフォルダでのミス\n\n「tumufont」内にはフォルダを作らないでください\n「"_sj +
           name + u8"」"_sj;
  }
  static std::string Bytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Reads just the first font_file_MAX entries, as the count and not the array decides what is
  // listed.
  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    for (int i = 0; i < g.font_file_MAX; ++i) names.push_back(g.font_file_list[i]);
    return names;
  }
};

// A TrueType collection header that claims 1000 faces, none of which is there.
std::string ThousandFaceCollection() {
  // All numbers are big-endian: version 1.0, then 0x3E8 = 1000 faces, then one offset of 0x1000 =
  // 4096 for each. The whole file is 12 + 4000 = 4012 bytes, so every offset points past its end.
  std::string bytes = "ttcf";
  bytes += std::string("\x00\x01\x00\x00", 4);
  bytes += std::string("\x00\x00\x03\xE8", 4);
  for (int i = 0; i < 1000; ++i) bytes += std::string("\x00\x00\x10\x00", 4);
  return bytes;
}

// One entry a case puts into the font folder.
struct Entry {
  // The kind decides how the entry is made on disk; folders and pipes ignore the content.
  enum Kind { kLink, kBytes, kFolder, kFifo } kind;
  const char* name;
  std::string content;  // the link's target, or the file's bytes
};

TEST_F(FontFolderTest, FolderRules) {
  struct Case {
    const char* what;
    std::vector<Entry> entries;
    std::vector<std::string> boxes;
    std::vector<std::string> listed;
    // The expected Add_fontF, a flag and not a count: three good fonts give 1, and so do six
    // listed files that all fail to register.
    int added;
  };
  // The start of a real font: its header is genuine, but the data it refers to is cut away.
  const std::string cut = Bytes(kIpaGothic).substr(0, 1000);
  // Messages and names are compared in order. "a.ttf", "B.fon", "c.Ttc" shows a sort that ignores
  // case, since plain byte order would put the capital B first. An entry rejected for its name or
  // for being a folder is reported and not listed, while a file that fails to register stays in
  // the list.
  const Case cases[] = {
      {"no folder", {}, {}, {}, 0},
      {"a folder in it", {{Entry::kFolder, ".keep", ""}}, {FolderInside(".keep")}, {}, 0},
      {"capital extension and a text file",
       {{Entry::kLink, "A.TTF", kIpaPMincho}, {Entry::kBytes, "readme.txt", "x"}},
       {NotAFont("readme.txt")},
       {"A.TTF"},
       1},
      {"\".ttf\" alone", {{Entry::kBytes, ".ttf", "x"}}, {NotAFont(".ttf")}, {}, 0},
      {"the three endings in any case, in name order",
       {{Entry::kLink, "c.Ttc", kIpaGothic},
        {Entry::kLink, "B.fon", kIpaGothic},
        {Entry::kLink, "a.ttf", kIpaGothic}},
       {},
       {"a.ttf", "B.fon", "c.Ttc"},
       1},
      {"a folder named a.ttf", {{Entry::kFolder, "a.ttf", ""}}, {FolderInside("a.ttf")}, {}, 0},
      {"files that are no fonts",
       {{Entry::kBytes, "._x.ttf", std::string("\x00\x05\x16\x07\x00\x02\x00\x00", 8)},
        {Entry::kBytes, "cut.ttf", cut},
        {Entry::kBytes, "empty.ttf", ""},
        {Entry::kBytes, "random.ttf", std::string(4000, '\x5A')},
        {Entry::kBytes, "thousand.ttc", ThousandFaceCollection()},
        {Entry::kFifo, "pipe.ttf", ""}},
       {Failed("._x.ttf"), Failed("cut.ttf"), Failed("empty.ttf"), Failed("pipe.ttf"),
        Failed("random.ttf"), Failed("thousand.ttc")},
       {"._x.ttf", "cut.ttf", "empty.ttf", "pipe.ttf", "random.ttf", "thousand.ttc"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts without the folder; the one with no entries leaves it missing, which must
    // pass without a message.
    std::filesystem::remove_all(Host("tumufont"));
    if (!c.entries.empty()) std::filesystem::create_directory(Host("tumufont"));
    for (const Entry& e : c.entries) {
      const std::string name = std::string("tumufont/") + e.name;
      switch (e.kind) {
        case Entry::kLink:
          Link(name, e.content);
          break;
        case Entry::kBytes:
          Put(name, e.content);
          break;
        case Entry::kFolder:
          std::filesystem::create_directory(Host(name));
          break;
        case Entry::kFifo:
          // A pipe without a writer: a plain blocking open for reading would wait forever, so
          // registration has to turn it down without hanging.
          ASSERT_EQ(mkfifo(Host(name).c_str(), 0600), 0);
          break;
      }
    }
    // The folder was rebuilt behind the platform layer's back; a cached listing could still show
    // the entries of the case before.
    platform::InvalidateListingCache();
    mPlatform.messageBoxes.ClearShown();
    RegisterFontFolder();
    EXPECT_EQ(Boxes(), c.boxes);
    EXPECT_EQ(Listed(), c.listed);
    EXPECT_EQ(g.Add_fontF, c.added);
    for (const auto& box : mPlatform.messageBoxes.Shown()) {
      EXPECT_EQ(box.captionSjis, std::string(g.WindowTitle));
    }
    // Removes what this case registered, so that neither its fonts nor the flag carry over into
    // the next one.
    UnregisterFontFolder();
    EXPECT_EQ(g.Add_fontF, 0);
  }
}

TEST_F(FontFolderTest, MoreThanTwentyFontFilesRegisterNone) {
  // The two sides of the limit: 20 files are still accepted, 21 are refused as a whole.
  for (int files : {20, 21}) {
    SCOPED_TRACE(files);
    std::filesystem::remove_all(Host("tumufont"));
    for (int i = 1; i <= files; ++i) Put("tumufont/f" + std::to_string(100 + i) + ".ttf", "");
    mPlatform.messageBoxes.ClearShown();
    RegisterFontFolder();
    if (files == 20) {
      // All are listed and tried: each empty file is reported.
      EXPECT_EQ(g.font_file_MAX, 20);
      EXPECT_EQ(g.Add_fontF, 1);
      EXPECT_EQ(Boxes().size(), 20u);
    } else {
      // One message for the whole folder and no failure per file: the limit is applied before any
      // file is registered, and the list is left empty.
      EXPECT_EQ(
          Boxes(),
          std::vector<std::string>{
              u8"●フォントフォルダでのミス\n\nフォントファイルが２０を超えました\n安全のためフォントの登録を中止します"_sj});
      EXPECT_EQ(g.font_file_MAX, 0);
      EXPECT_EQ(g.Add_fontF, 0);
    }
  }
}

TEST_F(FontFolderTest, RegisteredFacesAreFoundByEveryFamilyNameUntilRemoved) {
  // The three options give the font three different family names, and each must lead to the same
  // file. The cast is needed because a u8 literal is not a plain char string in C++20.
  MakeFont(
      kDejaVuSans, Host("tumufont/names.ttf"),
      reinterpret_cast<const char*>(
          u8"--family 'つむぎ角' --sjis-family 'ＳＪＩＳ角' --mac-sjis-family 'マック角' --kana"));
  MakeFont(kDejaVuSans, Host("tumufont/latin.ttf"), "--family 'Latin Only Sans'");
  RegisterFontFolder();
  ASSERT_EQ(g.Add_fontF, 1);
  // No message for the Latin font either: it registers like the other, and is passed over later,
  // when a font is created by its name.
  EXPECT_TRUE(Boxes().empty());
  // Both sides are made canonical before comparing, so links or a different spelling of the
  // folder's path do not matter.
  const std::string names = std::filesystem::canonical(Host("tumufont/names.ttf")).string();
  for (const char* face : {u8"つむぎ角"_sj, u8"ＳＪＩＳ角"_sj, u8"マック角"_sj}) {
    auto font = CreateTextFont(face, 18, u8"ＭＳ ゴシック"_sj);
    EXPECT_EQ(
        std::filesystem::canonical(platform::FreeTypeTextRenderer::LocationOf(font.get()).path)
            .string(),
        names)
        << face;
  }
  // A face without Japanese is not taken: the kind's fallback is.
  auto latin = CreateTextFont("Latin Only Sans", 18, u8"ＭＳ ゴシック"_sj);
  EXPECT_EQ(platform::FreeTypeTextRenderer::LocationOf(latin.get()).path, kIpaGothic);
  UnregisterFontFolder();
  // The same name that found names.ttf above now ends at the fallback, so removal must also drop
  // the names and not just clear the flag.
  auto gone = CreateTextFont(u8"つむぎ角"_sj, 18, u8"ＭＳ ゴシック"_sj);
  EXPECT_EQ(platform::FreeTypeTextRenderer::LocationOf(gone.get()).path, kIpaGothic);
}

TEST_F(FontFolderTest, AFolderFaceLackingAGlyphBorrowsItInItsWidth) {
  // Copies a proportional Japanese font under a new family name and cuts one character out of it,
  // so a lookup of 字 in this face has to go elsewhere.
  MakeFont("/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf", Host("tumufont/tsumugi.ttf"),
           reinterpret_cast<const char*>(u8"--family 'つむぎゴシック' --cut '字'"));
  RegisterFontFolder();
  std::snprintf(g.Font_name, sizeof g.Font_name, "%s", u8"つむぎゴシック"_sj);
  g.moji_size = 18;
  // Name and size must both be set before this call, which makes the dialogue font from them.
  RecreateDialogueFont();
  const platform::Font* font = DialogueFont();
  EXPECT_EQ(std::filesystem::path(platform::FreeTypeTextRenderer::LocationOf(font).path).filename(),
            "tsumugi.ttf");
  // The face is sized by its Windows metrics (an em of 17 pixels in a cell of 18); the cut
  // character comes from IPAPGothic, in the face's full width.
  EXPECT_EQ(mRenderer.TextExtent(u8"字"_sj, font).width, 17);
  // A character the face still has, as the measure for the borrowed one: both must advance by 17.
  EXPECT_EQ(mRenderer.TextExtent(u8"漢"_sj, font).width, 17);
  // It is the stand-in's own glyph: the same ink as IPAPGothic draws at that height.
  auto standIn = CreateTextFont(u8"ＭＳ Ｐゴシック"_sj, 18, "");
  // Draws the character in the default style on a white surface and counts the pure black pixels,
  // 0 in the 565 format. Equal counts serve as the sign of equal glyphs.
  auto ink = [this](const platform::Font* f) {
    platform::Surface s(40, 24);
    s.FillAll(platform::RgbTo565(255, 255, 255));
    mRenderer.TextOut(s, 0, 0, u8"字"_sj, f, platform::TextStyle{});
    const uint16_t* begin = s.Pixels();
    return std::count(begin, begin + s.Width() * s.Height(), uint16_t{0});
  };
  // Without this lower bound the comparison below would also hold if both fonts drew nothing at
  // all.
  EXPECT_GT(ink(font), 20);
  EXPECT_EQ(ink(font), ink(standIn.get()));
}

}  // namespace
}  // namespace tsumugi::test
