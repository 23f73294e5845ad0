// Walking on the colour map. The walls and events come from the entry list of the map block;
// the steps advance one frame per animation tick, each frame taking its share of the step.
#include "map/map_walk.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/error_report.h"
#include "base/label_search.h"
#include "base/layer_surfaces.h"
#include "base/random.h"
#include "base/text_search.h"
#include "map/map_pictures.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

// Moves the map's characters as boxes over a colour map whose pixels fall into 27 classes. MapTick
// gives walkers a direction and StartMove measures the free distance to a wall colour;
// MapAnimationTick then spends that distance frame by frame in MoveStep, which tests contact and
// passes what was met to FireMapEvent. State lives in the arrays of g, indexed by character with 0
// as the hero. The scans read the colour sets and not the entry list, so BuildMapColorSets has to
// run after the list changes. A branching event moves g.CurrentLine and clears map_f, which stops
// further steps.
constexpr int kMapWidth = 640;
constexpr int kMapHeight = 480;
constexpr int kScanPitch = 4;
constexpr int kLastLabelLine = 4500;

// Both sets are indexed by colour class. Every wall class is an event class too, but not the other
// way round.
bool sBlockColors[kColorClasses] = {};
bool sEventColors[kColorClasses] = {};

struct ColorName {
  const char* name;
  // Same numbering as ComputeClass: orange is full red, middle green and no blue, so 9 * 2 + 3 * 1
  // + 0 = 21.
  int colorClass;
};

// The names in the order they are tried: longer names that begin like a shorter one (赤紫,
// 青紫 and 赤, 青) come first, as the table is read column by column.
const ColorName kColorNames[] = {
    {u8"オレンジ"_sj, 21},
    {u8"黄緑"_sj, 15},
    {u8"青緑"_sj, 7},
    {u8"マリン"_sj, 5},
    {u8"青紫"_sj, 11},
    {u8"赤紫"_sj, 19},
    {u8"明るい赤"_sj, 22},
    {u8"明るい緑"_sj, 16},
    {u8"明るい青"_sj, 14},
    {u8"明るい黄"_sj, 25},
    {u8"明るいシアン"_sj, 17},
    {u8"明るいマゼン"_sj, 23},
    {u8"暗い赤"_sj, 9},
    {u8"暗い緑"_sj, 3},
    {u8"暗い青"_sj, 1},
    {u8"暗い黄"_sj, 12},
    {u8"暗いシアン"_sj, 4},
    {u8"暗いマゼン"_sj, 10},
    {u8"赤"_sj, 18},
    {u8"緑"_sj, 6},
    {u8"青"_sj, 2},
    {u8"黄"_sj, 24},
    {u8"シアン"_sj, 8},
    {u8"マゼン"_sj, 20},
    {u8"黒"_sj, 0},
    {u8"白"_sj, 26},
    {u8"グレ"_sj, 13},
};

// Splits 0 ... 256 into thirds. For a five-bit channel, 10 scales to 82 and is low, 11 gives 90
// and is middle, 20 gives 165 and is still middle, 21 gives 173 and is high.
int Level(int value) {
  if (value <= 85) return 0;
  if (value <= 170) return 1;
  return 2;
}

int ComputeClass(uint16_t pixel) {
  // Channels scaled as (value * 256) / maximum, so a full channel counts as 256.
  const int r = ((pixel >> 11) & 31) * 256 / 31;
  const int gr = ((pixel >> 5) & 63) * 256 / 63;
  const int b = (pixel & 31) * 256 / 31;
  // The three levels are the digits of a base-3 number, so the result is 0 ... 26. Pixel 0xFFE0
  // has levels 2, 2, 0 and gives 18 + 6 + 0 = 24, the class of 黄.
  return 9 * Level(r) + 3 * Level(gr) + Level(b);
}

// The class of every pixel value, worked out once: the scans look up thousands a frame.
const std::array<int8_t, 65536>& ClassTable() {
  static const std::array<int8_t, 65536> table = [] {
    std::array<int8_t, 65536> t{};
    // The counter is an int because a 16-bit one would wrap to 0 and never reach 65536.
    for (int p = 0; p < 65536; ++p)
      t[p] = static_cast<int8_t>(ComputeClass(static_cast<uint16_t>(p)));
    return t;
  }();
  return table;
}

