// The map characters' pictures. Each slot holds one frame as a surface of the picture's own
// size keyed with the mask colour; the names stored in g let a snapshot restore rebuild them.
#include "map/map_pictures.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "base/error_report.h"
#include "base/parameters.h"
#include "base/pixels.h"
#include "base/scenario_text.h"
#include "base/text_search.h"
#include "map/map_walk.h"
#include "platform/files.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

using platform::Surface;

// Until SetMapLinks is called loadBitmap is null, and LoadInto then reports failure instead of
// calling through it.
MapLinks sLinks;
// Owns the surfaces, indexed by FrameIndex. An empty slot is a normal state that drawing skips.
// Pointers handed out by CharacterPicture are borrowed and end with the next reset or replacement
// of their slot.
std::array<std::unique_ptr<Surface>, kMapPictureSlots> sPictures;

constexpr size_t kPathSize = sizeof(g.map_char_Fname[0]);

uint32_t U16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t U32(const uint8_t* p) {
  // The top byte is widened to unsigned before the shift, since a value of 0x80 or more shifted as
  // int would run into the sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Copies a name into a state text, cut on a character boundary where it does not fit.
void StoreText(char* to, size_t size, const std::string& text) { StoreFitting(to, size, text); }

// picture folder + name, as stored and loaded.
std::string FullName(const char* name) {
  // Cutting to the size of the state field makes the name used for loading equal to the one a
  // restore will find in map_char_Fname.
  char cut[kPathSize];
  StoreText(cut, sizeof cut, std::string(g.bm_path) + name);
  return cut;
}

std::unique_ptr<Surface> NewPicture(int width, int height) {
  // Sizes come from file headers and also from restored values, so they are checked here before
  // any memory is requested. The colour key set below is what lets the keyed copy leave out the
  // mask colour; mirrored pictures get it here too.
  if (width <= 0 || height <= 0 || width > kMapPictureMaxSide || height > kMapPictureMaxSide) {
    return nullptr;
  }
  std::unique_ptr<Surface> surface = platform::CreateSurface(width, height);
  if (surface != nullptr) surface->SetColorKey(MaskPixel());
  return surface;
}

bool LoadInto(Surface& surface, const char* fullName) {
  return sLinks.loadBitmap != nullptr &&
         sLinks.loadBitmap(surface, fullName, surface.Width(), surface.Height()) != 0;
}

std::unique_ptr<Surface> Mirrored(const Surface& source) {
  std::unique_ptr<Surface> out = NewPicture(source.Width(), source.Height());
  if (out == nullptr) return nullptr;
  const int w = source.Width();
  for (int y = 0; y < source.Height(); ++y) {
    const uint16_t* from = source.Row(y);
    uint16_t* to = out->Row(y);
    // Reverses each row: with a width of 4, pixel 0 comes from 3 and pixel 1 from 2.
    for (int x = 0; x < w; ++x) to[x] = from[w - 1 - x];
  }
  return out;
}

// The mirrored set t is made from set 3 (t = 1) or 1 (t = 3); the other sets have no source.
int MirrorSource(int t) {
  if (t == 1) return 3;
  if (t == 3) return 1;
  return -1;
}

int ClampedFrames(int c, int s) {
  // Per-set tables are indexed by 4 * c + s. The stored count may come from a restore, so it is
  // held to 0 ... 9 before it bounds a loop over slots.
  return std::clamp(g.map_char_ani_max[4 * c + s], 0, kMapFrames - 1);
}

}  // namespace

void SetMapLinks(const MapLinks& links) { sLinks = links; }

const MapLinks& GetMapLinks() { return sLinks; }

platform::Surface* CharacterPicture(int c, int s, int f) {
  // Each index is checked by itself, because a wrong set can still give a valid slot of someone
  // else: FrameIndex(0, 4, 0) is 40, the same as FrameIndex(1, 0, 0).
  if (c < 0 || c >= kMapTableCharacters || s < 0 || s >= kMapSets || f < 0 || f >= kMapFrames) {
    return nullptr;
  }
  return sPictures[FrameIndex(c, s, f)].get();
}

void SetCharacterPicture(int c, int s, int f, std::unique_ptr<Surface> picture) {
  if (c < 0 || c >= kMapTableCharacters || s < 0 || s >= kMapSets || f < 0 || f >= kMapFrames) {
    return;
  }
  if (picture != nullptr) picture->SetColorKey(MaskPixel());
  sPictures[FrameIndex(c, s, f)] = std::move(picture);
}

