// Test support of the picture loaders: a test picture, the outside tools that write and read
// picture files (ImageMagick's /usr/bin/convert, cjpeg and djpeg, PIL), portable pixmaps, and a
// fixture with the libjpeg decoder installed in a temporary game folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/pixel_format.h"
#include "platform/jpeg/libjpeg_decoder.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "support/headless_test.h"

namespace tsumugi::test {

/// 8-bit R G B pixels, rows top to bottom.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;

  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
  uint8_t* At(int x, int y) { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

/// A picture with smooth ramps, hard edges, a dark corner (colours near black) and noise, of an
/// odd size by default so that row padding and chroma edges are exercised.
inline RgbImage TestPicture(int width = 61, int height = 37) {
  RgbImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
  uint32_t noise = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      noise = noise * 1103515245u + 12345u;
      uint8_t* p = image.At(x, y);
      if (x < width / 3 && y < height / 3) {
        // Near black: the channels differ only in their low bits.
        p[0] = static_cast<uint8_t>((x * 3) % 40);
        p[1] = static_cast<uint8_t>((y * 5) % 32);
        p[2] = static_cast<uint8_t>(((x + y) * 2) % 48);
      } else {
        p[0] = static_cast<uint8_t>(x * 255 / (width - 1));
        p[1] = static_cast<uint8_t>((x / 8 + y / 8) % 2 != 0 ? 230 : 20);
        p[2] = static_cast<uint8_t>((y * 255 / (height - 1) + (noise >> 28)) & 0xFF);
      }
    }
  }
  return image;
}

/// Runs a shell command; true when it exits 0.
inline bool RunCommand(const std::string& command) { return std::system(command.c_str()) == 0; }

/// Writes a binary PPM (P6).
inline bool WritePpm(const std::string& path, const RgbImage& image) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", image.width, image.height);
  const bool ok = std::fwrite(image.rgb.data(), 1, image.rgb.size(), f) == image.rgb.size();
  return std::fclose(f) == 0 && ok;
}

/// Reads a binary PPM (P6) or PGM (P5) of 8-bit samples; grey becomes three equal channels.
inline bool ReadPnm(const std::string& path, RgbImage& image) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  char kind[3] = {};
  int maxValue = 0;
  bool ok = std::fscanf(f, "%2s %d %d %d", kind, &image.width, &image.height, &maxValue) == 4 &&
            maxValue == 255 && std::fgetc(f) != EOF;
  const bool grey = std::string(kind) == "P5";
  ok = ok && (grey || std::string(kind) == "P6");
  if (ok) {
    const size_t pixels = static_cast<size_t>(image.width) * image.height;
    std::vector<uint8_t> samples(pixels * (grey ? 1 : 3));
    ok = std::fread(samples.data(), 1, samples.size(), f) == samples.size();
    if (grey) {
      image.rgb.resize(pixels * 3);
      for (size_t i = 0; i < pixels; ++i) {
        image.rgb[3 * i] = image.rgb[3 * i + 1] = image.rgb[3 * i + 2] = samples[i];
      }
    } else {
      image.rgb = std::move(samples);
    }
  }
  std::fclose(f);
  return ok;
}

/// The first pixel (x, y) where the surface differs from RgbToPixel of the image, as text;
/// empty when all of the image's area matches (sizes must match when exact is set).
inline std::string FirstDifference(const platform::Surface& surface, const RgbImage& image,
                                   bool exact = true) {
  if (exact && (surface.Width() != image.width || surface.Height() != image.height)) {
    return "size " + std::to_string(surface.Width()) + "x" + std::to_string(surface.Height()) +
           ", expected " + std::to_string(image.width) + "x" + std::to_string(image.height);
  }
  for (int y = 0; y < image.height && y < surface.Height(); ++y) {
    for (int x = 0; x < image.width && x < surface.Width(); ++x) {
      const uint8_t* p = image.At(x, y);
      const uint16_t want = RgbToPixel(p[0], p[1], p[2]);
      if (surface.Row(y)[x] != want) {
        char text[128];
        std::snprintf(text, sizeof text, "(%d, %d): %04X, expected %04X from %d %d %d", x, y,
                      surface.Row(y)[x], want, p[0], p[1], p[2]);
        return text;
      }
    }
  }
  return std::string();
}

/// Engine tests of the picture loaders: a temporary game folder, the headless services and
/// the libjpeg decoder.
class PictureTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The fixture's restore puts back the Plat() of before SetUp.
    platform::Plat().jpeg = &mJpeg;
  }

  /// Host path of a game file.
  std::string Path(const std::string& name) const { return Host(name); }
  /// Writes the test picture as a PPM into the game folder and returns its host path.
  std::string PutSource(const RgbImage& image, const std::string& name = "src.ppm") const {
    const std::string path = Host(name);
    EXPECT_TRUE(WritePpm(path, image));
    return path;
  }

  platform::LibjpegDecoder mJpeg;
};

}  // namespace tsumugi::test