// The class of the map pixel at (x, y); -1 outside the surface, so no read ever leaves it.
int ClassAt(const platform::Surface& map, int x, int y) {
  if (x < 0 || y < 0 || x >= map.Width() || y >= map.Height()) return -1;
  return ClassTable()[map.Row(y)[x]];
}

// Accepts the -1 of ClassAt, so a pixel outside the surface is neither a wall nor an event.
bool InSet(const bool (&colors)[kColorClasses], int colorClass) {
  return colorClass >= 0 && colorClass < kColorClasses && colors[colorClass];
}

// Restored values may be anything: a facing, set or frame count outside its range counts as
// none.
int Facing(int c) {
  const int f = g.map_C_houkou[c];
  return f >= 0 && f < kMapSets ? f : -1;
}

int FramesShown(int c) {
  const int facing = Facing(c);
  if (facing < 0) return 0;
  // The lookup has two stages: the facing picks a set number, and the frame count belongs to that
  // set. Several facings may therefore share one set.
  const int set = g.houkou_sur_NO[4 * c + facing];
  if (set < 0 || set >= kMapSets) return 0;
  const int n = g.map_char_ani_max[4 * c + set];
  return n < 0 ? 0 : (n > kMapFrames - 1 ? kMapFrames - 1 : n);
}

void DirectionFromFacing(int c) {
  // Indexed by facing: 0 down, 1 left, 2 up, 3 right. HeroStuckCheck uses the same order.
  static constexpr int kDx[] = {0, -1, 0, 1};
  static constexpr int kDy[] = {1, 0, -1, 0};
  // An invalid facing gets the direction down, but FramesShown gives it no frames, so MoveStep
  // ends the step before the box moves.
  const int facing = Facing(c) < 0 ? 0 : Facing(c);
  g.map_X_add[c] = kDx[facing];
  g.map_Y_add[c] = kDy[facing];
}

// Clearing the direction matters as much as clearing the step flag: StartMove does nothing until a
// new direction is set. map_char_atari is kept, because MapTick reads it when it chooses the next
// step.
void EndStep(int c) {
  g.map_char_ani_no[c] = 0;
  g.map_X_add[c] = 0;
  g.map_Y_add[c] = 0;
  g.map_char_ani_f[c] = 0;
}

// The comparisons are strict, so boxes that only touch do not overlap: x 0 with width 10 is clear
// of a box at x 10.
bool Overlap(const MapBox& a, const MapBox& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

int RandomFacing() { return NextRandom() % 4; }

// Takes 64 bits so that callers can form sums and products of ints first and narrow them without
// overflow.
int Clamp(int64_t v, int lo, int hi) { return static_cast<int>(v < lo ? lo : (v > hi ? hi : v)); }

}  // namespace

int ColorClassOfPixel(uint16_t pixel) { return ClassTable()[pixel]; }

int ColorClassOfName(const char* line) {
  for (const ColorName& entry : kColorNames) {
    if (BeginsWith(line, entry.name)) return entry.colorClass;
  }
  return -1;
}

void BuildMapColorSets() {
  // Both sets are emptied first, so colours of an earlier entry list do not linger.
  for (int i = 0; i < kColorClasses; ++i) {
    sBlockColors[i] = false;
    sEventColors[i] = false;
  }
  sBlockColors[0] = true;
  sEventColors[0] = true;
  const int count = Clamp(g.map_sen_Max, 0, kMapEntryLimit);
  for (int k = 0; k < count; ++k) {
    const int value = g.map_iro_sen[k];
    // Character entries (kCharacterEntry and up) are no colours and are passed over here;
    // FireMapEvent matches them by value.
    if (value < 0 || value >= kColorClasses) continue;
    sEventColors[value] = true;
    // An entry with a non-zero switch does not block: the hero can walk onto its colour, and
    // MoveStep finds it under the box centre.
    if (g.map_iro_sen_switch[k] == 0) sBlockColors[value] = true;
  }
}

bool IsBlockColor(int colorClass) { return InSet(sBlockColors, colorClass); }
bool IsEventColor(int colorClass) { return InSet(sEventColors, colorClass); }