bool ReadBitmapSize(const uint8_t* data, size_t size, int& width, int& height) {
  if (size >= 2 && data[0] == 'Z' && data[1] == 'K') {
    data += 2;
    size -= 2;
  }
  // 26 bytes are needed because the last field read, the 32-bit height, covers offsets 22 to 25.
  // The offsets count from "BM", after a possible tag has been skipped.
  if (size < 26 || data[0] != 'B' || data[1] != 'M') return false;
  const uint32_t headerSize = U32(data + 14);
  int64_t w = 0;
  int64_t h = 0;
  if (headerSize == 12) {
    w = U16(data + 18);
    h = U16(data + 20);
  } else {
    w = static_cast<int32_t>(U32(data + 18));
    h = static_cast<int32_t>(U32(data + 22));
    // h is 64 bits wide, so even the lowest 32-bit height can be negated; the side limit then
    // rejects it. A negative width is rejected as well, and the outputs are written only on
    // success.
    if (h < 0) h = -h;  // rows top-down
  }
  if (w <= 0 || h <= 0 || w > kMapPictureMaxSide || h > kMapPictureMaxSide) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

void LoadCharacterPictures(int c, int s) {
  // Creation begins by removing the old character, so when a later step returns early the
  // character does not exist and is not drawn. For sets 1 to 3 the caller has already checked that
  // it exists.
  if (s == 0) RemoveMapCharacter(c);
  const char* name = NextLine();
  if (name[0] == '\0') {
    ErrorReport(u8"マップキャラ（又は主人公）の絵が指定されていません"_sj, "");
    return;
  }
  int f = 0;
  for (; name[0] != '\0'; name = NextLine()) {
    const std::string full = FullName(name);
    const std::string file = full + g.bm_kaku;
    if (platform::GameFileKind(file) != 2) {
      ErrorReport(u8"キャラクター用の絵のファイルがありません"_sj, name);
      return;
    }
    const int index = FrameIndex(c, s, f);
    // The slot and its stored size and name are emptied before the new picture is tried. If making
    // it fails, the size stays 0 x 0, which is how RestoreMapCharacters recognises a frame to
    // leave out.
    sPictures[index].reset();
    g.map_chara_W[index] = 0;
    g.map_chara_H[index] = 0;
    g.map_char_Fname[index][0] = '\0';
    std::string bytes;
    int width = 0;
    int height = 0;
    std::unique_ptr<Surface> picture;
    if (platform::ReadGameFileBytes(file, bytes) &&
        ReadBitmapSize(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), width,
                       height)) {
      picture = NewPicture(width, height);
    }
    if (picture == nullptr) {
      // The frame stays empty (it draws nothing) and loading goes on.
      ErrorReport(u8"追加サーフェスの作成に失敗しました"_sj, name);
    } else {
      LoadInto(*picture, full.c_str());
      sPictures[index] = std::move(picture);
      g.map_chara_W[index] = width;
      g.map_chara_H[index] = height;
      StoreText(g.map_char_Fname[index], kPathSize, full);
    }
    // A frame that could not be made still counts, so the later ones keep their numbers. The tenth
    // name returns before the count is stored, hence nine is the longest set that can be
    // completed.
    f += 1;
    if (f == kMapFrames) {
      ErrorReport(u8"キャラクターのアニメ枚数が多すぎます"_sj, name);
      return;
    }
  }
  // houkou_sur_NO tells which set is drawn for a facing. A set loaded for its own direction is
  // entered here, and a mirror mark from an earlier MirrorCharacterPictures is cleared so that a
  // restore reads the files.
  g.map_char_ani_max[4 * c + s] = f;
  g.houkou_sur_NO[4 * c + s] = s;
  g.map_C_hanten[4 * c + s] = 0;
  if (s != 0) return;
  g.map_C_hex_X[c] = 0;
  g.map_C_hex_Y[c] = 0;
  g.map_C_houkou[c] = 0;
  // The box and the step length start from frame 0: a 32 x 48 picture gives a 32 x 48 box and
  // steps of 32. SizeCommand and the step-length sub-command can change them afterwards.
  g.map_C_hex_W[c] = g.map_chara_W[FrameIndex(c, 0, 0)];
  g.map_C_idou[c] = g.map_chara_W[FrameIndex(c, 0, 0)];
  g.map_C_hex_H[c] = g.map_chara_H[FrameIndex(c, 0, 0)];
  // Right after creation the four facings use set 0, so a character with only these pictures can
  // be drawn whichever way it turns. Loading set 1 later redirects facing 1 alone.
  for (int k = 0; k < kMapSets; ++k) {
    g.houkou_sur_NO[4 * c + k] = 0;
    g.map_C_hanten[4 * c + k] = 0;
  }
  // Set last, so that a character counts as existing only when its first set went through to the
  // end.
  g.hyo_map_char_f[c] = 1;
}

