// The transitions: their commands, the held new pictures, the new frame and the wipe step of
// composition, and their step on the animation clock.
//
// The frames are built for speed without changing a pixel of what the steps describe: the old
// frame is read in place in the back buffer instead of through a copy in Work1, each new
// picture is placed on the mask colour once and kept, a layer that needs no staging is drawn
// straight onto the new frame, the background alone is read where it is, the front-most layer
// goes onto the new frame band by band with the mix or the wipe, the wipe's three copies are
// one pass, and a mask picture is loaded once per step rather than once per frame.
#include "gfx/transitions.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/asset_files.h"
#include "base/back_buffer.h"
#include "base/error_report.h"
#include "base/evaluator.h"
#include "base/frame_hooks.h"
#include "base/layer_surfaces.h"
#include "base/parameters.h"
#include "base/pixel_format.h"
#include "base/pixels.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "gfx/blend_kernels.h"
#include "gfx/blends.h"
#include "gfx/composition.h"
#include "gfx/picture_files.h"
#include "gfx/scrolls.h"
#include "platform/keyed_copy.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

using platform::Surface;

constexpr int kLayerCount = 4;
// Entries of wipu_file, and how many of them a pattern may use.
constexpr int kWipeFileEntries = 55;
constexpr int kWipeFileLimit = 50;
constexpr size_t kNameLimit = 255;
// Rows of a band when the front-most layer and the wipe or the mix go together (480 is a
// multiple).
constexpr int kBand = 8;

// A new picture held until its transition ends: the picture as loaded (nullptr for a JPEG that
// did not decode) and, made on first use, the 640x480 layer it becomes at its position on the
// mask colour.
struct Pending {
  bool held = false;
  std::unique_ptr<Surface> bitmap;
  std::unique_ptr<Surface> placed;
  uint16_t placedMask = 0;
  int placedX = 0;
  int placedY = 0;
};

Pending sNew[kLayerCount];
// The wipe step whose mask picture MaskStage holds; 0 when none is known to be there.
int sMaskStep = 0;

// What differs between the four layers of a transition.
struct TransitionLayer {
  int& flag;
  int& x;
  int& y;
  int& shown;
  LayerSurface surface;
  const char* fileNameMessage;
};

TransitionLayer LayerOf(int n) {
  switch (n) {
    case 1:
      return {g.OL1_f,   g.OL1_iti_X,          g.OL1_iti_Y,
              g.hyo_hai, LayerSurface::Haikei, u8"＃絵のファイル名が違います"_sj};
    case 2:
      return {g.OL2_f,
              g.OL2_iti_X,
              g.OL2_iti_Y,
              g.hyo_char,
              LayerSurface::CharData,
              u8"＃人物のファイル名が違います"_sj};
    case 3:
      return {g.OL3_f,   g.OL3_iti_X,          g.OL3_iti_Y,
              g.hyo_zen, LayerSurface::Zenkei, u8"＃前景のファイル名が違います"_sj};
    default:
      return {g.OL4_f,
              g.OL4_iti_X,
              g.OL4_iti_Y,
              g.hyo_gamenBun,
              LayerSurface::GamenBun,
              u8"＃最前景のファイル名が違います"_sj};
  }
}

void ClearFlags() {
  for (int n = 1; n <= kLayerCount; ++n) LayerOf(n).flag = 0;
}

void ClearPositions() {
  for (int n = 1; n <= kLayerCount; ++n) {
    LayerOf(n).x = 0;
    LayerOf(n).y = 0;
  }
}

// Steps of the clock on values a damaged state may have set to anything.
void StepUp(int& value) {
  if (value < INT_MAX) ++value;
}
void StepDown(int& value) {
  if (value > INT_MIN) --value;
}

void FillWhole(Surface& surface, const Rgb& color) {
  FillRect(surface, 0, 0, kPictureWidth, kPictureHeight, color.r, color.g, color.b);
}