ScanResult ScanColorMap(const platform::Surface& map, const MapBox& box, int dx, int dy, int length,
                        int pitch, const bool (&colors)[kColorClasses]) {
  ScanResult result;
  if (box.x < 0 || box.y < 0 || box.w < 0 || box.h < 0) return result;
  if ((dx == 0 && dy == 0) || length <= 0 || pitch <= 0) return result;
  const int64_t right = int64_t{box.x} + box.w - 1;
  const int64_t bottom = int64_t{box.y} + box.h - 1;
  if (right >= kMapWidth || bottom >= kMapHeight) return result;
  // From here on distances count steps of (dx, dy), not pixels. Each limit below keeps the box on
  // the map: with box.x 10 and dx -3, at most 3 steps fit. A scan cut short by the map's edge
  // alone reports class -1.
  int64_t l = length;
  if (dx < 0) l = std::min<int64_t>(l, box.x / -int64_t{dx});
  if (dy < 0) l = std::min<int64_t>(l, box.y / -int64_t{dy});
  if (dx > 0) l = std::min<int64_t>(l, (kMapWidth - right - 1) / dx);
  if (dy > 0) l = std::min<int64_t>(l, (kMapHeight - bottom - 1) / dy);
  if (l <= 0) return result;
  const int right32 = static_cast<int>(right);
  const int bottom32 = static_cast<int>(bottom);
  // Step c tests the pixels the leading edge would enter, so the first hit leaves c - 1 steps
  // free. With the right edge at 10, dx 1 and a wall at column 14, the hit comes at c = 4 and the
  // distance is 3.
  for (int c = 1; c <= l; ++c) {
    if (dx != 0) {
      const int column = (dx < 0 ? box.x : right32) + dx * c;
      // Samples run inwards from both ends, so both corners are always tested. A height of 20 at
      // pitch 4 reads offsets 0, 4, 8 and 19, 15, 11.
      for (int k = 0; k <= box.h / 2; k += pitch) {
        const int a = ClassAt(map, column, box.y + dy * c + k);
        // The second pixel is read only when the first is free; if both would hit, the first one's
        // class is reported.
        const int b = InSet(colors, a) ? a : ClassAt(map, column, bottom32 + dy * c - k);
        if (InSet(colors, b)) {
          result.distance = c - 1;
          result.colorClass = b;
          return result;
        }
      }
    }
    // In a diagonal direction both edges are tested at each step. The column comes first, so its
    // colour is the one reported when both are blocked.
    if (dy != 0) {
      const int row = (dy < 0 ? box.y : bottom32) + dy * c;
      for (int k = 0; k <= box.w / 2; k += pitch) {
        const int a = ClassAt(map, box.x + dx * c + k, row);
        const int b = InSet(colors, a) ? a : ClassAt(map, right32 + dx * c - k, row);
        if (InSet(colors, b)) {
          result.distance = c - 1;
          result.colorClass = b;
          return result;
        }
      }
    }
  }
  result.distance = static_cast<int>(l);
  return result;
}

ScanResult ScanWalls(const MapBox& box, int dx, int dy, int length) {
  return ScanColorMap(Layer(LayerSurface::ColorMap), box, dx, dy, length, kScanPitch, sBlockColors);
}

int ContactDistance(const MapBox& still, const MapBox& moving, int dx, int dy, int length) {
  if (moving.x < 0 || moving.y < 0 || int64_t{moving.x} + moving.w > kMapWidth ||
      int64_t{moving.y} + moving.h > kMapHeight) {
    return 0;
  }
  if (Overlap(still, moving) || (dx == 0 && dy == 0) || length <= 0) return 0;
  int l = length;
  if (dx != 0) {
    // Steps until the facing sides touch: a moving box at x 0 with width 32 and a still one at x
    // 40 give 8 for dx 1. A negative gap means the still box lies behind.
    const int64_t gap = dx > 0 ? (int64_t{still.x} - (int64_t{moving.x} + moving.w)) / dx
                               : (int64_t{moving.x} - (int64_t{still.x} + still.w)) / -dx;
    if (gap >= 0 && gap < l) {
      // Sides that line up count only if the boxes also share rows at that moment; otherwise the
      // moving box passes above or below.
      const int64_t y = moving.y + int64_t{dy} * gap;
      if (y < int64_t{still.y} + still.h && still.y < y + moving.h) l = static_cast<int>(gap);
    }
  }
  if (dy != 0) {
    const int64_t gap = dy > 0 ? (int64_t{still.y} - (int64_t{moving.y} + moving.h)) / dy
                               : (int64_t{moving.y} - (int64_t{still.y} + still.h)) / -dy;
    // Compares with l as the horizontal test left it, so the nearer contact wins.
    if (gap >= 0 && gap < l) {
      const int64_t x = moving.x + int64_t{dx} * gap;
      if (x < int64_t{still.x} + still.w && still.x < x + moving.w) l = static_cast<int>(gap);
    }
  }
  return l;
}

