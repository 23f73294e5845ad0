// PNG files of surfaces, for screenshots and golden frames, with libpng: 8-bit RGB, each 5-6-5
// pixel expanded as Rgb565ToRgb expands it, so a frame written and read back is the same.
#pragma once

#include <memory>
#include <string>

#include "platform/surface.h"

namespace tsumugi::platform {

/// Writes a surface as an 8-bit RGB PNG (host path), replacing the file through a
/// FileReplacement: a link of that name is replaced, never written through, and a failed write
/// leaves the old file. False on failure.
bool WritePng(const Surface& surface, const std::string& path);
/// Reads a PNG of any kind into a 5-6-5 surface; nullptr when the file is not a readable PNG
/// or too large for a surface.
std::unique_ptr<Surface> ReadPng(const std::string& path);

}  // namespace tsumugi::platform
