// The animations' steps, the person and foreground animation commands and ＃アニメスピード.
#include "gfx/animations.h"

#include <climits>

#include "base/back_buffer.h"
#include "base/error_report.h"
#include "base/layer_surfaces.h"
#include "base/parameters.h"
#include "base/random.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "gfx/composition.h"
#include "gfx/picture_files.h"
#include "gfx/scrolls.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

// A frame number and a step from a damaged state may be anything: their sum stays inside int.
int Add(int frame, int step) {
  const long long sum = static_cast<long long>(frame) + step;
  return static_cast<int>(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum);
}

// The step of an animation waiting at its resting frame: 1 in 35 draws with random, while the
// sound plays with sound; the direction takes the same value.
bool WaitingStep(int random, int sound, int& direction, int& step) {
  if (random == 1) {
    step = NextRandom() % 35 == 0 ? 1 : 0;
  } else if (sound == 1) {
    step = g.oto_Flg == 1 ? 1 : 0;
  } else {
    return false;
  }
  direction = step;
  return true;
}

// The variables of one partial picture's animation.
struct PartialMotion {
  int& running;
  int& frame;
  int& last;
  int& direction;
  int& random;
  int& sound;
};

PartialMotion Motion(int n) {
  switch (n) {
    case 1:
      return {g.BuAni_1_s, g.BuAni_1_NO, g.BuAni_1_max, g.BuAni_1_i, g.BuAni_1_Rnd, g.BuAni_1_oto};
    case 2:
      return {g.BuAni_2_s, g.BuAni_2_NO, g.BuAni_2_max, g.BuAni_2_i, g.BuAni_2_Rnd, g.BuAni_2_oto};
    case 3:
      return {g.BuAni_3_s, g.BuAni_3_NO, g.BuAni_3_max, g.BuAni_3_i, g.BuAni_3_Rnd, g.BuAni_3_oto};
    default:
      return {g.BuAni_4_s, g.BuAni_4_NO, g.BuAni_4_max, g.BuAni_4_i, g.BuAni_4_Rnd, g.BuAni_4_oto};
  }
}

bool LineHas(const char* line, const char* word) { return FindText(line, word) >= 0; }

// The modes of ＃人物アニメオン and ＃前景アニメオン: random and sound exclude each other, and
// asking for both runs the animation plain.
void AnimationModes(const char* line, int& random, int& sound) {
  random = LineHas(line, u8"ランダム"_sj) ? 1 : 0;
  sound = LineHas(line, u8"音"_sj) ? 1 : 0;
  if (random == 1 && sound == 1) {
    ErrorReport(u8"アニメは「音」「ランダム」の共有はできません"_sj, line);
    random = 0;
    sound = 0;
  }
}

// ＃人物アニメ準備: two or three frames; each one loaded counts, the first failure ends the list.
void PreparePersonAnimation() {
  struct Frame {
    LayerSurface surface;
    char* name;
  };
  const Frame frames[] = {{LayerSurface::CharData1, g.CharData1_fname},
                          {LayerSurface::CharData2, g.CharData2_fname},
                          {LayerSurface::CharData3, g.CharData3_fname}};
  g.ani_max = 0;
  for (int i = 0; i < 3; ++i) {
    const char* name = NextLine();
    if (i == 2 && name[0] == '\0') return;
    if (name[0] == '\0' || LoadBmpToSurface(PictureForm::kRelative, Layer(frames[i].surface), name,
                                            kPictureWidth, kPictureHeight) == 0) {
      ErrorReport(u8"＃人物アニメ準備のファイル名が違います"_sj, name);
      return;
    }
    g.ani_max += 1;
    StorePictureName(frames[i].name, sizeof g.CharData1_fname, name);
  }
}

// ＃前景アニメ準備: the foreground picture itself is frame 0, the second picture frame 1.
void PrepareForegroundAnimation() {
  g.ZenAni_max = 0;
  const char* name = NextLine();
  if (name[0] == '\0' || LoadBmpToSurface(PictureForm::kRelative, Layer(LayerSurface::Zenkei), name,
                                          kPictureWidth, kPictureHeight) == 0) {
    ErrorReport(u8"＃前景アニメ準備のファイル名が違います"_sj, name);
    return;
  }
  name = NextLine();
  if (name[0] == '\0' || LoadBmpToSurface(PictureForm::kRelative, Layer(LayerSurface::Zenkei1),
                                          name, kPictureWidth, kPictureHeight) == 0) {
    ErrorReport(u8"＃前景アニメ準備のファイル名が違います"_sj, name);
    return;
  }
  StorePictureName(g.Zenkei1_fname, sizeof g.Zenkei1_fname, name);
  g.ZenAni_max = 1;
}