MapBox CharacterBox(int c) {
  return MapBox{g.map_C_hex_X[c], g.map_C_hex_Y[c], g.map_C_hex_W[c], g.map_C_hex_H[c]};
}

void ChaseDirection(int c) {
  const int64_t dx = int64_t{g.map_C_hex_X[0]} - g.map_C_hex_X[c];
  const int64_t dy = int64_t{g.map_C_hex_Y[0]} - g.map_C_hex_Y[c];
  // Walks along the axis with the larger distance, a tie going to the vertical one. A hero 30 to
  // the right and 10 below gives facing 3.
  if (std::llabs(dy) >= std::llabs(dx)) {
    g.map_C_houkou[c] = dy <= 0 ? 2 : 0;
  } else {
    g.map_C_houkou[c] = dx <= 0 ? 1 : 3;
  }
}

int HeroStuckCheck() {
  const MapBox hero = CharacterBox(0);
  static constexpr int kDx[] = {0, -1, 0, 1};
  static constexpr int kDy[] = {1, 0, -1, 0};
  int free[4] = {};
  bool any = false;
  for (int d = 0; d < 4; ++d) {
    // The map's edge limits these scans as well, so a hero wedged between walls and the edge
    // counts as walled in.
    free[d] = ScanWalls(hero, kDx[d], kDy[d], g.map_C_idou[0]).distance;
    any = any || free[d] != 0;
  }
  if (!any) {
    char text[96];
    std::snprintf(text, sizeof text, u8" 下:%d 、左:%d 、上:%d 、右:%d "_sj, free[0], free[1],
                  free[2], free[3]);
    ErrorReport(u8"主人公が動けない位置に配置されています"_sj, text);
    return -1;
  }
  // An overlap needs its own check because ContactDistance returns 0 for overlapping boxes in
  // every direction, which would hold the hero where it stands.
  for (int c = 1; c < kMapCharacters; ++c) {
    if (g.hyo_map_char_f[c] != 1 || g.map_char_ani_f[c] != 1) continue;
    if (Overlap(hero, CharacterBox(c))) {
      char text[64];
      std::snprintf(text, sizeof text, u8"キャラＮＯ %d と重なっています"_sj, c);
      ErrorReport(u8"主人公が動けない位置に配置されています"_sj, text);
      return -2;
    }
  }
  return 0;
}

void StartMove(int c) {
  // Returning here leaves map_char_ani_f as it is; MapTick relies on that for pauses, which have a
  // set flag but no direction.
  if (g.map_f != 1 || (g.map_X_add[c] == 0 && g.map_Y_add[c] == 0)) return;
  g.map_C_hex_X_old[c] = g.map_C_hex_X[c];
  g.map_C_hex_Y_old[c] = g.map_C_hex_Y[c];
  const ScanResult scan =
      ScanWalls(CharacterBox(c), g.map_X_add[c], g.map_Y_add[c], g.map_C_idou[c]);
  g.map_C_kanou_idou_kyori[c] = scan.distance;
  if (c == 0) {
    g.map_safe_mode_f = 0;
    if (scan.distance == 0) {
      const int stuck = HeroStuckCheck();
      // A stuck hero gets the whole step in spite of the wall, and the negative code makes
      // MoveStep ignore walls and contacts for this step. That lets it walk out of the spot. The
      // code is cleared at the start of the next step.
      if (stuck < 0) {
        g.map_safe_mode_f = stuck;
        g.map_C_kanou_idou_kyori[0] = g.map_C_idou[0];
      }
    }
    // Kept for the whole step, so that MoveStep can name the wall colour when it uses up the free
    // distance; -1 when no wall colour was met.
    g.map_stp_col_no = scan.colorClass;
  }
  g.map_char_ani_f[c] = 1;
  g.map_char_ani_no[c] = 0;
  g.map_C_now_kyori[c] = 0;
}

