// The map characters' pictures: the 1200 picture slots, reading a bitmap's size, loading and
// mirroring picture sets, removing characters, drawing them in depth order, and rebuilding
// them after a snapshot restore.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/surface.h"

namespace tsumugi {

/// Characters the per-character tables have room for.
inline constexpr int kMapTableCharacters = 30;
/// Characters that take part in the map (0 the hero, 1 ... 24 the others).
inline constexpr int kMapCharacters = 25;
/// Picture sets per character (0 down, 1 left, 2 up, 3 right).
inline constexpr int kMapSets = 4;
/// Frames per set in the tables (at most 9 are loaded).
inline constexpr int kMapFrames = 10;
/// Picture slots in all.
inline constexpr int kMapPictureSlots = kMapTableCharacters * kMapSets * kMapFrames;
/// Largest side of a character picture.
inline constexpr int kMapPictureMaxSide = 4096;

/// What the map code needs of the graphics code, connected by the host.
struct MapLinks {
  /// Fills the width x height area of a surface with the mask colour and loads the bitmap file
  /// of a full picture name (folder + name) there; 1 loaded, 0 not.
  int (*loadBitmap)(platform::Surface& surface, const char* fullName, int width,
                    int height) = nullptr;
};

/// Sets the links (an empty entry loads nothing).
void SetMapLinks(const MapLinks& links);

/// The links as set.
const MapLinks& GetMapLinks();

/// The picture of slot (c, s, f); nullptr when the slot is empty or out of range.
platform::Surface* CharacterPicture(int c, int s, int f);

/// Puts a picture into slot (c, s, f) as a load would (its key set to the mask colour);
/// ignored out of range. For benchmarks and fuzzing, which have no picture files.
void SetCharacterPicture(int c, int s, int f, std::unique_ptr<platform::Surface> picture);

/// Index of (c, s, f) in the per-frame tables.
constexpr int FrameIndex(int c, int s, int f) { return 40 * c + 10 * s + f; }

/// Width and height of a bitmap file held in memory, read from its headers as the bitmap
/// reader reads them (optional "ZK" tag, "BM", the 12-byte core header's 16-bit sizes or the
/// 32-bit ones of the longer headers, a negative height for top-down rows). False when the
/// bytes are no such file or a side is not 1 ... kMapPictureMaxSide.
bool ReadBitmapSize(const uint8_t* data, size_t size, int& width, int& height);

/// Loads picture set s of character c from the lines after g.CurrentLine up to the first
/// empty line (the creation of the character for s = 0). Reports and stops on a missing
/// file or a tenth frame.
void LoadCharacterPictures(int c, int s);

/// Makes set t (1 left, 3 right) of character c by mirroring set 3 (for t = 1) or 1.
void MirrorCharacterPictures(int c, int t);

/// Releases an existing character's pictures and resets its values.
void RemoveMapCharacter(int c);

/// Every per-character value of c back to 0 and its 40 picture paths empty.
void ResetMapCharacter(int c);

/// Releases the picture slots only (the values in g stay).
void ReleaseCharacterPictures();

/// Releases all picture slots, stops the map and resets characters 0 ... 24.
void ReleaseMapCharacters();

/// Rebuilds the pictures of the existing characters (and the colour map of a running map)
/// from the restored values. 0, or after the first reported failure -1 (surface creation),
/// -2 (picture loading), -3 (mirroring), -4 (colour map).
int RestoreMapCharacters();

/// Draws the existing characters 0 ... 24 onto the target in order of their box's top edge,
/// each centred on its box and standing on its bottom edge, keyed and clipped to 640x480.
void DrawMapCharacters(platform::Surface& target);

/// True when one of characters 0 ... 24 exists (and is therefore drawn).
bool AnyMapCharacterShown();

}  // namespace tsumugi
