// The dialogue font: made through the platform's text service, kept until the style changes.
#include "text/text_font.h"

#include <memory>

#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

std::unique_ptr<platform::Font> sFont;

}  // namespace

const platform::Font* DialogueTextFont() {
  if (!sFont) RemakeDialogueTextFont();
  return sFont.get();
}

void RemakeDialogueTextFont() {
  sFont.reset();
  platform::FontRequest request;
  request.faceSjis = g.Font_name[0] != '\0' ? g.Font_name : u8"ＭＳ Ｐゴシック"_sj;
  request.height = g.moji_size;
  sFont = platform::Plat().text->CreateFont(request);
}

void ReleaseDialogueTextFont() { sFont.reset(); }

}  // namespace tsumugi
