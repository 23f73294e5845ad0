// Picture files: their names (picture folder, name, extension), the JPEG-or-bitmap choice, and
// loading a picture as a bitmap or into a layer surface.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/surface.h"

namespace tsumugi {

/// How a picture name is given: relative to the picture folder bm_path, or (names stored with
/// their folder for the snapshot restore) as it stands.
enum class PictureForm {
  kRelative,
  kFull,
};

/// The temporary file a scrambled game's JPEG pictures are unscrambled into.
inline constexpr const char* kJpegWorkFile = "jp_deco";

/// The file name of a picture: bm_path (relative form only) + name + extension.
std::string PictureFileName(PictureForm form, const char* name, std::string_view extension);

/// Reads a bitmap file (ReadBmp); nullptr when it cannot be read or is not a picture.
std::unique_ptr<platform::Surface> LoadBmp(const char* fileName);

/// Fills the surface's width x height area with the mask colour, then copies the picture's
/// bitmap file (bm_kaku, LoadBmp) there from its origin, unkeyed; a smaller picture leaves the
/// rest of the fill. 0 when the file does not load (the fill stays), else 1.
int LoadBmpToSurface(PictureForm form, platform::Surface& surface, const char* name, int width,
                     int height);

/// True when the picture's JPEG file (jp_kaku) is an existing file, not a folder.
bool JpegExists(PictureForm form, const char* name);

/// Fills the surface's 640x480 area with the mask colour and decodes the picture's JPEG file
/// into it (through kJpegWorkFile when en_code is 1) with DecodeJpegToSurface. Returns its text;
/// when the load failed (JpegLoadFailed) the surface is left in the mask colour and one line
/// naming the file goes to standard error.
const char* LoadJpegIntoLayer(PictureForm form, const char* name, platform::Surface& surface);

/// A picture loaded as a bitmap: found when its JPEG file exists or its bitmap file loaded.
struct PictureBitmap {
  bool found = false;
  std::unique_ptr<platform::Surface> bitmap;  ///< nullptr when not found or the JPEG failed
};

/// The JPEG file if JpegExists (through kJpegWorkFile when en_code is 1), decoded with
/// DecodeJpegToBitmap; otherwise the bitmap file (bm_kaku) with LoadBmp. A JPEG that fails
/// writes one line naming it to standard error.
PictureBitmap LoadPictureBitmap(PictureForm form, const char* name);

/// Stores bm_path + name into a state text of size bytes (the name a snapshot restore loads the
/// picture by), cut on a character boundary where it does not fit.
void StorePictureName(char* to, size_t size, const char* name);

}  // namespace tsumugi
