// The fonts of the four text kinds: made the one common way, one current font each, and the
// command ＃フォント that sets the dialogue face.
#include "text/fonts.h"

#include <algorithm>
#include <cstdio>

#include "base/error_report.h"
#include "base/parameters.h"
#include "base/text_search.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

// The current font of each kind, in FontKind order.
std::unique_ptr<platform::Font> sFonts[4];

constexpr int kFixedKindHeight = 18;

int Index(FontKind kind) { return static_cast<int>(kind); }

int HeightOf(FontKind kind) {
  switch (kind) {
    case FontKind::kDialogue:
      return g.moji_size;
    case FontKind::kTyping:
      return g.type_size;
    case FontKind::kChoice:
    case FontKind::kVariableDisplay:
      break;
  }
  return kFixedKindHeight;
}

const char* FallbackOf(FontKind kind) {
  return kind == FontKind::kDialogue ? u8"ＭＳ Ｐゴシック"_sj : u8"ＭＳ ゴシック"_sj;
}

// The face settings are fixed-size strings that a restored state may leave without an end;
// the face asked for is at most the setting's bytes.
template <size_t N>
std::string FaceText(const char (&face)[N]) {
  return std::string(face, std::find(face, face + N, '\0'));
}

bool MakeFont(FontKind kind, const char* fallback) {
  std::string face;
  switch (kind) {
    case FontKind::kDialogue:
      face = FaceText(g.Font_name);
      break;
    case FontKind::kChoice:
      face = FaceText(g.Font_name_sen);
      break;
    case FontKind::kVariableDisplay:
      face = FaceText(g.Font_name_henSu);
      break;
    case FontKind::kTyping:
      face = FaceText(g.Font_name_type);
      break;
  }
  // The old font goes first: a kind holds one font at a time.
  sFonts[Index(kind)].reset();
  sFonts[Index(kind)] = CreateTextFont(face.c_str(), HeightOf(kind), fallback);
  return sFonts[Index(kind)] != nullptr;
}

template <size_t N>
void SetFace(char (&setting)[N], const char* face) {
  std::snprintf(setting, N, "%s", face);
}

}  // namespace

int ClampFontHeight(int size) { return std::clamp(size, 1, kMaxFontHeight); }

std::unique_ptr<platform::Font> CreateTextFont(const char* faceSjis, int height,
                                               const char* fallbackSjis) {
  platform::FontRequest request;
  request.faceSjis = faceSjis != nullptr ? faceSjis : "";
  request.fallbackSjis = fallbackSjis != nullptr ? fallbackSjis : "";
  request.height = ClampFontHeight(height);
  return platform::Plat().text->CreateFont(request);
}

bool MakeKindFont(FontKind kind) { return MakeFont(kind, FallbackOf(kind)); }

const platform::Font* KindFont(FontKind kind) {
  if (!sFonts[Index(kind)]) MakeKindFont(kind);
  return sFonts[Index(kind)].get();
}

const platform::Font* DialogueFont() { return KindFont(FontKind::kDialogue); }
const platform::Font* ChoiceFont() { return KindFont(FontKind::kChoice); }
const platform::Font* VariableDisplayFont() { return KindFont(FontKind::kVariableDisplay); }
const platform::Font* TypingFont() { return KindFont(FontKind::kTyping); }

void RecreateDialogueFont() { MakeKindFont(FontKind::kDialogue); }

void RecreateFonts() {
  // After a restore the dialogue face falls back to the system's default face.
  MakeFont(FontKind::kDialogue, "");
  MakeKindFont(FontKind::kChoice);
  MakeKindFont(FontKind::kVariableDisplay);
  MakeKindFont(FontKind::kTyping);
}

void ReleaseFonts() {
  for (auto& font : sFonts) font.reset();
}

void FontCommand() {
  const char* line = NextParameterLine(u8"＃フォントの指定がありません"_sj, "");
  if (line == nullptr) return;
  const bool fixed = FindText(line, u8"固定"_sj) >= 0;
  if (BeginsWith(line, u8"ゴシック"_sj)) {
    // Only the setting: the next text style change makes the font.
    SetFace(g.Font_name, fixed ? u8"ＭＳ ゴシック"_sj : u8"ＭＳ Ｐゴシック"_sj);
    return;
  }
  if (BeginsWith(line, u8"明朝"_sj)) {
    SetFace(g.Font_name, fixed ? u8"ＭＳ 明朝"_sj : u8"ＭＳ Ｐ明朝"_sj);
    return;
  }
  SetFace(g.Font_name, line);
  // A face that cannot be taken falls back to the default face without a word, as GDI's font
  // mapper does; only a renderer that can make no font at all is reported.
  if (!MakeFont(FontKind::kDialogue, "")) {
    ErrorReport(u8"フォント指定が間違っています"_sj, g.Font_name);
  }
}

}  // namespace tsumugi
