// Frame composition, its seventeen steps in their fixed order, and the colour map built from
// the hidden screens. Drawing that belongs to code not written yet (map characters) keeps its
// place as a comment.
#include "gfx/composition.h"

#include <algorithm>

#include "base/back_buffer.h"
#include "base/layer_surfaces.h"
#include "base/pixels.h"
#include "base/variable_display_hooks.h"
#include "gfx/blends.h"
#include "gfx/cursors.h"
#include "gfx/scrolls.h"
#include "gfx/transitions.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

using platform::Surface;

// Positions and sizes come from the engine state, which a damaged snapshot may fill with any
// value. Everything is computed in 64 bits and brought into this range before it reaches a
// copy or a blend: far enough outside the 640x480 picture to change nothing that is drawn,
// near enough that no edge arithmetic can overflow.
constexpr long long kFar = 1 << 24;

int Near(long long value) { return static_cast<int>(std::clamp(value, -kFar, kFar)); }

void CopyRect(Surface& dst, long long x, long long y, const Surface& src, long long left,
              long long top, long long right, long long bottom, bool keyed) {
  platform::Rect rect{Near(left), Near(top), Near(right), Near(bottom)};
  CopySurface(dst, Near(x), Near(y), src, rect, keyed);
}

// A whole 640x480 layer to (0, 0).
void CopyWhole(Surface& dst, const Surface& src, bool keyed) {
  CopyRect(dst, 0, 0, src, 0, 0, kPictureWidth, kPictureHeight, keyed);
}

void FillWhole(Surface& surface, const Rgb& color) {
  FillRect(surface, 0, 0, kPictureWidth, kPictureHeight, color.r, color.g, color.b);
}

void Darken(Surface& surface, long long x, long long y, long long w, long long h, int t) {
  DarkenRect(surface, Near(x), Near(y), Near(w), Near(h), t);
}

void Lighten(Surface& surface, long long x, long long y, long long w, long long h, int t) {
  LightenRect(surface, Near(x), Near(y), Near(w), Near(h), t);
}

void Fill(Surface& surface, long long x, long long y, long long w, long long h, int v) {
  FillRect(surface, Near(x), Near(y), Near(w), Near(h), v, v, v);
}

// The variables of one partial picture (部分絵 / 部分人物).
struct PartialPicture {
  int& visible;
  int& frame;
  int& width;
  int& height;
  int& left;
  int& top;
  int& x;
  int& y;
  LayerSurface strip;
};

// Steps 3 and 5b: the current frame's column of the strip, keyed, at the picture's place. The
// column's left edge is kept in the state, where the animation code reads it.
void DrawPartial(Surface& target, const PartialPicture& p) {
  if (p.visible != 1) return;
  const long long left = static_cast<long long>(p.width) * (static_cast<long long>(p.frame) - 1);
  p.left = Near(left);
  const long long right = static_cast<long long>(p.width) * p.frame;
  CopyRect(target, p.x, p.y, Layer(p.strip), left, p.top, right,
           static_cast<long long>(p.top) + p.height, true);
}

PartialPicture Partial1() {
  return {g.hyo_BuAni_1, g.BuAni_1_NO, g.BuAni_1_W,
          g.BuAni_1_H,   g.BuAni_1_X,  g.BuAni_1_Y,
          g.BuAni_1_BX,  g.BuAni_1_BY, LayerSurface::BuAniStrip1};
}
PartialPicture Partial2() {
  return {g.hyo_BuAni_2, g.BuAni_2_NO, g.BuAni_2_W,
          g.BuAni_2_H,   g.BuAni_2_X,  g.BuAni_2_Y,
          g.BuAni_2_BX,  g.BuAni_2_BY, LayerSurface::BuAniStrip2};
}
PartialPicture Partial3() {
  return {g.hyo_BuAni_3, g.BuAni_3_NO, g.BuAni_3_W,
          g.BuAni_3_H,   g.BuAni_3_X,  g.BuAni_3_Y,
          g.BuAni_3_BX,  g.BuAni_3_BY, LayerSurface::BuAniStrip3};
}
PartialPicture Partial4() {
  return {g.hyo_BuAni_4, g.BuAni_4_NO, g.BuAni_4_W,
          g.BuAni_4_H,   g.BuAni_4_X,  g.BuAni_4_Y,
          g.BuAni_4_BX,  g.BuAni_4_BY, LayerSurface::BuAniStrip4};
}

