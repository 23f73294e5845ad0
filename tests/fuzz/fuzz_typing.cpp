// Fuzz target of the typing game's readers: the input is taken as a reading for both key
// conversions (whose keys must be what the layout types) and as a wave file for the key
// sounds' chunk walk (whose chunks must lie inside the input), then played from memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/jis_keyboard.h"
#include "typing/key_sounds.h"
#include "typing/typing_keys.h"

namespace {

using namespace tsumugi;

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string reading(reinterpret_cast<const char*>(data), size);
  std::string keys;
  if (ToRomajiKeys(reading.c_str(), keys)) {
    // Every romaji key is a key of the layout.
    for (const char c : keys) Check(platform::JisVirtualKey(static_cast<unsigned char>(c)) != 0);
  }
  if (ToKanaKeys(reading.c_str(), keys)) {
    for (const char c : keys) Check(platform::JisVirtualKey(static_cast<unsigned char>(c)) != 0);
  }

  // The wave in a buffer of its own size, so that a read past its end is caught.
  const std::vector<uint8_t> wave(data, data + size);
  WaveChunks chunks;
  if (FindWaveChunks(wave.data(), wave.size(), chunks)) {
    Check(chunks.formatSize >= 16);
    Check(chunks.formatAt + chunks.formatSize <= size);
    Check(chunks.dataAt + chunks.dataSize <= size);
  }
  // Without a wave-out device the sound goes nowhere, but its format is read.
  PlayKeySound(wave.data(), wave.size());
  ReleaseKeySounds();
  return 0;
}