void MoveStep(int c) {
  // A pause lasts five animation ticks.
  if (g.map_char_mati_f[c] == 1) {
    g.map_char_mati_count[c] += 1;
    if (g.map_char_mati_count[c] > 4) {
      g.map_char_mati_f[c] = 0;
      g.map_char_mati_count[c] = 0;
      g.map_char_ani_f[c] = 0;
    }
    return;
  }
  const int n = FramesShown(c);
  const int i = g.map_char_ani_no[c];
  // A step with no frames to show, or standing on a frame past the set's end (a set reloaded
  // with fewer frames, a damaged restore), ends rather than counting on.
  if (n < 1 || i < 0 || i >= n) {
    EndStep(c);
    return;
  }
  const int64_t d = g.map_C_idou[c];
  // Each frame's share is the difference of two rounded-down running totals, so the shares add up
  // to exactly d. A step of 10 in 4 frames moves 2, 3, 2, 3.
  const int p = Clamp(d * (i + 1) / n - d * i / n, 0, 1 << 20);
  // What is left of the free distance that StartMove measured.
  const int r =
      Clamp(int64_t{g.map_C_kanou_idou_kyori[c]} - g.map_C_now_kyori[c], -(1 << 20), 1 << 20);
  const int dx = g.map_X_add[c];
  const int dy = g.map_Y_add[c];

  // Contact: only the hero and each other character block one another.
  int found = -1;
  // Only a contact nearer than this frame's share counts; one exactly at its end is left for the
  // next frame.
  int distance = p;
  if (c == 0) {
    for (int k = 1; k < kMapCharacters; ++k) {
      if (g.hyo_map_char_f[k] != 1) continue;
      const int dist = ContactDistance(CharacterBox(k), CharacterBox(0), dx, dy, p);
      if (dist < distance) {
        distance = dist;
        found = k;
      }
    }
  } else if (g.hyo_map_char_f[0] == 1) {
    const int dist = ContactDistance(CharacterBox(0), CharacterBox(c), dx, dy, p);
    if (dist < p) {
      distance = dist;
      // The walker itself is recorded, not the hero, so the event value names the same character
      // whichever of the two moved.
      found = c;
    }
  }
  g.map_char_ani_no[c] = i + 1;

  // 0 is a free move, 1 a wall, 2 a contact. With a share of 5 and 3 left, a contact at 4 gives 1
  // because the wall is nearer, while a contact at 3 gives 2: a tie goes to the contact.
  int outcome = 0;
  if (p <= r) {
    outcome = found >= 0 ? 2 : 0;
  } else {
    outcome = found < 0 || r < distance ? 1 : 2;
  }
  if (c == 0 && g.map_safe_mode_f < 0) outcome = 0;
  int move = p;
  if (outcome == 1) move = r;
  if (outcome == 2) move = distance;
  g.map_C_hex_X[c] = Clamp(int64_t{g.map_C_hex_X[c]} + int64_t{dx} * move, -(1 << 20), 1 << 20);
  g.map_C_hex_Y[c] = Clamp(int64_t{g.map_C_hex_Y[c]} + int64_t{dy} * move, -(1 << 20), 1 << 20);
  g.map_C_now_kyori[c] = Clamp(int64_t{g.map_C_now_kyori[c]} + move, -(1 << 20), 1 << 20);
  // For a walker in mode 2 the value of the step's last frame decides in MapTick whether it turns.
  g.map_char_atari[c] = outcome;

  int centre = -1;
  // Read before EndStep, which sets the frame number back to 0.
  const bool ended = g.map_char_ani_no[c] >= n;
  if (ended) {
    EndStep(c);
    if (c == 0) {
      // The pixel just right of the box centre; a hero off the map reads nothing.
      const int64_t x = int64_t{g.map_C_hex_X[0]} + g.map_C_hex_W[0] / 2 + 1;
      const int64_t y = int64_t{g.map_C_hex_Y[0]} + g.map_C_hex_H[0] / 2;
      if (x >= 0 && y >= 0 && x < kMapWidth && y < kMapHeight) {
        const int cls =
            ClassAt(Layer(LayerSurface::ColorMap), static_cast<int>(x), static_cast<int>(y));
        if (IsEventColor(cls)) centre = cls;
      }
    }
  }

  if (outcome == 2) {
    FireMapEvent(c, kCharacterEntry + found);
  } else if (c == 0 && outcome == 1) {
    int value = g.map_stp_col_no;
    // A real wall colour goes before the one under the centre. Black (0) and no colour (-1) give
    // way to it, but only on the step's last frame, as centre is set nowhere else.
    if (value < 1 && centre >= 0) value = centre;
    FireMapEvent(0, value);
  } else if (c == 0 && centre >= 0) {
    FireMapEvent(0, centre);
  }
}