// A layer step drawn either straight into the back buffer or, when its translucency is on,
// into Work1 cleared to the mask colour and then blended over the back buffer.
template <typename Draw>
void LayerStep(Surface& back, int translucent, int opacity, Draw draw) {
  if (translucent != 1) {
    draw(back);
    return;
  }
  Surface& work = Layer(LayerSurface::Work1);
  FillWhole(work, MaskColor());
  draw(work);
  BlendLayer(back, work, opacity);
}

// Step 2.
void DrawBackground(Surface& back) {
  if (g.hyo_hai != 1) {
    Fill(back, 0, 0, kPictureWidth, kPictureHeight, 0);
    return;
  }
  Rgb fill = MaskColor();
  // While a wipe runs the fill differs a little from the mask colour, so that the background's
  // transparent areas are not taken for the mask colour by the wipe's keyed copies.
  if (g.wipu_f == 1) fill.b = fill.b > 9 ? fill.b - 10 : fill.b + 10;
  FillWhole(back, fill);
  DrawScrollWindow(1, Layer(LayerSurface::Haikei));
  CopyWhole(back, Layer(LayerSurface::Haikei), true);
}

// Step 5a: the person layer or its selected animation frame at the person offset.
void DrawPerson(Surface& target) {
  if (g.hyo_char != 1) return;
  // ClipOrigin leaves a position of -640 or less with an empty source, as any further left
  // would; the bound keeps its negation inside int.
  const LayerOrigin o = ClipOrigin(std::max(g.jin_iti_henkouX, -kPictureWidth),
                                   std::max(g.jin_iti_henkouY, -kPictureHeight));
  DrawScrollWindow(2, Layer(LayerSurface::CharData));
  const long long right = kPictureWidth - o.dstX;
  const long long bottom = kPictureHeight - o.dstY;
  switch (g.ani_NO) {
    case 0:
      CopyRect(target, o.dstX, o.dstY, Layer(LayerSurface::CharData), o.srcLeft, o.srcTop, right,
               bottom, true);
      break;
    case 1:
    case 2:
    case 3: {
      // Animation frames keep their place at (0, 0); only the clipped source applies.
      const LayerSurface frames[] = {LayerSurface::CharData1, LayerSurface::CharData2,
                                     LayerSurface::CharData3};
      CopyRect(target, 0, 0, Layer(frames[g.ani_NO - 1]), o.srcLeft, o.srcTop, right, bottom, true);
      break;
    }
    default:
      break;
  }
}

// Step 6: the foreground or its animation frame.
void DrawForeground(Surface& target) {
  if (g.hyo_zen != 1) return;
  DrawScrollWindow(3, Layer(LayerSurface::Zenkei));
  if (g.ZenAni_NO == 0) {
    CopyWhole(target, Layer(LayerSurface::Zenkei), true);
  } else if (g.ZenAni_NO == 1) {
    CopyWhole(target, Layer(LayerSurface::Zenkei1), true);
  }
}

// Step 8: the front-most layer; the darkening behind full-screen text falls on the back buffer
// whatever the target.
void DrawFrontMost(Surface& back, Surface& target) {
  if (g.hyo_gamenBun != 1 || g.bun_kesi != 0) return;
  if (g.gamenBun_back == 1 && g.hyo_hantou == 1) {
    Darken(back, 0, 0, kPictureWidth, kPictureHeight, 3);
  }
  CopyWhole(target, Layer(LayerSurface::GamenBun), true);
}

// The background of a window: lightened or darkened at its level when translucency is allowed
// and the level is not 0 (純), otherwise a solid white or black rectangle.
void WindowBackground(Surface& back, int white, int level, long long x, long long y, long long w,
                      long long h) {
  if (g.hyo_hantou == 1 && level != 0) {
    if (white == 1) {
      Lighten(back, x, y, w, h, level);
    } else {
      Darken(back, x, y, w, h, level);
    }
  } else {
    Fill(back, x, y, w, h, white == 1 ? 255 : 0);
  }
}

// Step 10.
void DrawDialogueWindow(Surface& back) {
  if (g.hyo_moji != 1 || g.seri_kesi != 0) return;
  if (g.sen_serifu_kenyou_F == 1 && g.sentaku_s == 1) return;
  if (g.serifu_han_s == 1) {
    WindowBackground(back, g.serifu_han_col, g.serifu_han_kosa, g.serifu_X, g.serifu_Y, g.serifu_W,
                     g.serifu_H);
  }
  CopyRect(back, g.serifu_X, g.serifu_Y, Layer(LayerSurface::Moji), 0, 0, g.serifu_W, g.serifu_H,
           true);
  CopyWhole(back, Layer(LayerSurface::MojiBack), true);
}

