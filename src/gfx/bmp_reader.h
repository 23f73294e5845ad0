// The Windows bitmap reader: the bytes of a bitmap file (optionally tagged "ZK") into a 5-6-5
// surface of the picture's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/surface.h"

namespace tsumugi {

/// Reads a bitmap file held in memory. Accepted: an optional "ZK" tag, the "BM" file header,
/// the 12-byte core header (3-byte palette entries, uncompressed) or a 40, 52, 56, 108 or
/// 124-byte header; 1, 4, 8, 16, 24 or 32 bits per pixel; uncompressed, RLE8 (8 bits), RLE4
/// (4 bits) or bit fields (16 and 32 bits; without them 5-5-5 and 8-8-8); rows bottom-up, or
/// top-down when not run-length encoded. Colours go through RgbToPixel; palette indexes past
/// the palette are black; pixel data cut short reads as zeros. nullptr when the bytes are not
/// such a picture or it is larger than PictureSizeAllowed lets through. Never reads outside
/// data[0, size).
std::unique_ptr<platform::Surface> ReadBmp(const uint8_t* data, size_t size);

}  // namespace tsumugi
