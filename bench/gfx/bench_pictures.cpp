// Picture loading: DecodeJpegToSurface of a 640x480 photo (4:2:0, baseline and progressive)
// against libjpeg-turbo's own decode of the same file to JCS_RGB, in one run; LoadJpegIntoLayer
// (plain and scrambled through the work file); LoadBmp of 24-bit, 8-bit and RLE8 pictures
// against reading their files. The Google Benchmark table, then best-of times and ratios.
#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "base/scramble.h"
#include "gfx/jpeg_decode.h"
#include "gfx/picture_files.h"
#include "platform/files.h"
#include "platform/jpeg/libjpeg_decoder.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "state/engine_state.h"

namespace {

namespace fs = std::filesystem;
using namespace tsumugi;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The monotonic clock does not jump when the system time is set, so the difference of two calls is
// a true duration. Only differences mean anything.
double NowSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Something like a photo: a sky gradient, smooth hills, a textured ground with fine noise and a
// few hard-edged shapes, so that the coded data is as busy as a real picture's.
std::vector<uint8_t> Photo() {
  std::vector<uint8_t> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
  // A fixed seed, stepped once for each pixel, sky included, gives the same picture on every run,
  // so times stay comparable. The unsigned product wraps at 32 bits by design.
  uint32_t noise = 1;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1664525u + 1013904223u;
      // The top byte of the state, 0 to 255, becomes grain between -0.5 and 0.5. The sky branch
      // does not use it and stays smooth.
      const double n = static_cast<double>(noise >> 24) / 255.0 - 0.5;
      // The horizon for this column: the two waves add at most 65 either way, so it stays between
      // rows 195 and 325, and each picture has both sky and ground.
      const double hill = 260 + 40 * std::sin(x * 0.013) + 25 * std::sin(x * 0.041 + 1.0);
      double r;
      double g;
      double b;
      if (y < hill) {
        r = 90 + y * 0.3;
        g = 140 + y * 0.25;
        b = 230 - y * 0.1;
        const double cloud = std::sin(x * 0.02 + y * 0.05) * std::sin(x * 0.007 - y * 0.03);
        if (cloud > 0.4) r = g = b = 200 + cloud * 50;
      } else {
        const double t = std::sin(x * 0.31) * std::sin(y * 0.27) + std::sin((x + y) * 0.11);
        r = 70 + 30 * t + 60 * n;
        g = 110 + 35 * t + 70 * n;
        b = 40 + 20 * t + 40 * n;
      }
      // Drawn last, so it overrides sky and ground alike. Its edges are sharp because there is no
      // blend at the border.
      if (x > 420 && x < 520 && y > 300 && y < 420) {
        r = 180 + 20 * n;
        g = 30;
        b = 40;
      }
      uint8_t* p = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
      // The clamp must come before the cast: on the ground t comes close to -2, so red can fall to
      // about 70 - 60 - 30 = -20, and a negative double has no defined value as uint8_t.
      p[0] = static_cast<uint8_t>(std::clamp(r, 0.0, 255.0));
      p[1] = static_cast<uint8_t>(std::clamp(g, 0.0, 255.0));
      p[2] = static_cast<uint8_t>(std::clamp(b, 0.0, 255.0));
    }
  }
  return rgb;
}