// Step 11.
void DrawVariableDisplay(Surface& back) {
  if (g.hyo_para != 1) return;
  if (g.hen_henkou == 1) {
    DrawVariableDisplayFromBelow();
    g.hen_henkou = 0;
  }
  const long long width =
      std::min<long long>(g.hen_haba_Max, static_cast<long long>(kPictureWidth) - g.hen_hyou_X);
  const long long height =
      std::min<long long>(2 * (static_cast<long long>(g.hen_yohaku) + 10LL * g.hen_hyou_Max),
                          static_cast<long long>(kPictureHeight) - g.hen_hyou_Y);
  g.hen_hyou_W = Near(width);
  g.hen_hyou_H = Near(height);
  if (g.henhyo_han_S == 1) {
    WindowBackground(back, g.henhyo_han_col, g.henhyo_han_kosa, g.hen_hyou_X, g.hen_hyou_Y,
                     g.hen_hyou_W, g.hen_hyou_H);
  }
  CopyRect(back, g.hen_hyou_X, g.hen_hyou_Y, Layer(LayerSurface::ParaHyo), 0, 0, g.hen_hyou_W,
           g.hen_hyou_H, true);
}

// A choice-window rectangle darkened at level 2, or black without translucency.
void ChoiceBackground(Surface& back, long long x, long long y, long long w, long long h) {
  if (g.hyo_hantou == 1) {
    Darken(back, x, y, w, h, 2);
  } else {
    Fill(back, x, y, w, h, 0);
  }
}

// Step 12d: the bar under the item the mouse is on.
void DrawChoiceHighlight(Surface& back, long long w) {
  if (g.result <= 0) return;
  const Surface& bar = Layer(LayerSurface::SenBar);
  const long long itemHeight = g.sentaku_h;
  const long long margin = g.sentaku_yohaku;
  if (g.sentaku_Max > 9) {
    // Column layout: items run down r rows, then on in the next column.
    const long long rows = g.senta27_retu;
    // A row count of 0 only comes from a damaged state; no item has a place then.
    if (rows == 0) return;
    const long long item = g.result;
    const long long inColumn = item % rows;
    const long long row = inColumn == 0 ? rows - 1 : inColumn - 1;
    const long long y = g.sentaku_y + margin + row * itemHeight;
    const long long step = static_cast<long long>(g.senta27_haba) + g.senta27_sukima;
    long long xOffset = margin;
    if (item >= 2 * rows + 1) {
      xOffset += 2 * step;
    } else if (item >= rows + 1) {
      xOffset += step;
    }
    CopyRect(back, g.sentaku_x + xOffset, y, bar, 0, 0, g.senta27_haba, itemHeight, false);
    return;
  }
  CopyRect(back, g.sentaku_x + margin, g.sentaku_y + margin + itemHeight * (g.result - 1LL), bar, 0,
           0, w - 2 * margin, itemHeight, false);
}

// Step 12.
void DrawChoiceWindow(Surface& back) {
  if (g.sentaku_s != 1) return;
  const bool sharesDialogue = g.sen_serifu_kenyou_F == 1;
  if (sharesDialogue) ChoiceBackground(back, g.serifu_X, g.serifu_Y, g.serifu_W, g.serifu_H);

  long long w = g.sentaku_haba;
  if (w > kPictureWidth - static_cast<long long>(g.sentaku_x)) {
    w = kPictureWidth - static_cast<long long>(g.sentaku_x);
    g.sentaku_haba = Near(w);
  }
  long long h = g.sentaku_takasa;
  if (h > kPictureHeight - static_cast<long long>(g.sentaku_y)) {
    h = kPictureHeight - static_cast<long long>(g.sentaku_y);
    g.sentaku_takasa = Near(h);
  }
  if (g.senntaku_fix_F == 1) {
    w = g.sentaku_haba_fix;
    h = g.sentaku_takasa_fix;
    g.sentaku_haba = g.sentaku_haba_fix;
    g.sentaku_takasa = g.sentaku_takasa_fix;
  }

  if (!sharesDialogue) {
    ChoiceBackground(back, g.sentaku_x, g.sentaku_y, w, h);
    CopyWhole(back, Layer(LayerSurface::SenBack), true);
  }
  DrawChoiceHighlight(back, w);
  CopyRect(back, g.sentaku_x, g.sentaku_y, Layer(LayerSurface::SenText), 0, 0, w, h, true);
  if (sharesDialogue) CopyWhole(back, Layer(LayerSurface::MojiBack), true);
}

