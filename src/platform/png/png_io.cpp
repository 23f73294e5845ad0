// PNG reading and writing with libpng's simplified interface, which reports errors by result
// instead of jumping out of our code.
#include "platform/png/png_io.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/files.h"

namespace tsumugi::platform {

bool WritePng(const Surface& surface, const std::string& path) {
  const int width = surface.Width();
  const int height = surface.Height();
  if (width <= 0 || height <= 0) return false;
  std::vector<png_byte> rgb(static_cast<size_t>(width) * height * 3);
  png_byte* out = rgb.data();
  for (int y = 0; y < height; ++y) {
    const uint16_t* row = surface.Row(y);
    for (int x = 0; x < width; ++x) {
      int r, g, b;
      Rgb565ToRgb(row[x], r, g, b);
      *out++ = static_cast<png_byte>(r);
      *out++ = static_cast<png_byte>(g);
      *out++ = static_cast<png_byte>(b);
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // Replaced like every other file written, so a link of that name never takes the picture.
  std::unique_ptr<FileReplacement> file = FileReplacement::Begin(path);
  if (file == nullptr) return false;
  const int ok =
      png_image_write_to_stdio(&image, file->Stream(), 0, rgb.data(), width * 3, nullptr);
  png_image_free(&image);
  return ok != 0 && file->Commit();
}

std::unique_ptr<Surface> ReadPng(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return nullptr;
  auto surface = CreateSurface(static_cast<int>(std::min<png_uint_32>(image.width, 1u << 30)),
                               static_cast<int>(std::min<png_uint_32>(image.height, 1u << 30)));
  if (!surface) {
    png_image_free(&image);
    return nullptr;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  // Transparent pixels are composed over black, as a screenshot viewer would show them.
  png_color black{0, 0, 0};
  if (png_image_finish_read(&image, &black, rgb.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return nullptr;
  }
  const png_byte* in = rgb.data();
  for (int y = 0; y < surface->Height(); ++y) {
    uint16_t* row = surface->Row(y);
    for (int x = 0; x < surface->Width(); ++x, in += 3) row[x] = RgbTo565(in[0], in[1], in[2]);
  }
  return surface;
}

}  // namespace tsumugi::platform