// Compresses tightly packed R G B rows of kWidth x kHeight into a JPEG held in memory. The input
// size is not checked, so rgb must hold kWidth * kHeight * 3 bytes. The standard error manager
// ends the process on a fatal libjpeg error, so no failure is returned.
std::string EncodeJpeg(const std::vector<uint8_t>& rgb, bool progressive) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // With a null buffer and size 0 the library allocates the output itself and may replace it as it
  // grows. The final pointer and size are valid only after jpeg_finish_compress, and the caller
  // frees the buffer.
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = kWidth;
  info.image_height = kHeight;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first. They also overwrite earlier
  // settings, so quality and progression must follow, all before jpeg_start_compress.
  jpeg_set_defaults(&info);  // 4:2:0
  jpeg_set_quality(&info, 85, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // The library takes a non-const row but only reads it. Each write advances next_scanline,
    // which both picks the row and ends the loop.
    JSAMPROW row = const_cast<JSAMPROW>(&rgb[static_cast<size_t>(info.next_scanline) * kWidth * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  std::string bytes(reinterpret_cast<char*>(out), size);
  jpeg_destroy_compress(&info);
  std::free(out);
  return bytes;
}

// The reference: libjpeg-turbo reads the file and decodes it to R G B rows of a whole image.
void ReferenceDecode(const char* fileName, std::vector<uint8_t>& image) {
  // The file is read inside the timed function, as a decode by file name also has to do. The
  // decoder reads straight from this string, so it must live until the decode is finished.
  std::string bytes;
  platform::ReadGameFileBytes(fileName, bytes);
  jpeg_decompress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  // The callers pass the same vector each time, so with pictures of one size only the first call
  // allocates.
  image.resize(static_cast<size_t>(info.output_width) * info.output_height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[4];
    for (int i = 0; i < 4; ++i) {
      // The library may ask for up to 4 rows at once. Near the end the extra pointers repeat the
      // last row instead of running past the image: at scanline 478 of 480 they are 478, 479, 479,
      // 479. The library reports its progress in output_scanline, so a short read is simply
      // continued.
      const size_t y = std::min<size_t>(info.output_scanline + i, info.output_height - 1);
      rows[i] = &image[y * info.output_width * 3];
    }
    jpeg_read_scanlines(&info, rows, info.rec_outbuf_height);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
}

// A 24-bit, an 8-bit and an RLE8 bitmap of the photo (the 8-bit ones with a 3-3-2 palette).
std::string Bitmap(const std::vector<uint8_t>& rgb, int kind) {
  const int bits = kind == 0 ? 24 : 8;
  // Bitmap rows are padded to a multiple of 4 bytes. At this width the padding is zero: 640 * 24 /
  // 8 = 1920 and 640 are multiples already, but another kWidth may need it.
  const size_t stride = (static_cast<size_t>(kWidth) * bits / 8 + 3) / 4 * 4;
  std::string palette;
  if (bits == 8) {
    for (int i = 0; i < 256; ++i) {
      // Palette entries are stored blue, green, red, zero, and must match the index built below:
      // red in the top 3 bits, green in the next 3, blue in the low 2. The red box colour (180,
      // 30, 40) gives 5 << 5 = 160, and entry 160 holds red 5 * 36 = 180, green 0, blue 0.
      palette.push_back(static_cast<char>((i & 3) * 85));
      palette.push_back(static_cast<char>(((i >> 2) & 7) * 36));
      palette.push_back(static_cast<char>((i >> 5) * 36));
      palette.push_back('\0');
    }
  }
  std::string pixels;
  // Bottom row first, which is what the positive height in the header means.
  for (int y = kHeight - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* p = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
      if (bits == 24) {
        row.push_back(static_cast<char>(p[2]));
        row.push_back(static_cast<char>(p[1]));
        row.push_back(static_cast<char>(p[0]));
      } else {
        row.push_back(static_cast<char>((p[0] >> 5) << 5 | (p[1] >> 5) << 2 | (p[2] >> 6)));
      }
    }
    if (kind == 2) {
      // Encoded runs only: the quantised photo repeats often.
      std::string encoded;
      // Each run is a count byte and a value byte, so it stops at 255: 300 equal pixels become 255
      // and 45. Rows are encoded one at a time, so a run never crosses a row end.
      for (size_t x = 0; x < row.size();) {
        size_t n = 1;
        while (x + n < row.size() && n < 255 && row[x + n] == row[x]) ++n;
        encoded.push_back(static_cast<char>(n));
        encoded.push_back(row[x]);
        x += n;
      }
      // The pair 0 0 ends a row, and 0 1 after the last row ends the bitmap. The explicit length
      // is needed because a plain C string would stop at the first zero byte.
      pixels += encoded + std::string("\0\0", 2);
    } else {
      row.resize(stride, '\0');
      pixels += row;
    }
  }
  if (kind == 2) pixels += std::string("\0\1", 2);
  // These append the low byte first whatever the machine's byte order, as the bitmap header
  // requires.
  auto u32 = [](std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [](std::string& s, uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
  };
  std::string info;
  u32(info, 40);
  u32(info, kWidth);
  u32(info, kHeight);
  u16(info, 1);
  u16(info, static_cast<uint32_t>(bits));
  // Compression 1 is RLE8 and 0 is uncompressed. The fields written to info add up to the 40 bytes
  // announced in its first one.
  u32(info, kind == 2 ? 1 : 0);
  u32(info, static_cast<uint32_t>(pixels.size()));
  u32(info, 2835);
  u32(info, 2835);
  u32(info, bits == 8 ? 256 : 0);
  u32(info, 0);
  std::string file = "ZKBM";
  // Both the size and the pixel offset count a 14-byte file header starting at the B of BM, so the
  // two bytes before it are left out. For the 24-bit picture the offset is 14 + 40 = 54, while the
  // pixels start at byte 56 of the file.
  u32(file, static_cast<uint32_t>(14 + info.size() + palette.size() + pixels.size()));
  u32(file, 0);
  u32(file, static_cast<uint32_t>(14 + info.size() + palette.size()));
  return file + info + palette + pixels;
}

// The index is shared: Prepare() writes progressive as 1 and bitmap kinds 0 to 2 in this order,
// the benchmark ranges run over it, and the labels in main() follow it. Change them together.
const char* const kJpegNames[] = {"baseline.jpg", "progressive.jpg"};
const char* const kBitmapNames[] = {"rgb24.sb1", "palette8.sb1", "rle8.sb1"};

// Plat().jpeg keeps a pointer to this decoder, so it has static lifetime. The layer and the
// reference image are reused between runs, which keeps their allocation out of most timings.
platform::LibjpegDecoder sDecoder;
platform::Surface sLayer(kWidth, kHeight);
std::vector<uint8_t> sReferenceImage;

// Must succeed before any benchmark runs, since they need both the files and the decoder set here.
// The game folder is set first because the writes take bare file names. The folder is not removed
// afterwards; the next run overwrites the files.
bool Prepare() {
  const fs::path folder = fs::temp_directory_path() / "tsumugi_bench_pictures";
  fs::create_directories(folder);
  if (!platform::SetGameFolder(folder.string())) return false;
  const std::vector<uint8_t> photo = Photo();
  for (int p = 0; p < 2; ++p) {
    const std::string jpeg = EncodeJpeg(photo, p == 1);
    if (!platform::WriteGameFileBytes(kJpegNames[p], jpeg)) return false;
    // Scrambling works in place, so it is done on a copy. Each JPEG is stored twice, plain as .jpg
    // and scrambled as .sj1.
    std::string scrambled = jpeg;
    ByteScramble(reinterpret_cast<unsigned char*>(scrambled.data()), scrambled.size());
    if (!platform::WriteGameFileBytes(p == 0 ? "baseline.sj1" : "progressive.sj1", scrambled)) {
      return false;
    }
  }
  for (int k = 0; k < 3; ++k) {
    if (!platform::WriteGameFileBytes(kBitmapNames[k], Bitmap(photo, k))) return false;
  }
  platform::InvalidateListingCache();
  platform::Plat().jpeg = &sDecoder;
  return true;
}

void Reference(int p) { ReferenceDecode(kJpegNames[p], sReferenceImage); }
void Ours(int p) { DecodeJpegToSurface(kJpegNames[p], sLayer); }
// Reads the file itself so that its time covers the same work as Ours(), then forces the RGB row
// path to let the two paths be compared.
void OursRgbRows(int p) {
  std::string bytes;
  platform::ReadGameFileBytes(kJpegNames[p], bytes);
  DecodeJpegBytesToSurface(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), sLayer,
                           JpegRowPath::kRgb);
}
// A plain game's picture (its JPEG file as it is), and a scrambled game's (unscrambled into
// the work file, which is then decoded).
void IntoLayer(int p) {
  // Both settings are made on every call because the scrambled variant changes the same globals,
  // and the benchmarks run in turn within one process.
  g.en_code = 0;
  std::snprintf(g.jp_kaku, sizeof g.jp_kaku, ".jpg");
  LoadJpegIntoLayer(PictureForm::kFull, p == 0 ? "baseline" : "progressive", sLayer);
}
void IntoLayerScrambled(int p) {
  g.en_code = 1;
  std::snprintf(g.jp_kaku, sizeof g.jp_kaku, ".sj1");
  LoadJpegIntoLayer(PictureForm::kFull, p == 0 ? "baseline" : "progressive", sLayer);
}
void ReadFile(int k) {
  std::string bytes;
  platform::ReadGameFileBytes(kBitmapNames[k], bytes);
  benchmark::DoNotOptimize(bytes.data());
}
void BmpLoad(int k) { benchmark::DoNotOptimize(LoadBmp(kBitmapNames[k])); }

// The function is a template argument, so each instance is a separate benchmark with the plain
// signature the library expects. The index comes from DenseRange, whose upper bound is included.
template <void (*F)(int)>
void Run(benchmark::State& state) {
  for (auto _ : state) F(static_cast<int>(state.range(0)));
}

BENCHMARK(Run<Reference>)
    ->Name("JpegReferenceToRgb")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Run<Ours>)->Name("DecodeJpegToSurface")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(Run<OursRgbRows>)
    ->Name("DecodeJpegToSurface_RgbRows")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Run<IntoLayer>)
    ->Name("LoadJpegIntoLayer")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Run<IntoLayerScrambled>)
    ->Name("LoadJpegIntoLayer_Scrambled")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Run<ReadFile>)->Name("BitmapFileRead")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(Run<BmpLoad>)->Name("LoadBmp")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Returns the shortest of the runs in seconds. Interruptions and a cold cache only make a run
