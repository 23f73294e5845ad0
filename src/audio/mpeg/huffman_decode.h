// Lookup-table Huffman decoding of the Layer III big-value pairs and count1 quadruples.
#pragma once

#include <cstdint>

#include "audio/mpeg/bit_reader.h"

namespace tsumugi::mpeg {

/// Builds the lookup tables from the code tables; called once by InitDecoder.
void BuildHuffmanLookups();

/// A lookup table for one code: a root level and its sub-levels in one pool.
struct HuffmanLookup {
  const uint32_t* pool = nullptr;  ///< entries; see huffman_decode.cpp for their packing
  int rootBits = 0;                ///< bits indexed by the root level
};

/// The lookup for pair table `table` (0..31; empty tables have no pool).
const HuffmanLookup& PairLookup(int table);

/// The lookup for quadruple table 0 (A) or 1 (B).
const HuffmanLookup& QuadLookup(int table);

/// Entry flag: the entry points to a sub-level instead of holding a value.
inline constexpr uint32_t kHuffmanNode = 0x80000000u;

/// Decodes one code word; the reader must hold at least 19 bits (call Refill first).
/// Returns the value (x * 16 + y for pairs, the 4-bit quadruple otherwise).
inline int DecodeHuffman(BitReader& reader, const HuffmanLookup& lookup) {
  uint32_t e = lookup.pool[reader.Peek(lookup.rootBits)];
  if (e & kHuffmanNode) {
    reader.Skip(lookup.rootBits);
    do {
      int bits = static_cast<int>((e >> 24) & 31);
      e = lookup.pool[(e & 0xFFFFFF) + reader.Peek(bits)];
      if (!(e & kHuffmanNode)) break;
      reader.Skip(bits);
    } while (true);
  }
  reader.Skip(static_cast<int>((e >> 8) & 31));
  return static_cast<int>(e & 0xFF);
}

}  // namespace tsumugi::mpeg