void FireMapEvent(int c, int value) {
  // A switch value of 2 on the first entry lets the other characters fire events as well.
  if (c != 0 && g.map_iro_sen_switch[0] != 2) return;
  const int count = Clamp(g.map_sen_Max, 0, kMapEntryLimit);
  const int from = g.CurrentLine;
  int target = -1;
  bool matched = false;
  // Labels are numbered from 1 while the entry arrays start at 0, hence k - 1.
  for (int k = 1; k <= count; ++k) {
    if (g.map_iro_sen[k - 1] != value) continue;
    matched = true;
    char label[32];
    std::snprintf(label, sizeof label, "%s%d", u8"＃"_sj, k);
    // Every entry searches from the map's own line, so the last equal entry's label wins.
    g.CurrentLine = from;
    const int n = BlockSearch(label, u8"選択"_sj);
    g.CurrentLine = from;
    if (n < 0) {
      ErrorReport(u8"該当ラベルがありません"_sj, label);
      // One refused label also discards the target an earlier equal entry had found.
      target = -1;
      break;
    }
    if (n < from) {
      ErrorReport(u8"予期しないエラーです"_sj, u8"該当ラベルが＃マップ裏画面より前になりました"_sj);
      target = -1;
      break;
    }
    if (n > kLastLabelLine) {
      ErrorReport(u8"予期しないエラーです"_sj, u8"該当ラベルが４５００行を超えました"_sj);
      target = -1;
      break;
    }
    // The scenario goes on with the line after the label.
    target = n + 1;
  }
  if (!matched) return;
  // The hero's step ends with the event; after a refused label the map goes on.
  g.map_X_add[0] = 0;
  g.map_Y_add[0] = 0;
  g.map_char_ani_no[0] = 0;
  g.map_char_ani_f[0] = 0;
  g.map_C_now_kyori[0] = 0;
  if (target < 0) return;
  g.CurrentLine = target;
  // Clearing the flag ends the loop of MapAnimationTick and keeps StartMove from starting new
  // steps.
  g.map_f = 0;
}

void MapTick() {
  if (g.map_char_ani_f[0] != 1) StartMove(0);
  for (int c = 1; c < kMapCharacters; ++c) {
    if (g.hyo_map_char_f[c] != 1 || g.map_char_ani_f[c] == 1 || g.map_char_ugoki[c] == 0) {
      continue;
    }
    switch (g.map_char_ugoki[c]) {
      case 1:
        // Mode 1 picks a random facing or a pause, with one draw deciding between them.
        if (NextRandom() % 2 == 0) {
          g.map_C_houkou[c] = RandomFacing();
        } else {
          g.map_char_mati_f[c] = 1;
          g.map_char_mati_count[c] = 0;
        }
        break;
      case 2:
        // Mode 2 keeps its facing until the last step ended at a wall or a contact.
        if (g.map_char_atari[c] != 0) g.map_C_houkou[c] = RandomFacing();
        break;
      case 3:
        ChaseDirection(c);
        break;
      default:
        break;
    }
    if (g.map_char_mati_f[c] == 1) {
      g.map_X_add[c] = 0;
      g.map_Y_add[c] = 0;
      // A pause runs as a step without direction: the flag makes MapAnimationTick call MoveStep,
      // which counts the pause down and clears the flag.
      g.map_char_ani_f[c] = 1;
    } else {
      DirectionFromFacing(c);
    }
    StartMove(c);
  }
}

void MapAnimationTick() {
  for (int c = 0; c < kMapCharacters && g.map_f == 1; ++c) {
    if (g.map_char_ani_f[c] == 1) MoveStep(c);
  }
}

bool LoadMapColorMap(const char* fullName) {
  const MapLinks& links = GetMapLinks();
  return links.loadBitmap != nullptr &&
         links.loadBitmap(Layer(LayerSurface::ColorMap), fullName, kMapWidth, kMapHeight) != 0;
}

}  // namespace tsumugi