void CopyWhole(Surface& dst, const Surface& src, bool keyed) {
  platform::CopySurface(dst, 0, 0, src, platform::Rect{0, 0, kPictureWidth, kPictureHeight}, keyed);
}

// Loads layer n's new picture (JPEG first). False when neither file gave a picture.
bool LoadNewPicture(int n, const char* name) {
  PictureBitmap picture = LoadPictureBitmap(PictureForm::kRelative, name);
  if (!picture.found) return false;
  Pending& p = sNew[n - 1];
  p = Pending{};
  p.held = true;
  p.bitmap = std::move(picture.bitmap);
  return true;
}

// Layer n's new picture at its position on the mask colour, as FinishTransition will draw it.
Surface& Placed(int n) {
  Pending& p = sNew[n - 1];
  const TransitionLayer layer = LayerOf(n);
  const uint16_t mask = MaskPixel();
  if (p.placed == nullptr) {
    p.placed = platform::CreateSurface(kPictureWidth, kPictureHeight);
  } else if (p.placedMask == mask && p.placedX == layer.x && p.placedY == layer.y) {
    return *p.placed;
  }
  if (p.bitmap != nullptr) {
    DrawBitmapAt(*p.placed, *p.bitmap, layer.x, layer.y);
  } else {
    FillWhole(*p.placed, MaskColor());
  }
  p.placedMask = mask;
  p.placedX = layer.x;
  p.placedY = layer.y;
  return *p.placed;
}

// A line of a position: false after reporting an empty line; an expression error is reported
// and leaves the position as it is.
bool PositionLine(const char* missing, int& position) {
  const char* line = NextLine();
  if (line[0] == '\0') {
    ErrorReport(missing, "");
    return false;
  }
  int value = 0;
  if (EvaluateIntegerOrReport(line, line, value)) position = value;
  return true;
}

// ＃絵オーバーラップ … ＃最前景オーバーラップ: one layer, at (0, 0) or, with 位置, where the
// two lines after the picture name say.
void SingleOverlap(int n) {
  const char* commandLine = ScenarioLine(g.CurrentLine);
  ClearPositions();
  const bool positioned = FindText(commandLine, u8"位置"_sj) >= 0;
  if (n == 2) {
    g.ani_s = 0;
    g.ani_NO = 0;
  } else if (n == 3) {
    g.ZenAni_s = 0;
    g.ZenAni_NO = 0;
  }
  const TransitionLayer layer = LayerOf(n);
  const char* name = NextLine();
  if (LoadNewPicture(n, name)) {
    g.clk_mati = 1;
    g.Gousei_s = 1;
    g.fade_para = 0;
    ClearFlags();
    layer.flag = 1;
  } else {
    ErrorReport(layer.fileNameMessage, name);
  }
  // The position lines belong to the command whether or not its picture loaded.
  if (!positioned) return;
  if (!PositionLine(u8"オーバーラップのＸ位置指定がありません"_sj, layer.x)) return;
  PositionLine(u8"オーバーラップのＹ位置指定がありません"_sj, layer.y);
}

// The four lines of ＃全オーバーラップ and ＃ワイプ, one for each layer: そのまま (or, for the
// front-most layer, an empty line) leaves the layer out.
void MultiLayerParameters() {
  ClearFlags();
  ClearPositions();
  for (int n = 1; n <= kLayerCount; ++n) {
    const char* line = NextLine();
    if (BeginsWith(line, u8"そのまま"_sj)) continue;
    if (n == kLayerCount && line[0] == '\0') continue;
    const PictureLine named = ParsePictureLine(line);
    if (named.errorAxis != 0) {
      if (!named.shown) {
        char message[640];
        std::snprintf(message, sizeof message, "%s %s",
                      named.errorAxis == 'X' ? u8"Ｘの値"_sj : u8"Ｙの値"_sj, named.error.c_str());
        ErrorReport(message, line);
      }
      continue;
    }
    const TransitionLayer layer = LayerOf(n);
    if (!LoadNewPicture(n, named.name.c_str())) {
      ErrorReport(layer.fileNameMessage, line);
      continue;
    }
    layer.flag = 1;
    layer.x = named.x;
    layer.y = named.y;
  }
}

