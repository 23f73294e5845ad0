// Picture files. Bitmap files are read as stored (a stored bitmap only carries a tag the
// reader skips); JPEG files of a scrambled game are unscrambled into kJpegWorkFile first. When
// that copy fails the load fails too: the work file left from an earlier picture must not be
// shown in this one's place.
#include "gfx/picture_files.h"

#include <cstdio>
#include <cstring>

#include "base/asset_files.h"
#include "base/back_buffer.h"
#include "base/pixels.h"
#include "base/text_search.h"
#include "gfx/bmp_reader.h"
#include "gfx/jpeg_decode.h"
#include "gfx/picture_limits.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

template <size_t N>
std::string_view SettingText(const char (&setting)[N]) {
  return std::string_view(setting, strnlen(setting, N));
}

// The largest bitmap file worth reading: 64 Mpixels of 32 bits and room for the headers.
constexpr size_t kBitmapFileLimit = static_cast<size_t>(kMaxPicturePixels) * 4 + (size_t{1} << 20);

// The file to decode for a JPEG picture file: the file itself, or the work file holding its
// unscrambled copy. nullptr when the copy cannot be made.
const char* JpegSource(const std::string& fileName) {
  if (g.en_code != 1) return fileName.c_str();
  if (ByteUnscrambleCopy(fileName.c_str(), kJpegWorkFile, CopyTarget::kWorkFile) != 1)
    return nullptr;
  return kJpegWorkFile;
}

// A JPEG that exists but does not decode shows nothing, as the picture commands stay silent;
// one line on standard error names it so that the author finds the broken file.
void ReportJpegFailure(const std::string& fileName, const char* text, const std::string& detail) {
  std::string line = "tsumugi: the JPEG picture " + platform::SjisToUtf8(fileName) +
                     " is not shown: " + platform::SjisToUtf8(text);
  if (!detail.empty()) line += " (" + detail + ")";
  std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

std::string PictureFileName(PictureForm form, const char* name, std::string_view extension) {
  const std::string_view path =
      form == PictureForm::kRelative ? SettingText(g.bm_path) : std::string_view();
  return AssetName(path, name != nullptr ? name : "", extension);
}

std::unique_ptr<platform::Surface> LoadBmp(const char* fileName) {
  std::string bytes;
  if (fileName == nullptr || !platform::ReadGameFileBytes(fileName, bytes, kBitmapFileLimit)) {
    return nullptr;
  }
  return ReadBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

int LoadBmpToSurface(PictureForm form, platform::Surface& surface, const char* name, int width,
                     int height) {
  const Rgb& mask = MaskColor();
  FillRect(surface, 0, 0, width, height, mask.r, mask.g, mask.b);
  const std::unique_ptr<platform::Surface> bitmap =
      LoadBmp(PictureFileName(form, name, SettingText(g.bm_kaku)).c_str());
  if (bitmap == nullptr) return 0;
  // The copy is cut at both surfaces' edges, so a smaller picture leaves the fill around it.
  platform::CopySurface(surface, 0, 0, *bitmap, platform::Rect{0, 0, width, height}, false);
  return 1;
}

bool JpegExists(PictureForm form, const char* name) {
  const std::string fileName = PictureFileName(form, name, SettingText(g.jp_kaku));
  return FileExists(fileName.c_str()) == 2;
}

const char* LoadJpegIntoLayer(PictureForm form, const char* name, platform::Surface& surface) {
  const Rgb& mask = MaskColor();
  FillRect(surface, 0, 0, kPictureWidth, kPictureHeight, mask.r, mask.g, mask.b);
  const std::string fileName = PictureFileName(form, name, SettingText(g.jp_kaku));
  const char* source = JpegSource(fileName);
  const char* text = kJpegOpenFailedText;
  std::string detail;
  if (source != nullptr) text = DecodeJpegToSurface(source, surface, &detail);
  if (JpegLoadFailed(text)) {
    // Rows decoded before a fault are not a picture: the layer shows nothing, as if the file
    // had held nothing.
    FillRect(surface, 0, 0, kPictureWidth, kPictureHeight, mask.r, mask.g, mask.b);
    ReportJpegFailure(fileName, text, detail);
  }
  return text;
}

PictureBitmap LoadPictureBitmap(PictureForm form, const char* name) {
  PictureBitmap result;
  if (JpegExists(form, name)) {
    result.found = true;
    const std::string fileName = PictureFileName(form, name, SettingText(g.jp_kaku));
    const char* source = JpegSource(fileName);
    const char* text = kJpegOpenFailedText;
    std::string detail;
    if (source != nullptr) result.bitmap = DecodeJpegToBitmap(source, text, &detail);
    if (JpegLoadFailed(text)) ReportJpegFailure(fileName, text, detail);
    return result;
  }
  result.bitmap = LoadBmp(PictureFileName(form, name, SettingText(g.bm_kaku)).c_str());
  result.found = result.bitmap != nullptr;
  return result;
}

void StorePictureName(char* to, size_t size, const char* name) {
  // A double-byte character that would lose its second byte is left out whole.
  StoreFitting(to, size, std::string(SettingText(g.bm_path)) + (name != nullptr ? name : ""));
}

}  // namespace tsumugi