void MirrorCharacterPictures(int c, int t) {
  const int source = MirrorSource(t);
  // The frame count is taken from the source set, so that set must have been loaded before; a
  // count of 0 is reported and nothing is changed.
  const int n = source < 0 ? 0 : ClampedFrames(c, source);
  if (n == 0) {
    ErrorReport(u8"反転元のマップキャラがまだありません"_sj, u8"先に反転元を設定してください"_sj);
    return;
  }
  for (int f = 0; f < n; ++f) {
    const int from = FrameIndex(c, source, f);
    const int to = FrameIndex(c, t, f);
    sPictures[to].reset();
    g.map_chara_W[to] = g.map_chara_W[from];
    g.map_chara_H[to] = g.map_chara_H[from];
    // A mirrored frame has no file of its own. Its path stays empty, and the mark in map_C_hanten
    // makes a restore build it from the source set again.
    g.map_char_Fname[to][0] = '\0';
    if (sPictures[from] == nullptr) {
      ErrorReport(u8"追加サーフェスの作成に失敗しました"_sj, "");
      continue;
    }
    sPictures[to] = Mirrored(*sPictures[from]);
    if (sPictures[to] == nullptr) ErrorReport(u8"反転作成に失敗しました"_sj, "");
  }
  g.map_char_ani_max[4 * c + t] = n;
  g.houkou_sur_NO[4 * c + t] = t;
  g.map_C_hanten[4 * c + t] = 1;
}

void RemoveMapCharacter(int c) {
  if (c < 0 || c >= kMapTableCharacters || g.hyo_map_char_f[c] != 1) return;
  // The 40 slots of a character lie side by side, so one loop from its first slot covers its four
  // sets. Surfaces have to be released here because ResetMapCharacter only clears values.
  for (int i = 0; i < kMapSets * kMapFrames; ++i) sPictures[FrameIndex(c, 0, 0) + i].reset();
  ResetMapCharacter(c);
}

void ResetMapCharacter(int c) {
  // Accepts the whole table range and does not ask whether the character exists, so it can also
  // clear leftovers of one that is already switched off.
  if (c < 0 || c >= kMapTableCharacters) return;
  g.hyo_map_char_f[c] = 0;
  g.map_C_hex_X[c] = 0;
  g.map_C_hex_Y[c] = 0;
  g.map_C_hex_W[c] = 0;
  g.map_C_hex_H[c] = 0;
  g.map_C_hex_X_old[c] = 0;
  g.map_C_hex_Y_old[c] = 0;
  g.map_C_idou[c] = 0;
  g.map_C_kanou_idou_kyori[c] = 0;
  g.map_C_now_kyori[c] = 0;
  g.map_X_add[c] = 0;
  g.map_Y_add[c] = 0;
  g.map_C_houkou[c] = 0;
  g.map_char_ani_f[c] = 0;
  g.map_char_ani_no[c] = 0;
  g.map_char_ugoki[c] = 0;
  g.map_char_mati_f[c] = 0;
  g.map_char_mati_count[c] = 0;
  g.map_char_atari[c] = 0;
  for (int s = 0; s < kMapSets; ++s) {
    g.map_char_ani_max[4 * c + s] = 0;
    g.houkou_sur_NO[4 * c + s] = 0;
    g.map_C_hanten[4 * c + s] = 0;
  }
  for (int i = 0; i < kMapSets * kMapFrames; ++i) {
    const int index = FrameIndex(c, 0, 0) + i;
    g.map_chara_W[index] = 0;
    g.map_chara_H[index] = 0;
    g.map_char_Fname[index][0] = '\0';
  }
}

void ReleaseCharacterPictures() {
  for (std::unique_ptr<Surface>& slot : sPictures) slot.reset();
}

void ReleaseMapCharacters() {
  ReleaseCharacterPictures();
  g.map_f = 0;
  for (int c = 0; c < kMapCharacters; ++c) ResetMapCharacter(c);
}