std::string_view BitmapExtension() {
  return std::string_view(g.bm_kaku, strnlen(g.bm_kaku, sizeof g.bm_kaku));
}

// The rest of a list of names up to its empty line. A list that failed part way is still the
// command's: its names must not run as scenario lines, each reported as a mistake.
void SkipList() {
  while (NextLine()[0] != '\0') {
  }
}

// ＃ワイプパターン: the mask pictures, one name a line up to an empty line.
void WipePatternCommand() {
  g.wipu_NO_max = 0;
  g.wipu_NO = 0;
  std::memset(g.wipu_file, 0, sizeof g.wipu_file);
  int count = 0;
  for (;;) {
    const char* name = NextLine();
    if (name[0] == '\0') break;
    const std::string fileName = PictureFileName(PictureForm::kRelative, name, BitmapExtension());
    if (FileExists(fileName.c_str()) != 2) {
      ErrorReport(u8"マスクのファイル名が間違っています"_sj, name);
      SkipList();
      return;
    }
    std::snprintf(g.wipu_file[count], sizeof g.wipu_file[count], "%s", name);
    count += 1;
    if (count > kWipeFileLimit) {
      ErrorReport(u8"ワイプで使用できるファイル数は"_sj, u8"５０までです"_sj);
      SkipList();
      return;
    }
  }
  g.wipu_NO_max = count;
}

// The name of mask picture number step (1 ...), empty outside the table.
std::string MaskName(int step) {
  if (step < 1 || step > kWipeFileEntries) return std::string();
  const char* entry = g.wipu_file[step - 1];
  return std::string(entry, strnlen(entry, sizeof g.wipu_file[0]));
}

// The wipe's three copies in one pass over a row: the mask picture's pixels other than its key
// over the old frame (Work1's part), then that over the new frame, the mask colour (Work1's key)
// being the holes. Kept free of branches so that the compiler vectorises it.
template <bool Masked, bool MaskKeyed, bool Holes>
void WipeRow(uint16_t* __restrict out, const uint16_t* __restrict mask,
             const uint16_t* __restrict fresh, int count, uint16_t maskKey, uint16_t hole) {
  for (int x = 0; x < count; ++x) {
    uint16_t o = out[x];
    if constexpr (Masked) {
      const uint16_t m = mask[x];
      // All ones where the old pixel stays, by masks rather than branches.
      const uint16_t stays = MaskKeyed ? static_cast<uint16_t>(-static_cast<int>(m == maskKey)) : 0;
      o = static_cast<uint16_t>((m & ~stays) | (o & stays));
    }
    if constexpr (Holes) {
      const uint16_t open = static_cast<uint16_t>(-static_cast<int>(o == hole));
      o = static_cast<uint16_t>((o & ~open) | (fresh[x] & open));
    }
    out[x] = o;
  }
}

void WipeRows(Surface& back, const Surface* mask, const Surface& newFrame, const Surface& work1,
              int top = 0, int bottom = kPictureHeight) {
  using Row = void (*)(uint16_t*, const uint16_t*, const uint16_t*, int, uint16_t, uint16_t);
  const bool masked = mask != nullptr;
  const bool maskKeyed = masked && mask->HasColorKey();
  const bool holes = work1.HasColorKey();
  Row row = nullptr;
  if (!masked) {
    if (!holes) return;  // the old frame covers everything
    row = WipeRow<false, false, true>;
  } else if (maskKeyed) {
    row = holes ? WipeRow<true, true, true> : WipeRow<true, true, false>;
  } else {
    row = holes ? WipeRow<true, false, true> : WipeRow<true, false, false>;
  }
  const uint16_t maskKey = masked ? mask->ColorKey() : 0;
  const uint16_t hole = work1.ColorKey();
  for (int y = top; y < bottom; ++y) {
    row(back.Row(y), masked ? mask->Row(y) : nullptr, newFrame.Row(y), kPictureWidth, maskKey,
        hole);
  }
}

