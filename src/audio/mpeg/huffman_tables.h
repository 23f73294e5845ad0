// The Layer III Huffman code tables as code words and lengths.
#pragma once

#include <cstdint>

namespace tsumugi::mpeg {

/// One code table: `size` x `size` pairs (or 16 quadruples) with their code words and lengths.
struct HuffmanCodeTable {
  const uint16_t* codes;   ///< code word of each value, right-aligned
  const uint8_t* lengths;  ///< length in bits of each code word
  int size;                ///< values per coordinate (0 for an unused table number)
  int linBits;             ///< extra bits that extend the value 15
};

/// The 32 pair tables by table number (0, 4 and 14 are empty).
extern const HuffmanCodeTable kPairTables[32];

/// The two quadruple tables of the count1 region (A and B).
extern const HuffmanCodeTable kQuadTables[2];

}  // namespace tsumugi::mpeg
