// The 26 layer surfaces in their fixed order with their sizes and colour-key kinds, the table of
// 1200 map-character surfaces, their creation at start and their release at exit.
#pragma once

#include <memory>

#include "platform/surface.h"

namespace tsumugi {

/// The layer surfaces, in the order of creation.
enum class LayerSurface {
  // The surfaces' own names, kept as they are. NOLINTBEGIN(readability-identifier-naming)
  Haikei,          ///< background picture 絵
  CharData,        ///< person picture 人物
  Zenkei,          ///< foreground picture 前景
  Moji,            ///< dialogue text (640x240)
  MojiBack,        ///< dialogue frame
  SenText,         ///< choice window text, the typing game's text (640x300)
  SenBack,         ///< choice frame
  SenBar,          ///< choice highlight bar (600x50, no key)
  ParaHyo,         ///< variable display (400x300)
  CharData1,       ///< person animation frame 1; hidden picture screen
  CharData2,       ///< person animation frame 2; hidden person screen
  CharData3,       ///< person animation frame 3; hidden foreground screen
  Zenkei1,         ///< foreground animation frame; hidden front-most screen
  GamenBun,        ///< front-most picture 最前景, full-screen text
  Work1,           ///< staging of loads and translucent layers; old frame of a transition
  Work2,           ///< new frame of a transition; colour-map hover picture
  BuAniStrip1,     ///< frames of partial picture 1 (640x160)
  BuAniStrip2,     ///< frames of partial picture 2 (640x160)
  BuAniStrip3,     ///< frames of partial person 1 (640x160)
  BuAniStrip4,     ///< frames of partial person 2 (640x160)
  ColorMap,        ///< hidden colour map
  KleStrip,        ///< click-mark and waiting-cursor frames (640x160)
  MaskStage,       ///< staging of a picture loaded with マスク (black key)
  CursorStrip,     ///< normal pseudo cursor frames (640x160)
  UraCursorStrip,  ///< pseudo cursor frames over the colour map (640x160)
  Kakushi,         ///< hidden screen 隠し画面
  // NOLINTEND(readability-identifier-naming)
};

/// Number of layer surfaces.
inline constexpr int kLayerSurfaceCount = 26;

/// Which colour a layer surface's source key is.
enum class ColorKeyKind {
  kMask,   ///< the mask colour
  kWhite,  ///< 255, 255, 255
  kBlack,  ///< 0, 0, 0
  kNone,   ///< no key
};

/// A layer surface's fixed size and key kind.
struct LayerSurfaceInfo {
  LayerSurface surface;
  const char* name;
  int width;
  int height;
  ColorKeyKind key;
};

/// The fixed description of a layer surface.
const LayerSurfaceInfo& LayerInfo(LayerSurface surface);

/// The layer surface. Before CreateLayerSurfaces and after ReleaseLayerSurfaces this is a
/// scratch surface of the same size that is never shown, so late drawing is harmless.
platform::Surface& Layer(LayerSurface surface);

/// True while the real layer surfaces exist.
bool LayerSurfacesExist();

/// Makes one off-screen surface (nullptr on failure).
using SurfaceMaker = std::unique_ptr<platform::Surface> (*)(int width, int height);

/// Creates the 26 layer surfaces in order, then empties the map-character table. On a failure
/// everything made so far is released and false returned.
bool CreateLayerSurfaces(SurfaceMaker make = platform::CreateSurface);

/// Releases the map-character surfaces, then the 26 layer surfaces in reverse order of creation.
/// Safe to call twice.
void ReleaseLayerSurfaces();

/// Sets the source key of every layer surface by its kind: the mask kind RgbToPixel (r, g, b),
/// white and black their colours; SenBar gets none.
void ApplyColorKeys(int r, int g, int b);

/// Number of map-character surface slots.
inline constexpr int kCharacterPictureCount = 1200;

/// The map-character surface in a slot, or nullptr when the slot is empty or outside 0 .. 1199.
platform::Surface* CharacterPicture(int slot);

/// Puts a surface into a slot (releasing the one there); outside 0 .. 1199 it is released.
void SetCharacterPicture(int slot, std::unique_ptr<platform::Surface> surface);

/// Releases every map-character surface (all slots empty).
void ClearCharacterPictures();

}  // namespace tsumugi
