// Fuzz target of the surface-file reader: the input is written as a layer file into a temporary
// game folder and read into a small layer; the read from the file and the decode of the bytes
// must agree in result and pixels, and a file that reads whole round-trips through the writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/surface.h"
#include "save/surface_file.h"
#include "support/temp_folder.h"

namespace {

using namespace tsumugi;

struct Harness {
  test::TempFolder folder{"fuzz_sf"};
  Harness() {
    if (!folder.Ok() || !platform::SetGameFolder(folder.Path())) std::abort();
  }
};

Harness& TheHarness() {
  static Harness harness;
  return harness;
}

bool SamePixels(const platform::Surface& a, const platform::Surface& b) {
  return std::memcmp(a.Pixels(), b.Pixels(), static_cast<size_t>(a.Width()) * a.Height() * 2) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TheHarness();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // A plain write: the synced replacement of the game's own writes would dominate each run.
  {
    std::ofstream out(TheHarness().folder.Path() + "/pLayer", std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) std::abort();
  }
  platform::Surface fromFile(40, 30);
  platform::Surface fromBytes(40, 30);
  fromFile.FillAll(0x1357);
  fromBytes.FillAll(0x1357);
  const int read = ReadSurfaceFile(fromFile, "pLayer");
  const int decoded = DecodeSurfaceFile(fromBytes, bytes);
  if (read != decoded || !SamePixels(fromFile, fromBytes)) std::abort();
  if (read != 0) return 0;
  if (WriteSurfaceFile(fromFile, "pAgain") != 0) std::abort();
  platform::Surface again(40, 30);
  if (ReadSurfaceFile(again, "pAgain") != 0 || !SamePixels(again, fromFile)) std::abort();
  return 0;
}