int RestoreMapCharacters() {
  // Two passes for each character: sets with files first, then the mirrored ones, which copy from
  // surfaces made in the first pass. The first failure returns at once and leaves the pictures
  // built so far in place. Slots are filled but none emptied, so older pictures must be released
  // beforehand.
  for (int c = 0; c < kMapCharacters; ++c) {
    if (g.hyo_map_char_f[c] != 1) continue;
    for (int s = 0; s < kMapSets; ++s) {
      if (g.map_C_hanten[4 * c + s] != 0) continue;
      for (int f = 0; f < ClampedFrames(c, s); ++f) {
        const int index = FrameIndex(c, s, f);
        // A frame that could not be made when it was loaded was left empty; it stays so.
        if (g.map_chara_W[index] == 0 && g.map_chara_H[index] == 0) continue;
        std::unique_ptr<Surface> picture = NewPicture(g.map_chara_W[index], g.map_chara_H[index]);
        if (picture == nullptr) {
          ErrorReport(u8"追加サーフェスの作成に失敗しました"_sj, "");
          return -1;
        }
        char name[kPathSize];
        StoreText(
            name, sizeof name,
            std::string(g.map_char_Fname[index], strnlen(g.map_char_Fname[index], kPathSize)));
        // Here a failed load ends the restore, and the unfinished surface is freed on return
        // because it has not been moved into its slot yet.
        if (!LoadInto(*picture, name)) {
          ErrorReport(u8"追加サーフェスへのファイル張り込みに"_sj, u8"失敗しました"_sj);
          return -2;
        }
        sPictures[index] = std::move(picture);
      }
    }
    for (int t = 0; t < kMapSets; ++t) {
      if (g.map_C_hanten[4 * c + t] == 0) continue;
      const int source = MirrorSource(t);
      const int n = source < 0 ? 0 : ClampedFrames(c, t);
      // Only sets 1 and 3 can be mirrored, so a mirror mark on set 0 or 2 counts as a failure
      // before a frame is touched.
      bool failed = source < 0;
      for (int f = 0; f < n && !failed; ++f) {
        const Surface* from = sPictures[FrameIndex(c, source, f)].get();
        if (from == nullptr) {
          failed = true;
          break;
        }
        sPictures[FrameIndex(c, t, f)] = Mirrored(*from);
        failed = sPictures[FrameIndex(c, t, f)] == nullptr;
      }
      if (failed) {
        ErrorReport(u8"反転サーフェスへのファイル張り込みに"_sj, u8"失敗しました"_sj);
        return -3;
      }
    }
  }
  // The colour map is loaded again only for a running map, while the colour sets are rebuilt in
  // either case.
  if (g.map_f == 1) {
    char name[sizeof g.map_ura_fname];
    StoreText(name, sizeof name,
              std::string(g.map_ura_fname, strnlen(g.map_ura_fname, sizeof name)));
    if (!LoadMapColorMap(name)) {
      ErrorReport(u8"＃マップ裏画面の「裏画面」ファイルに異常です"_sj, name);
      return -4;
    }
  }
  BuildMapColorSets();
  return 0;
}

void DrawMapCharacters(platform::Surface& target) {
  int order[kMapCharacters];
  int count = 0;
  for (int c = 0; c < kMapCharacters; ++c) {
    if (g.hyo_map_char_f[c] == 1) order[count++] = c;
  }
  // Characters lower on the screen are drawn later and so cover those behind them. The stable sort
  // keeps equal heights in number order, which stops overlapping characters from swapping between
  // frames.
  std::stable_sort(order, order + count,
                   [](int a, int b) { return g.map_C_hex_Y[a] < g.map_C_hex_Y[b]; });
  for (int k = 0; k < count; ++k) {
    const int c = order[k];
    const int facing = g.map_C_houkou[c];
    // Facing, set and frame are checked before they are used as indexes. A bad facing or set skips
    // the character, while a frame number beyond the set, as can happen when sets differ in
    // length, falls back to frame 0.
    if (facing < 0 || facing >= kMapSets) continue;
    const int set = g.houkou_sur_NO[4 * c + facing];
    if (set < 0 || set >= kMapSets) continue;
    int frame = g.map_char_ani_no[c];
    if (frame < 0 || frame >= ClampedFrames(c, set)) frame = 0;
    const Surface* picture = CharacterPicture(c, set, frame);
    if (picture == nullptr) continue;
    // A 48 x 64 picture on a 32 x 32 box at (100, 200) lands at x = 100 + (32 - 48) / 2 = 92 and y
    // = 200 + 32 - 64 = 168. The 64-bit sums cannot overflow, and the test below drops pictures
    // wholly outside the screen before the values are narrowed to int.
    const int64_t x =
        int64_t{g.map_C_hex_X[c]} + (int64_t{g.map_C_hex_W[c]} - picture->Width()) / 2;
    const int64_t y = int64_t{g.map_C_hex_Y[c]} + g.map_C_hex_H[c] - picture->Height();
    if (x <= -picture->Width() || y <= -picture->Height() || x >= 640 || y >= 480) continue;
    // The target is 640x480, so the copy's own clipping cuts the picture on all four sides.
    platform::Rect source{0, 0, picture->Width(), picture->Height()};
    platform::CopySurface(target, static_cast<int>(x), static_cast<int>(y), *picture, source, true);
  }
}

bool AnyMapCharacterShown() {
  for (int c = 0; c < kMapCharacters; ++c) {
    if (g.hyo_map_char_f[c] == 1) return true;
  }
  return false;
}

}  // namespace tsumugi
