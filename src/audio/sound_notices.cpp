// The notices: red frame, white panel, lines in the device context's standard font 30 pixels
// apart, then the beep and the wait of an error page.
#include "audio/sound_notices.h"

#include <iterator>

#include "base/back_buffer.h"
#include "base/pixel_format.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

template <size_t N>
void ShowNotice(const char* const (&lines)[N]) {
  platform::Surface& back = BackBuffer();
  back.FillAll(RgbToPixel(255, 0, 0));
  back.Fill(platform::Rect{40, 40, 40 + 560, 40 + 400}, RgbToPixel(255, 255, 255));
  platform::TextRenderer* text = platform::Plat().text;
  const platform::Font* font = text->DefaultFont();
  const platform::TextStyle style;  // a fresh device context: black on opaque white
  for (size_t i = 0; i < N; ++i) {
    text->TextOut(back, 100, 60 + 30 * static_cast<int>(i), lines[i], font, style);
  }
  Present();
  platform::Plat().window->Beep();
  g.clk_mati = 1;
  g.ErrorShowing = 1;
}

}  // namespace

void ShowWaveChannelNotice() {
  static constexpr const char* kLines[] = {
      u8"●注意"_sj,
      "",
      u8"このマシンはＷａｖを鳴らすための"_sj,
      u8"チャンネルが一つしかありません。"_sj,
      "",
      u8"このゲームはＭＰ３を使用しますが、"_sj,
      u8"Ｗａｖチャンネルが一つのため"_sj,
      u8"音（Ｗａｖ）とＭＰ３が同時に鳴らない可能性があります。"_sj,
      "",
      u8"Ｅｓｃキーを押すとゲームは終了します。"_sj,
      u8"クリックするとゲームを再開します。"_sj,
      "",
  };
  static_assert(std::size(kLines) == 12);
  ShowNotice(kLines);
}

void ShowMp3Notice() {
  // The sixth line named a download site; there is none to name, so it stays empty and the
  // lines keep their places.
  static constexpr const char* kLines[] = {
      u8"このゲームはＭＰ３を使用しています。"_sj,
      u8"ＭＰ３を鳴らすためにはＩＥ５．０以上のバージョンを"_sj,
      u8"インストールする必要があります。"_sj,
      u8"ＩＥ５．０以上のバージョンは"_sj,
      u8"マイクロソフト社のダウンロード・サイト"_sj,
      "",
      u8"でダウンロードできますので、"_sj,
      u8"ダウンロード後に、ＩＥ５．０以上を"_sj,
      u8"インストールしてからゲームを再開してください。"_sj,
      u8"Ｅｓｃキーを押すとゲームは終了します。"_sj,
      u8"クリックするとゲームを再開します。"_sj,
      u8"（ただしこの場合はＭＰ３は鳴りません、ご了承ください）"_sj,
  };
  static_assert(std::size(kLines) == 12);
  ShowNotice(kLines);
}

}  // namespace tsumugi
