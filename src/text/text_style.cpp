// The style word lists. Each list is searched in its order and the first word found anywhere
// in the line wins, so a longer word stands before the shorter one it contains (赤紫 before 赤,
// やや暗 before 暗, 極大 before 大). The search is a plain byte search: a word counts even where
// its bytes begin inside another character, as a name such as 大介 gives the size of 大.
#include "text/text_style.h"

#include <algorithm>

#include "base/text_search.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"
#include "text/fonts.h"

namespace tsumugi {

namespace {

struct ColorWord {
  const char* word;
  Rgb color;
};

constexpr ColorWord kColorWords[] = {
    {u8"オレンジ"_sj, {255, 128, 0}}, {u8"赤紫"_sj, {255, 0, 128}},
    {u8"黄緑"_sj, {128, 255, 0}},     {u8"青緑"_sj, {0, 255, 128}},
    {u8"青紫"_sj, {128, 0, 255}},     {u8"マリン"_sj, {0, 128, 255}},
    {u8"赤"_sj, {255, 0, 0}},         {u8"緑"_sj, {0, 255, 0}},
    {u8"青"_sj, {0, 0, 255}},         {u8"黄"_sj, {255, 255, 0}},
    {u8"シアン"_sj, {0, 255, 255}},   {u8"マゼン"_sj, {255, 0, 255}},
    {u8"紫"_sj, {128, 0, 128}},       {u8"茶"_sj, {128, 0, 0}},
    {u8"ピンク"_sj, {255, 128, 128}}, {u8"レッド"_sj, {255, 0, 0}},
    {u8"イエロ"_sj, {255, 255, 0}},   {u8"グリーン"_sj, {0, 255, 0}},
    {u8"ブル"_sj, {0, 0, 255}},       {u8"黒"_sj, {0, 0, 0}},
    {u8"グレ"_sj, {128, 128, 128}},   {u8"灰"_sj, {128, 128, 128}},
};

// c * multiply / divide + add, for each channel.
struct BrightnessWord {
  const char* word;
  int multiply;
  int divide;
  int add;
};

constexpr BrightnessWord kBrightnessWords[] = {
    {u8"やや暗"_sj, 3, 4, 0},     {u8"やや明"_sj, 3, 4, 64}, {u8"かなり暗"_sj, 1, 4, 0},
    {u8"かなり明"_sj, 1, 4, 192}, {u8"暗"_sj, 1, 2, 0},      {u8"明"_sj, 1, 2, 128},
    {u8"ライト"_sj, 1, 2, 128},
};

struct SizeWord {
  const char* word;
  int size;
};

constexpr SizeWord kSizeWords[] = {
    {u8"極大"_sj, 80},   {u8"特大"_sj, 80}, {u8"極小"_sj, 8}, {u8"やや大"_sj, 23},
    {u8"やや小"_sj, 14}, {u8"大"_sj, 38},   {u8"小"_sj, 11},
};

int Channel(int c, const BrightnessWord& b) {
  return std::clamp(c * b.multiply / b.divide + b.add, 0, 255);
}

}  // namespace

Rgb TextStyleColor(const char* line) {
  Rgb color = kDefaultTextColor;
  for (const ColorWord& c : kColorWords) {
    if (Contains(line, c.word)) {
      color = c.color;
      break;
    }
  }
  for (const BrightnessWord& b : kBrightnessWords) {
    if (Contains(line, b.word)) {
      color = {Channel(color.r, b), Channel(color.g, b), Channel(color.b, b)};
      break;
    }
  }
  return color;
}

int TextStyleSize(const char* line) {
  for (const SizeWord& s : kSizeWords) {
    if (Contains(line, s.word)) return s.size;
  }
  return kDefaultTextSize;
}

void ApplyTextStyle(const char* line) {
  const Rgb color = TextStyleColor(line);
  g.moji_r = color.r;
  g.moji_g = color.g;
  g.moji_b = color.b;
  g.moji_size = TextStyleSize(line);
  RecreateDialogueFont();
}

}  // namespace tsumugi
