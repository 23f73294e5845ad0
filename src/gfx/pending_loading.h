// Temporary stand-in for the picture loading until it is merged.
#pragma once

#include "platform/surface.h"

namespace tsumugi {

/// How a picture name is given.
enum class PictureForm {
  kRelative,  ///< bm_path + name + extension
  kFull,      ///< name + extension
};

/// Loads a bitmap file into the surface (filled with the mask colour first); 1 or 0.
int LoadBmpToSurface(PictureForm form, platform::Surface& surface, const char* name, int width,
                     int height);
/// True when the JPEG form of the picture exists.
bool JpegExists(PictureForm form, const char* name);
/// Loads the JPEG form into the layer (filled with the mask colour first); an error text or
/// nullptr.
const char* LoadJpegIntoLayer(PictureForm form, const char* name, platform::Surface& surface);

}  // namespace tsumugi
