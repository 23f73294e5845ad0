// The largest picture the loaders accept, whatever a file's header claims.
#pragma once

#include <cstdint>

namespace tsumugi {

/// Most pixels a picture may have on a side.
inline constexpr int kMaxPictureSide = 16384;
/// Most pixels a picture may have in all (64 Mpixels).
inline constexpr int64_t kMaxPicturePixels = int64_t{64} << 20;

/// True when a picture of width x height may be loaded: both sides 1..kMaxPictureSide and at
/// most kMaxPicturePixels in all.
constexpr bool PictureSizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

}  // namespace tsumugi