void StartPersonAnimation(const char* line) {
  if (g.ani_max == 0) {
    ErrorReport(u8"＃人物アニメ準備がされていません"_sj, line);
    return;
  }
  g.ani_s = 1;
  g.hyo_char = 1;
  // The person scroll stops: the frames take the layer's place.
  StopScroll(2);
  g.ani_i = 1;
  g.ani_rup = LineHas(line, u8"ループ"_sj) ? 1 : 0;
  AnimationModes(line, g.ani_Rnd, g.ani_oto);
}

void StartForegroundAnimation(const char* line) {
  if (g.ZenAni_max == 0) {
    ErrorReport(u8"＃前景アニメ準備がされていません"_sj, line);
    return;
  }
  g.ZenAni_s = 1;
  g.hyo_zen = 1;
  g.ZenAni_i = 1;
  // The foreground scroll stops.
  StopScroll(3);
  AnimationModes(line, g.ZenAni_Rnd, g.ZenAni_oto);
}

}  // namespace

void PersonAnimationStep() {
  if (g.ani_s != 1) return;
  const int frame = g.ani_NO;
  int step = g.ani_i;
  if (frame == 1) WaitingStep(g.ani_Rnd, g.ani_oto, g.ani_i, step);
  const int next = Add(frame, step);
  if (g.ani_rup == 1) {
    g.ani_NO = next > g.ani_max ? 1 : next;
    return;
  }
  g.ani_NO = next;
  if (next >= g.ani_max) {
    g.ani_i = -1;
  } else if (next <= 1) {
    g.ani_i = 1;
  }
}

void ForegroundAnimationStep() {
  if (g.ZenAni_s != 1) return;
  const int frame = g.ZenAni_NO;
  int step = g.ZenAni_i;
  if (frame == 0) WaitingStep(g.ZenAni_Rnd, g.ZenAni_oto, g.ZenAni_i, step);
  const int next = Add(frame, step);
  g.ZenAni_NO = next > g.ZenAni_max ? 0 : next;
}

void PartialAnimationStep(int n) {
  if (n < 1 || n > 4) return;
  const PartialMotion m = Motion(n);
  if (m.running != 1) return;
  const int frame = m.frame;
  int step = m.direction;
  if (frame == 1) WaitingStep(m.random, m.sound, m.direction, step);
  const int next = Add(frame, step);
  m.frame = next;
  if (next >= m.last) {
    m.direction = -1;
  } else if (next <= 1) {
    m.direction = 1;
  }
}

void AnimationCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  if (BeginsWith(line, u8"＃人物アニメ準備"_sj)) {
    PreparePersonAnimation();
  } else if (BeginsWith(line, u8"＃人物アニメオン"_sj)) {
    StartPersonAnimation(line);
  } else if (BeginsWith(line, u8"＃前景アニメ準備"_sj)) {
    PrepareForegroundAnimation();
  } else if (BeginsWith(line, u8"＃前景アニメオン"_sj)) {
    StartForegroundAnimation(line);
  }
}

void AnimationOffCommand() {
  if (BeginsWith(ScenarioLine(g.CurrentLine), u8"＃人物アニメオフ"_sj)) {
    g.ani_s = 0;
    g.ani_NO = 0;
  } else {
    g.ZenAni_s = 0;
    g.ZenAni_NO = 0;
  }
  ComposeFrame(1);
}

void AnimationSpeedCommand() {
  int value = 0;
  if (!NextIntegerParameter(u8"＃アニメスピードの数字がありません"_sj,
                            u8"１／１０００秒単位で指定できます。"_sj, value)) {
    return;
  }
  g.ANI_TIME = value < 1 ? 0u : static_cast<uint32_t>(value);
}

}  // namespace tsumugi
