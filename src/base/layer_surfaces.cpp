// The layer surfaces and the map-character table: their fixed table, creation, release, keys.
#include "base/layer_surfaces.h"

#include <array>
#include <utility>

#include "base/pixel_format.h"

namespace tsumugi {

namespace {

using K = ColorKeyKind;
using L = LayerSurface;

constexpr LayerSurfaceInfo kLayerInfo[kLayerSurfaceCount] = {
    {L::Haikei, "Haikei", 640, 480, K::kMask},
    {L::CharData, "CharData", 640, 480, K::kMask},
    {L::Zenkei, "Zenkei", 640, 480, K::kMask},
    {L::Moji, "Moji", 640, 240, K::kWhite},
    {L::MojiBack, "MojiBack", 640, 480, K::kWhite},
    {L::SenText, "SenText", 640, 300, K::kWhite},
    {L::SenBack, "SenBack", 640, 480, K::kWhite},
    {L::SenBar, "SenBar", 600, 50, K::kNone},
    {L::ParaHyo, "ParaHyo", 400, 300, K::kWhite},
    {L::CharData1, "CharData1", 640, 480, K::kMask},
    {L::CharData2, "CharData2", 640, 480, K::kMask},
    {L::CharData3, "CharData3", 640, 480, K::kMask},
    {L::Zenkei1, "Zenkei1", 640, 480, K::kMask},
    {L::GamenBun, "GamenBun", 640, 480, K::kMask},
    {L::Work1, "Work1", 640, 480, K::kMask},
    {L::Work2, "Work2", 640, 480, K::kMask},
    {L::BuAniStrip1, "BuAniStrip1", 640, 160, K::kMask},
    {L::BuAniStrip2, "BuAniStrip2", 640, 160, K::kMask},
    {L::BuAniStrip3, "BuAniStrip3", 640, 160, K::kMask},
    {L::BuAniStrip4, "BuAniStrip4", 640, 160, K::kMask},
    {L::ColorMap, "ColorMap", 640, 480, K::kMask},
    {L::KleStrip, "KleStrip", 640, 160, K::kMask},
    {L::MaskStage, "MaskStage", 640, 480, K::kBlack},
    {L::CursorStrip, "CursorStrip", 640, 160, K::kMask},
    {L::UraCursorStrip, "UraCursorStrip", 640, 160, K::kMask},
    {L::Kakushi, "Kakushi", 640, 480, K::kMask},
};

// The table is indexed by the enumeration: each row must sit at its own number.
constexpr bool InEnumOrder() {
  // If the table has fewer rows than the count, the missing tail is zero-filled and its surface
  // reads as 0, so the comparison fails there.
  for (int i = 0; i < kLayerSurfaceCount; ++i) {
    if (static_cast<int>(kLayerInfo[i].surface) != i) return false;
  }
  // The loop alone would still pass if the count and the table both lost their last row. This ties
  // the count to the enumeration: Kakushi is 25, and 26 - 1 is 25.
  return static_cast<int>(L::Kakushi) == kLayerSurfaceCount - 1;
}
static_assert(InEnumOrder(), "layer surface table out of order");

std::array<std::unique_ptr<platform::Surface>, kLayerSurfaceCount> sLayers;
// Drawing into a layer while none exists (tests of single steps, late drawing after the
// shutdown release) lands in these and is never shown.
std::array<std::unique_ptr<platform::Surface>, kLayerSurfaceCount> sScratch;
// Becomes true only once all layers are made. Layer does not consult it but tests each pointer, so
// during creation some layers are already real while this is still false.
bool sExist = false;

std::array<std::unique_ptr<platform::Surface>, kCharacterPictureCount> sCharacters;

int Index(LayerSurface surface) { return static_cast<int>(surface); }

}  // namespace

const LayerSurfaceInfo& LayerInfo(LayerSurface surface) { return kLayerInfo[Index(surface)]; }

// The choice between real and scratch is made on each call. Do not keep the reference across
// creation or release: an earlier scratch reference would go on drawing unseen, and a reference to
// a released layer dangles.
platform::Surface& Layer(LayerSurface surface) {
  const int i = Index(surface);
  if (sLayers[i]) return *sLayers[i];
  // Made on first use and kept from then on; ReleaseLayerSurfaces leaves the scratch surfaces
  // alone.
  if (!sScratch[i])
    sScratch[i] = std::make_unique<platform::Surface>(kLayerInfo[i].width, kLayerInfo[i].height);
  return *sScratch[i];
}

bool LayerSurfacesExist() { return sExist; }

bool CreateLayerSurfaces(SurfaceMaker make) {
  ReleaseLayerSurfaces();
  for (int i = 0; i < kLayerSurfaceCount; ++i) {
    sLayers[i] = make(kLayerInfo[i].width, kLayerInfo[i].height);
    if (!sLayers[i]) {
      ReleaseLayerSurfaces();
      return false;
    }
  }
  sExist = true;
  ClearCharacterPictures();
  return true;
}

void ReleaseLayerSurfaces() {
  ClearCharacterPictures();
  // Resetting an empty pointer does nothing, so this also cleans up after a creation that stopped
  // halfway.
  for (int i = kLayerSurfaceCount - 1; i >= 0; --i) sLayers[i].reset();
  sExist = false;
}

// The keys are pixel values in the current display format, so they must be set again when that
// format changes. In the 565 format, (255, 0, 255) gives 0xF800 | 0x001F = 0xF81F. Low bits are
// cut off, so red 248 and red 255 yield the same key.
void ApplyColorKeys(int r, int g, int b) {
  const uint16_t mask = RgbToPixel(r, g, b);
  const uint16_t white = RgbToPixel(255, 255, 255);
  const uint16_t black = RgbToPixel(0, 0, 0);
  for (const LayerSurfaceInfo& info : kLayerInfo) {
    // Without real layers this sets the keys on the scratch surfaces, and they do not carry over
    // to layers created later. Call it after CreateLayerSurfaces.
    platform::Surface& s = Layer(info.surface);
    switch (info.key) {
      case K::kMask:
        s.SetColorKey(mask);
        break;
      case K::kWhite:
        s.SetColorKey(white);
        break;
      case K::kBlack:
        s.SetColorKey(black);
        break;
      case K::kNone:
        s.ClearColorKey();
        break;
    }
  }
}

platform::Surface* CharacterPicture(int slot) {
  if (slot < 0 || slot >= kCharacterPictureCount) return nullptr;
  // The table keeps ownership; the pointer is valid only until the slot is refilled or cleared.
  return sCharacters[slot].get();
}

void SetCharacterPicture(int slot, std::unique_ptr<platform::Surface> surface) {
  if (slot < 0 || slot >= kCharacterPictureCount) return;
  sCharacters[slot] = std::move(surface);
}

void ClearCharacterPictures() {
  for (auto& c : sCharacters) c.reset();
}

}  // namespace tsumugi