// True when layer n (2 .. 4) puts nothing onto the new frame: it neither takes part nor is
// shown, and its empty staging would be copied with the mask colour as its key.
bool AddsNothing(int n) {
  const TransitionLayer layer = LayerOf(n);
  const Surface& work1 = Layer(LayerSurface::Work1);
  return layer.flag != 1 && layer.shown != 1 && work1.HasColorKey() &&
         work1.ColorKey() == MaskPixel();
}

// How a layer goes onto the new frame: its source over the frame, keyed or blended.
struct LayerDraw {
  const Surface* source = nullptr;  // nullptr: nothing to draw
  int translucent = 0;
  int opacity = 0;
};

void DrawLayer(Surface& newFrame, const LayerDraw& d) {
  if (d.source == nullptr) return;
  if (d.translucent == 1) {
    BlendLayer(newFrame, *d.source, d.opacity);
  } else {
    CopyWhole(newFrame, *d.source, true);
  }
}

// Rows top .. bottom - 1 of a layer's drawing, each pixel as DrawLayer draws it.
void DrawLayerRows(Surface& newFrame, const LayerDraw& d, int top, int bottom) {
  if (d.source == nullptr) return;
  const Surface& src = *d.source;
  if (d.translucent == 1) {
    const int k = OpacityLevel(d.opacity);
    if (k < 1 || k > 32) return;
    const uint16_t key = MaskPixel();
    const uint16_t h1p = MakeBlendMasks(DisplayPixelFormat()).h1p;
    for (int y = top; y < bottom; ++y) {
      BlendRow(newFrame.Row(y), src.Row(y), kPictureWidth, k, key, h1p);
    }
    return;
  }
  for (int y = top; y < bottom; ++y) {
    if (src.HasColorKey()) {
      platform::KeyedCopyRow(newFrame.Row(y), src.Row(y), kPictureWidth, src.ColorKey());
    } else {
      std::memcpy(newFrame.Row(y), src.Row(y), kPictureWidth * sizeof(uint16_t));
    }
  }
}

// One of the person, foreground and front-most layers, staged in Work1 as the steps say unless
// drawing straight onto the frame gives the same pixels. Returns how it goes onto the frame.
LayerDraw NewFrameLayer(int n, int translucent, int opacity) {
  const TransitionLayer layer = LayerOf(n);
  Surface& work1 = Layer(LayerSurface::Work1);
  const Surface& own = Layer(layer.surface);
  const bool partials = n == 2 && (g.hyo_BuAni_3 == 1 || g.hyo_BuAni_4 == 1);
  const uint16_t mask = MaskPixel();
  const bool stageKeyedByMask = work1.HasColorKey() && work1.ColorKey() == mask;
  if (!partials) {
    if (layer.flag == 1) {
      Surface& placed = Placed(n);
      // The staging would hold exactly this picture and be copied with its key.
      if (work1.HasColorKey()) {
        placed.SetColorKey(work1.ColorKey());
      } else {
        placed.ClearColorKey();
      }
      return {&placed, translucent, opacity};
    }
    // The layer's own transparent pixels are the staging's.
    if (layer.shown == 1 && stageKeyedByMask && own.HasColorKey() && own.ColorKey() == mask) {
      return {&own, translucent, opacity};
    }
    if (AddsNothing(n)) return {};
  }
  FillWhole(work1, MaskColor());
  if (layer.flag == 1) {
    CopyWhole(work1, Placed(n), false);
  } else if (layer.shown == 1) {
    CopyWhole(work1, own, true);
  }
  if (n == 2) {
    DrawPartialPicture(work1, 3);
    DrawPartialPicture(work1, 4);
  }
  return {&work1, translucent, opacity};
}

