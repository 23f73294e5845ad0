// The partial picture commands. The four pictures share their code through a table of their
// variables; their frames are drawn by the composition and stepped by the animation step.
#include "gfx/partial_pictures.h"

#include <cstring>

#include "base/error_report.h"
#include "base/evaluator.h"
#include "base/layer_surfaces.h"
#include "base/parameters.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "gfx/composition.h"
#include "gfx/picture_files.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

// The variables one partial picture's commands set.
struct PartialState {
  int& x;
  int& y;
  int& running;
  int& frame;
  int& last;
  int& direction;
  int& random;
  int& sound;
  int& visible;
  char* name;
  LayerSurface strip;
};

PartialState State(int n) {
  switch (n) {
    case 1:
      return {g.BuAni_1_BX,
              g.BuAni_1_BY,
              g.BuAni_1_s,
              g.BuAni_1_NO,
              g.BuAni_1_max,
              g.BuAni_1_i,
              g.BuAni_1_Rnd,
              g.BuAni_1_oto,
              g.hyo_BuAni_1,
              g.BuAni_1_fname,
              LayerSurface::BuAniStrip1};
    case 2:
      return {g.BuAni_2_BX,
              g.BuAni_2_BY,
              g.BuAni_2_s,
              g.BuAni_2_NO,
              g.BuAni_2_max,
              g.BuAni_2_i,
              g.BuAni_2_Rnd,
              g.BuAni_2_oto,
              g.hyo_BuAni_2,
              g.BuAni_2_fname,
              LayerSurface::BuAniStrip2};
    case 3:
      return {g.BuAni_3_BX,
              g.BuAni_3_BY,
              g.BuAni_3_s,
              g.BuAni_3_NO,
              g.BuAni_3_max,
              g.BuAni_3_i,
              g.BuAni_3_Rnd,
              g.BuAni_3_oto,
              g.hyo_BuAni_3,
              g.BuAni_3_fname,
              LayerSurface::BuAniStrip3};
    default:
      return {g.BuAni_4_BX,
              g.BuAni_4_BY,
              g.BuAni_4_s,
              g.BuAni_4_NO,
              g.BuAni_4_max,
              g.BuAni_4_i,
              g.BuAni_4_Rnd,
              g.BuAni_4_oto,
              g.hyo_BuAni_4,
              g.BuAni_4_fname,
              LayerSurface::BuAniStrip4};
  }
}

// The strip of a partial picture: up to three 210x160 frames side by side.
constexpr int kStripWidth = 640;
constexpr int kStripHeight = 160;

bool LineHas(const char* line, const char* word) { return FindText(line, word) >= 0; }

// Picture name, strip and position lines; false once one of them has been reported. An
// expression error on a position line is reported and counts as 0.
bool ReadPicture(const PartialState& p) {
  const char* name = NextLine();
  if (name[0] == '\0') {
    ErrorReport(u8"部分絵（又はアニメ）の"_sj, u8"ファイル名が指定されていません"_sj);
    return false;
  }
  StorePictureName(p.name, sizeof g.BuAni_1_fname, name);
  if (LoadBmpToSurface(PictureForm::kRelative, Layer(p.strip), name, kStripWidth, kStripHeight) ==
      0) {
    ErrorReport(u8"＃部分絵（又はアニメ）のファイル名が違います"_sj, name);
    return false;
  }
  const char* missing[] = {u8"＃部分絵（又はアニメ）のＸ位置指定がありません"_sj,
                           u8"＃部分絵（又はアニメ）のＹ位置指定がありません"_sj};
  int* positions[] = {&p.x, &p.y};
  for (int i = 0; i < 2; ++i) {
    const char* line = NextLine();
    if (line[0] == '\0') {
      ErrorReport(missing[i], name);
      return false;
    }
    int value = 0;
    if (!EvaluateIntegerOrReport(line, line, value)) value = 0;
    *positions[i] = value;
  }
  return true;
}

}  // namespace

int PartialPictureNumber(const char* line, bool& animated) {
  animated = false;
  if (!BeginsWith(line, u8"＃部分"_sj)) return 0;
  const char* rest = line + std::strlen(u8"＃部分"_sj);
  if (BeginsWith(rest, u8"アニメ"_sj)) {
    animated = true;
    rest += std::strlen(u8"アニメ"_sj);
  }
  int base = 0;
  if (BeginsWith(rest, u8"絵"_sj)) {
    base = 0;
    rest += std::strlen(u8"絵"_sj);
  } else if (BeginsWith(rest, u8"人物"_sj)) {
    base = 2;
    rest += std::strlen(u8"人物"_sj);
  } else {
    return 0;
  }
  if (BeginsWith(rest, u8"１"_sj) || rest[0] == '1') return base + 1;
  if (BeginsWith(rest, u8"２"_sj) || rest[0] == '2') return base + 2;
  return 0;
}

void PartialPictureCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  bool animated = false;
  const int n = PartialPictureNumber(line, animated);
  if (n == 0) return;
  const PartialState p = State(n);
  // A picture whose lines were refused is still shown and started: its strip holds whatever
  // the loader left there (the mask colour when the file did not load).
  ReadPicture(p);
  if (animated) {
    p.random = LineHas(line, u8"ランダム"_sj) ? 1 : 0;
    p.sound = p.random == 0 && LineHas(line, u8"音"_sj) ? 1 : 0;
    p.running = 1;
    p.frame = 1;
    p.direction = 1;
    p.last = 3;
  } else {
    p.running = 0;
    p.frame = 1;
  }
  p.visible = 1;
  ComposeFrame(1);
}

void PartialPictureOffCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  bool animated = false;
  const int n = PartialPictureNumber(line, animated);
  if (n == 0) return;
  const PartialState p = State(n);
  p.running = 0;
  if (animated) {
    p.frame = 1;
  } else {
    p.visible = 0;
    // ＃部分絵１オフ leaves the picture to disappear with the next frame; the others redraw.
    if (n == 1) return;
  }
  ComposeFrame(1);
}

}  // namespace tsumugi