// longer, so the minimum is the steadiest figure. With runs at 0 it would return the 1e9 start
// value.
double BestOf(void (*f)(int), int arg, int runs) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    const double t0 = NowSeconds();
    f(arg);
    best = std::min(best, NowSeconds() - t0);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (!Prepare()) {
    std::fprintf(stderr, "bench_pictures: could not write the pictures\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // The table heading spells out this number, so change both.
  const int runs = 50;
  std::printf("\n%-44s %10s %10s %7s\n", "640x480 (best of 50)", "ours ms", "ref ms", "ratio");
  const char* const jpegLabels[] = {"baseline 4:2:0", "progressive 4:2:0"};
  for (int p = 0; p < 2; ++p) {
    // Measured once for each picture and shared by the four rows below. A ratio above 1 means
    // slower than the reference: 3 ms against 2 ms prints 1.50.
    const double ref = BestOf(Reference, p, runs);
    struct Row {
      const char* what;
      void (*f)(int);
    };
    const Row rows[] = {{"DecodeJpegToSurface", Ours},
                        {"DecodeJpegToSurface, RGB rows", OursRgbRows},
                        {"LoadJpegIntoLayer", IntoLayer},
                        {"LoadJpegIntoLayer, scrambled", IntoLayerScrambled}};
    for (const Row& r : rows) {
      const double ours = BestOf(r.f, p, runs);
      std::printf("%-26s %-17s %10.3f %10.3f %7.2f\n", r.what, jpegLabels[p], ours * 1e3, ref * 1e3,
                  ours / ref);
    }
  }
  const char* const bmpLabels[] = {"24-bit", "8-bit", "RLE8"};
  for (int k = 0; k < 3; ++k) {
    const double ref = BestOf(ReadFile, k, runs);
    const double ours = BestOf(BmpLoad, k, runs);
    std::printf("%-26s %-17s %10.3f %10.3f %7.2f  (reference: reading the file)\n", "LoadBmp",
                bmpLabels[k], ours * 1e3, ref * 1e3, ours / ref);
  }
  return 0;
}
