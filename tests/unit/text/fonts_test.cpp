// The fonts of the four text kinds: face, height and fallback of each, the clamp of restored
// sizes, ＃フォント and the recreation after a restore.
#include "text/fonts.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/inert_services.h"
#include "platform/sjis_literal.h"
#include "text_fixture.h"

namespace tsumugi::test {
namespace {

// Checks which font file and height the settings in g give to each text kind. The tests write face
// names and sizes into g, have the fonts made through MakeKindFont, FontCommand or RecreateFonts,
// and read the result back with FileOf and HeightOf. SetUp runs the base first, which installs
// mRenderer as the text service, and then gives each kind a known face. Pages() holds the errors
// reported, so an empty list means a fallback stayed silent.
class FontsTest : public TextTestBase {
 protected:
  void SetUp() override {
    TextTestBase::SetUp();
    SetFace(g.Font_name, u8"ＭＳ Ｐゴシック"_sj);
    SetFace(g.Font_name_sen, u8"ＭＳ ゴシック"_sj);
    SetFace(g.Font_name_henSu, u8"ＭＳ ゴシック"_sj);
    SetFace(g.Font_name_type, u8"ＭＳ Ｐゴシック"_sj);
  }
  // N comes from the array itself, so the setting must be passed as an array; a longer face is cut
  // to N - 1 bytes and still ends in a zero.
  template <size_t N>
  static void SetFace(char (&setting)[N], const char* face) {
    std::snprintf(setting, N, "%s", face);
  }
  static std::string FileOf(const platform::Font* font) {
    // Only the file name is compared, so the folder the font was found in does not matter.
    return std::filesystem::path(platform::FreeTypeTextRenderer::LocationOf(font).path)
        .filename()
        .string();
  }
  int HeightOf(const platform::Font* font) { return mRenderer.TextExtent("a", font).height; }
};

TEST_F(FontsTest, EachKindTakesItsFaceAndSizeAndFallsBackSilently) {
  struct Case {
    FontKind kind;
    const char* face;
    int size;  // moji_size or type_size where the kind has one
    const char* file;
    int height;
  };
  // The 80 in the choice and variable display rows is written nowhere by the switch below; the 18
  // expected there shows that these kinds ignore the size settings. An unknown face gives
  // ipagp.ttf for dialogue but ipag.ttf for choices.
  const Case cases[] = {
      {FontKind::kDialogue, u8"ＭＳ 明朝"_sj, 38, "ipam.ttf", 38},
      {FontKind::kDialogue, u8"ないフォント"_sj, 18, "ipagp.ttf", 18},
      {FontKind::kDialogue, "DejaVu Sans", 18, "ipagp.ttf", 18},  // no Japanese: not taken
      {FontKind::kChoice, u8"ないフォント"_sj, 80, "ipag.ttf", 18},
      {FontKind::kVariableDisplay, u8"ＭＳ Ｐ明朝"_sj, 80, "ipamp.ttf", 18},
      {FontKind::kTyping, "", 40, "ipag.ttf", 40},
      // Sizes a restored state may hold.
      {FontKind::kDialogue, u8"ＭＳ ゴシック"_sj, 0, "ipag.ttf", 1},
      {FontKind::kDialogue, u8"ＭＳ ゴシック"_sj, -7, "ipag.ttf", 1},
      {FontKind::kTyping, u8"ＭＳ ゴシック"_sj, INT_MAX, "ipag.ttf", kMaxFontHeight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.size));
    switch (c.kind) {
      case FontKind::kDialogue:
        SetFace(g.Font_name, c.face);
        g.moji_size = c.size;
        break;
      case FontKind::kChoice:
        SetFace(g.Font_name_sen, c.face);
        break;
      case FontKind::kVariableDisplay:
        SetFace(g.Font_name_henSu, c.face);
        break;
      case FontKind::kTyping:
        SetFace(g.Font_name_type, c.face);
        g.type_size = c.size;
        break;
    }
    // Stops here on failure, before the font is looked up and measured.
    ASSERT_TRUE(MakeKindFont(c.kind));
    EXPECT_EQ(FileOf(KindFont(c.kind)), c.file);
    EXPECT_EQ(HeightOf(KindFont(c.kind)), c.height);
  }
  EXPECT_TRUE(Pages().empty());
}

TEST_F(FontsTest, FontCommand) {
  struct Case {
    const char* line;
    const char* face;  // Font_name afterwards
    const char* file;  // the dialogue font's file afterwards: a face only set waits
  };
  const Case cases[] = {
      {u8"ゴシック"_sj, u8"ＭＳ Ｐゴシック"_sj, "ipag.ttf"},
      {u8"ゴシック固定"_sj, u8"ＭＳ ゴシック"_sj, "ipag.ttf"},
      {u8"明朝"_sj, u8"ＭＳ Ｐ明朝"_sj, "ipag.ttf"},
      {u8"明朝　固定"_sj, u8"ＭＳ 明朝"_sj, "ipag.ttf"},
      {u8"ＭＳ 明朝"_sj, u8"ＭＳ 明朝"_sj, "ipam.ttf"},
      {u8"固定ゴシック"_sj, u8"固定ゴシック"_sj, "ipagp.ttf"},  // a face name: unknown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Each row starts from a dialogue font in ipag.ttf, so a row that still expects ipag.ttf shows
    // that the command changed Font_name alone.
    SetFace(g.Font_name, u8"ＭＳ ゴシック"_sj);
    ASSERT_TRUE(MakeKindFont(FontKind::kDialogue));
    SetLines({u8"＃フォント"_sj, c.line});
    g.CurrentLine = 0;
    FontCommand();
    EXPECT_EQ(g.CurrentLine, 1);
    EXPECT_STREQ(g.Font_name, c.face);
    EXPECT_EQ(FileOf(DialogueFont()), c.file);
    // The next style change takes the face that was only set.
    RecreateDialogueFont();
    EXPECT_EQ(HeightOf(DialogueFont()), g.moji_size);
  }
  EXPECT_TRUE(Pages().empty());

  // No page was reported up to here, so the single page below belongs to the empty face line.
  SetLines({u8"＃フォント"_sj, ""});
  g.CurrentLine = 0;
  FontCommand();
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"＃フォントの指定がありません"_sj);
  EXPECT_EQ(Pages()[0].secondText, "");
}