TypingLineWriter sTypingLineWriter = nullptr;

// Step 13: the typing box over a darkened (or black) rectangle, its key line written first.
void DrawTyping(Surface& back) {
  if (g.tipinngu_F != 1) return;
  ChoiceBackground(back, g.type_L, g.type_T, g.type_W, g.type_H);
  if (sTypingLineWriter != nullptr) sTypingLineWriter();
  CopyRect(back, g.type_L, g.type_T, Layer(LayerSurface::SenText), 0, 0, g.type_W, g.type_H, true);
}

// Step 14: frame n of the click mark sits in the strip's 210-pixel column n.
void DrawClickMark(Surface& back) {
  if (g.hyo_Kle_M != 1 || g.Mouse_Cursol_MatiF != 0) return;
  const long long left = 210 * (static_cast<long long>(g.Kle_M_NO) - 1);
  g.Kle_M_X = Near(left);
  CopyRect(back, g.Kle_M_BX, g.Kle_M_BY, Layer(LayerSurface::KleStrip), left, g.Kle_M_Y,
           left + g.Kle_M_W, static_cast<long long>(g.Kle_M_Y) + g.Kle_M_H, true);
}

}  // namespace

void DrawPartialPicture(Surface& target, int n) {
  switch (n) {
    case 1:
      DrawPartial(target, Partial1());
      break;
    case 2:
      DrawPartial(target, Partial2());
      break;
    case 3:
      DrawPartial(target, Partial3());
      break;
    case 4:
      DrawPartial(target, Partial4());
      break;
    default:
      break;
  }
}

int ComposeFrame(int present) {
  // 1. The error page stays on screen until it is dismissed.
  if (g.ErrorShowing == 1) return 0;
  Surface& back = BackBuffer();

  // 2. Background.
  DrawBackground(back);
  // 3. Partial pictures 1 and 2.
  DrawPartial(back, Partial1());
  DrawPartial(back, Partial2());
  // 4. The map characters are drawn here.
  // 5. Person, with the partial persons, translucent with Arufa02_F.
  LayerStep(back, g.Arufa02_F, g.Arufa02, [](Surface& target) {
    DrawPerson(target);
    DrawPartial(target, Partial3());
    DrawPartial(target, Partial4());
  });
  // 6. Foreground, translucent with Arufa03_F.
  LayerStep(back, g.Arufa03_F, g.Arufa03, DrawForeground);
  // 7. The hover picture of the colour-map choice.
  if (g.G_Sen_Benri2 == 1) CopyWhole(back, Layer(LayerSurface::Work2), true);
  // 8. Front-most layer, translucent with Arufa04_F.
  LayerStep(back, g.Arufa04_F, g.Arufa04,
            [&back](Surface& target) { DrawFrontMost(back, target); });
  // 9. A running wipe or overlap. A mask picture that fails to load puts the error page up:
  //    that frame ends here, the page as it was presented.
  DrawTransition();
  if (g.ErrorShowing == 1) return 0;
  // 10. Dialogue window.
  DrawDialogueWindow(back);
  // 11. Variable display.
  DrawVariableDisplay(back);
  // 12. Choice window.
  DrawChoiceWindow(back);
  // 13. Typing game.
  DrawTyping(back);
  // 14. Click mark.
  DrawClickMark(back);
  // 15. Fade.
  if (g.fade_s == 1) Darken(back, 0, 0, kPictureWidth, kPictureHeight, g.fade_para);
  // 16. Pseudo cursor, after the fade: it is never darkened.
  DrawPseudoCursor(back);
  // 17. Present.
  if (present == 1) Present();
  return 1;
}

void SetTypingLineWriter(TypingLineWriter writer) { sTypingLineWriter = writer; }

void RebuildColorMap() {
  Surface& map = Layer(LayerSurface::ColorMap);
  FillWhole(map, MaskColor());
  if (g.ura_e_f == 1) CopyWhole(map, Layer(LayerSurface::CharData1), false);
  if (g.ura_jin_f == 1) CopyWhole(map, Layer(LayerSurface::CharData2), true);
  if (g.ura_zen_f == 1) CopyWhole(map, Layer(LayerSurface::CharData3), true);
  if (g.ura_Saizen_f == 1) CopyWhole(map, Layer(LayerSurface::Zenkei1), true);
}

void MachineCheckFrame() {
  FillRect(Layer(LayerSurface::Work1), 0, 0, kPictureWidth, kPictureHeight, 0, 0, 0);
  ComposeFrame(1);
}

}  // namespace tsumugi