// The new frame. Returns the surface that holds it: Work2, or the background's picture itself
// when nothing else is drawn over it (map characters count as something).
// With last given, the front-most layer's drawing is left to the caller in it.
const Surface& BuildNewFrame(LayerDraw* last = nullptr) {
  if (last != nullptr) *last = LayerDraw{};
  Surface* sole = nullptr;
  if (g.OL1_f == 1) {
    sole = &Placed(1);
  } else if (g.hyo_hai == 1) {
    sole = &Layer(LayerSurface::Haikei);
  }
  if (sole != nullptr && g.hyo_BuAni_1 != 1 && g.hyo_BuAni_2 != 1 && g.hyo_BuAni_3 != 1 &&
      g.hyo_BuAni_4 != 1 && !MapCharactersShown() && AddsNothing(2) && AddsNothing(3) &&
      AddsNothing(4)) {
    return *sole;
  }
  Surface& newFrame = Layer(LayerSurface::Work2);
  // Either background picture covers the whole frame; the black fill is only needed without.
  if (sole != nullptr) {
    CopyWhole(newFrame, *sole, false);
  } else {
    FillRect(newFrame, 0, 0, kPictureWidth, kPictureHeight, 0, 0, 0);
  }
  DrawPartialPicture(newFrame, 1);
  DrawPartialPicture(newFrame, 2);
  DrawMapCharactersFromBelow(newFrame);
  DrawLayer(newFrame, NewFrameLayer(2, g.Arufa02_F, g.Arufa02));
  DrawLayer(newFrame, NewFrameLayer(3, g.Arufa03_F, g.Arufa03));
  const LayerDraw frontMost = NewFrameLayer(4, g.Arufa04_F, g.Arufa04);
  if (last != nullptr) {
    *last = frontMost;
  } else {
    DrawLayer(newFrame, frontMost);
  }
  return newFrame;
}

// The wipe's mask picture of the current step, loaded once per step; nullptr at step 0. False
// after reporting a mask that does not load, which stops the wipe.
bool WipeMask(const Surface*& mask) {
  mask = nullptr;
  if (g.wipu_NO <= 0) return true;
  Surface& stage = Layer(LayerSurface::MaskStage);
  if (sMaskStep != g.wipu_NO) {
    sMaskStep = 0;
    const std::string name = MaskName(g.wipu_NO);
    if (LoadBmpToSurface(PictureForm::kRelative, stage, name.c_str(), kPictureWidth,
                         kPictureHeight) == 0) {
      ErrorReport(u8"マスクのファイル名が違います（パスも確認してください）"_sj, name.c_str());
      g.wipu_f = 0;
      // The wipe will not finish: its pictures are not kept for nothing.
      DropNewPictures();
      return false;
    }
    sMaskStep = g.wipu_NO;
  }
  mask = &stage;
  return true;
}

}  // namespace

