// The byte- and word-scrambling transforms. Pure memory operations so that the packing tool
// can use them without the rest of the engine.
#include "base/scramble.h"

namespace tsumugi {

void ByteScramble(unsigned char* data, size_t size) {
  for (size_t i = 0; i < size; ++i) data[i] ^= kByteScrambleKey;
}

void WordScramble(unsigned char* data, size_t size) {
  // Byte-wise with the index modulo 4 gives the same result as whole little-endian words and
  // needs no alignment or special case for the tail.
  for (size_t i = 0; i < size; ++i) data[i] ^= kWordScrambleKey[i % 4];
}

}  // namespace tsumugi