TEST_F(FontsTest, FontCommandReportsOnlyARendererThatMakesNoFont) {
  platform::InertTextRenderer inert;
  platform::Plat().text = &inert;
  SetLines({u8"＃フォント"_sj, u8"つむぎ"_sj});
  g.CurrentLine = 0;
  FontCommand();
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].message, u8"フォント指定が間違っています"_sj);
  EXPECT_EQ(Pages()[0].secondText, u8"つむぎ"_sj);
  // The fonts go while the inert renderer is still the service, and mRenderer returns before the
  // local renderer leaves scope, since TearDown releases through whatever is installed.
  ReleaseFonts();
  platform::Plat().text = &mRenderer;
}

TEST_F(FontsTest, RecreateFontsFollowsTheRestoredSettings) {
  ASSERT_EQ(FileOf(ChoiceFont()), "ipag.ttf");
  SetFace(g.Font_name, u8"ないフォント"_sj);
  SetFace(g.Font_name_sen, u8"ＭＳ 明朝"_sj);
  SetFace(g.Font_name_henSu, u8"ＭＳ Ｐ明朝"_sj);
  // Every byte is filled, so reading the face has to stop at the array's size; the name is unknown
  // and typing falls back to ipag.ttf.
  std::memset(g.Font_name_type, 'x', sizeof g.Font_name_type);  // no end in the setting
  g.moji_size = 23;
  // Below the smallest height, so the typing font comes out 1 high.
  g.type_size = -1;
  RecreateFonts();
  const platform::Font* now[] = {DialogueFont(), ChoiceFont(), VariableDisplayFont(), TypingFont()};
  EXPECT_EQ(FileOf(now[0]), "ipagp.ttf");  // the system's default face
  EXPECT_EQ(HeightOf(now[0]), 23);
  EXPECT_EQ(FileOf(now[1]), "ipam.ttf");
  EXPECT_EQ(FileOf(now[2]), "ipamp.ttf");
  EXPECT_EQ(FileOf(now[3]), "ipag.ttf");
  EXPECT_EQ(HeightOf(now[3]), 1);
}

}  // namespace
}  // namespace tsumugi::test