PictureLine ParsePictureLine(const char* text) {
  PictureLine named;
  const char* kSpace = u8"　"_sj;
  const char* kX = u8"＃Ｘ（"_sj;
  const char* kY = u8"＃Ｙ（"_sj;
  const char* kClose = u8"）＃"_sj;
  const size_t markLength = std::strlen(kX);
  const size_t spaceLength = std::strlen(kSpace);

  const char* p = text;
  for (;;) {
    if (*p == ' ' || (*p >= '\t' && *p <= '\r')) {
      ++p;
    } else if (std::strncmp(p, kSpace, spaceLength) == 0) {
      p += spaceLength;
    } else {
      break;
    }
  }
  // The name runs to the first mark, character by character; white space after it is dropped.
  size_t nameEnd = 0;
  size_t kept = 0;
  for (size_t i = 0; p[i] != '\0';) {
    if (std::strncmp(p + i, kX, markLength) == 0 || std::strncmp(p + i, kY, markLength) == 0) break;
    const unsigned char c = static_cast<unsigned char>(p[i]);
    const size_t width = IsLeadByte(c) && p[i + 1] != '\0' ? 2 : 1;
    const bool space =
        c == ' ' || (c >= '\t' && c <= '\r') || std::strncmp(p + i, kSpace, spaceLength) == 0;
    i += width;
    nameEnd = i;
    if (!space) kept = i;
  }
  size_t length = kept;
  // Cut on a character start.
  if (length > kNameLimit) length = FitLength(std::string_view(p, length), kNameLimit);
  named.name.assign(p, length);

  const char* rest = p + nameEnd;
  // One part: its mark, the expression, the closing "）＃". The place after the part is where
  // the next mark is looked for; the "＃" of the closing pair may begin it.
  auto part = [&](const char* mark, char axis, const char* missingClose, int& value,
                  const char*& after) {
    const int at = FindText(rest, mark);
    if (at < 0) return true;
    const char* expression = rest + at + markLength;
    const int close = FindText(expression, kClose);
    if (close < 0) {
      named.errorAxis = axis;
      named.error = missingClose;
      return false;
    }
    const std::string source(expression, static_cast<size_t>(close));
    ExprText error;
    if (!EvaluateInteger(source.c_str(), value, error)) {
      named.errorAxis = axis;
      named.error = error.Get();
      named.shown = error.Reported();
      return false;
    }
    after = expression + close + 2;  // on the "＃" of "）＃"
    return true;
  };
  const char* afterX = rest;
  if (!part(kX, 'X', u8"＃Ｘ の閉じ括弧がありません。"_sj, named.x, afterX)) return named;
  rest = afterX;
  const char* afterY = rest;
  part(kY, 'Y', u8"＃Ｙ の閉じ括弧がありません。"_sj, named.y, afterY);
  return named;
}

void OverlapCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  if (BeginsWith(line, u8"＃全オーバーラップ"_sj)) {
    DropNewPictures();
    MultiLayerParameters();
    g.fade_para = 0;
    g.clk_mati = 1;
    g.Gousei_s = 1;
    return;
  }
  const char* keywords[] = {u8"＃絵オーバーラップ"_sj, u8"＃人物オーバーラップ"_sj,
                            u8"＃前景オーバーラップ"_sj, u8"＃最前景オーバーラップ"_sj};
  for (int n = 1; n <= kLayerCount; ++n) {
    if (!BeginsWith(line, keywords[n - 1])) continue;
    DropNewPictures();
    SingleOverlap(n);
    return;
  }
}

void WipeCommand() {
  if (BeginsWith(ScenarioLine(g.CurrentLine), u8"＃ワイプパターン"_sj)) {
    WipePatternCommand();
    return;
  }
  if (g.wipu_NO_max == 0) {
    ErrorReport(u8"ワイプパターンが定義されていません"_sj,
                u8"＃ワイプは＃ワイプパターンの後に使用してください"_sj);
    // The four layer lines are the command's all the same.
    for (int n = 1; n <= kLayerCount; ++n) NextLine();
    return;
  }
  DropNewPictures();
  MultiLayerParameters();
  g.wipu_f = 1;
  g.wipu_NO = 0;
}

void FadeCommand() {
  if (BeginsWith(ScenarioLine(g.CurrentLine), u8"＃フェードアウト"_sj)) {
    g.fade_s = 1;
    g.clk_mati = 1;
    g.fadeOut_s = 1;
    g.fade_para = 4;
  } else {
    g.fade_para = 0;
    g.fade_s = 1;
    g.clk_mati = 1;
    g.fadeIn_s = 1;
  }
}

const Surface& BuildTransitionFrames() { return BuildNewFrame(); }

void DrawWipeStep(const Surface& newFrame) {
  const Surface* mask = nullptr;
  if (!WipeMask(mask)) return;
  WipeRows(BackBuffer(), mask, newFrame, Layer(LayerSurface::Work1));
}

void DrawTransition() {
  if (g.wipu_f != 1 && g.Gousei_s != 1) return;
  // The front-most layer goes onto the new frame band by band, each band wiped or mixed while
  // it is still in the cache: one pass over the whole frame fewer.
  LayerDraw last;
  const Surface& newFrame = BuildNewFrame(&last);
  Surface& work2 = Layer(LayerSurface::Work2);
  Surface& back = BackBuffer();
  if (g.wipu_f == 1) {
    const Surface* mask = nullptr;
    if (!WipeMask(mask)) return;
    const Surface& work1 = Layer(LayerSurface::Work1);
    for (int y = 0; y < kPictureHeight; y += kBand) {
      DrawLayerRows(work2, last, y, y + kBand);
      WipeRows(back, mask, newFrame, work1, y, y + kBand);
    }
    return;
  }
  // Step 0 is the old frame itself, which the back buffer already holds.
  const int t = g.fade_para;
  if (t < 1 || t > 3) return;
  const BlendMasks masks = MakeBlendMasks(DisplayPixelFormat());
  for (int y = 0; y < kPictureHeight; y += kBand) {
    DrawLayerRows(work2, last, y, y + kBand);
    for (int row = y; row < y + kBand; ++row) {
      MixRow(back.Row(row), back.Row(row), newFrame.Row(row), kPictureWidth, t, masks);
    }
  }
}

void TransitionStep() {
  if (g.fadeIn_s == 1) {
    StepUp(g.fade_para);
    if (g.fade_para >= 4) {
      g.fadeIn_s = 0;
      g.clk_mati = 0;
      g.fade_s = 0;
    }
  } else if (g.fadeOut_s == 1) {
    StepDown(g.fade_para);
    // fade_s stays: the screen stays black until a fade-in.
    if (g.fade_para <= 0) {
      g.fadeOut_s = 0;
      g.clk_mati = 0;
    }
  } else if (g.Gousei_s == 1) {
    StepUp(g.fade_para);
    if (g.fade_para >= 4) {
      g.clk_mati = 0;
      g.Gousei_s = 0;
      FinishTransition();
    }
  } else if (g.wipu_f == 1) {
    StepUp(g.wipu_NO);
    if (g.wipu_NO > g.wipu_NO_max) {
      g.clk_mati = 0;
      g.wipu_f = 0;
      FinishTransition();
    }
  }
}

void FinishTransition() {
  for (int n = 1; n <= kLayerCount; ++n) {
    const TransitionLayer layer = LayerOf(n);
    if (layer.flag != 1) continue;
    Surface& surface = Layer(layer.surface);
    const Pending& p = sNew[n - 1];
    if (p.bitmap != nullptr) {
      DrawBitmapAt(surface, *p.bitmap, layer.x, layer.y);
    } else {
      FillWhole(surface, MaskColor());
    }
    layer.shown = 1;
    switch (n) {
      case 1:
        StopScroll(1);
        break;
      case 2:
        StopScroll(2);
        // The animation stops at its first frame, so that the new picture shows.
        g.ani_s = 0;
        g.ani_NO = 0;
        break;
      case 3:
        StopScroll(3);
        g.ZenAni_s = 0;
        g.ZenAni_NO = 0;
        break;
      default:
        g.Bun_hyo_Flg = 0;
        g.gamenBun_back = 0;
        break;
    }
  }
  DropNewPictures();
}

const Surface* NewPicture(int n) {
  if (n < 1 || n > kLayerCount) return nullptr;
  return sNew[n - 1].bitmap.get();
}

bool NewPictureHeld(int n) { return n >= 1 && n <= kLayerCount && sNew[n - 1].held; }

void DropNewPictures() {
  for (Pending& p : sNew) p = Pending{};
  sMaskStep = 0;
}

}  // namespace tsumugi
