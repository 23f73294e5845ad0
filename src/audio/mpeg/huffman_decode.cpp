// Turns the Huffman code tables into multi-level lookup tables. An entry is either a value
// (bits 0-7) with the number of bits it takes at its level (bits 8-12), or, with
// kHuffmanNode set, the index of a sub-level from the table's start (bits 0-23) and the bits it
// indexes (24-28).
#include "audio/mpeg/huffman_decode.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "audio/mpeg/huffman_tables.h"

namespace tsumugi::mpeg {

namespace {

constexpr int kRootBits = 8;
constexpr int kSubBits = 6;

struct Code {
  uint32_t word;
  int length;
  int value;
};

std::vector<uint32_t> sPool;
HuffmanLookup sPairLookups[32];
HuffmanLookup sQuadLookups[2];
// Pool offsets; the pointers are set once the pool has stopped growing.
size_t sPairOffsets[32];
size_t sQuadOffsets[2];

// Fills the level at `base` (2^bits entries) with the codes whose first `skipped` bits are
// already consumed, and recurses into sub-levels for the longer codes.
void BuildLevel(size_t table, size_t base, int bits, int skipped, const std::vector<Code>& codes) {
  std::vector<std::vector<Code>> longer(size_t{1} << bits);
  for (const Code& c : codes) {
    int rest = c.length - skipped;
    uint32_t suffix = c.word & ((1u << rest) - 1);
    if (rest <= bits) {
      uint32_t first = suffix << (bits - rest);
      uint32_t count = 1u << (bits - rest);
      for (uint32_t i = 0; i < count; ++i) {
        sPool[base + first + i] = static_cast<uint32_t>(rest) << 8 | static_cast<uint32_t>(c.value);
      }
    } else {
      longer[suffix >> (rest - bits)].push_back(c);
    }
  }
  for (size_t slot = 0; slot < longer.size(); ++slot) {
    if (longer[slot].empty()) continue;
    int maxRest = 0;
    for (const Code& c : longer[slot]) maxRest = std::max(maxRest, c.length - skipped - bits);
    int subBits = std::min(maxRest, kSubBits);
    size_t sub = sPool.size();
    sPool.resize(sub + (size_t{1} << subBits), 0);
    sPool[base + slot] =
        kHuffmanNode | static_cast<uint32_t>(subBits) << 24 | static_cast<uint32_t>(sub - table);
    BuildLevel(table, sub, subBits, skipped + bits, longer[slot]);
  }
}

size_t BuildTable(const HuffmanCodeTable& table, bool quad) {
  std::vector<Code> codes;
  int count = quad ? 16 : table.size * table.size;
  int maxLength = 0;
  for (int i = 0; i < count; ++i) {
    int value = quad ? i : (i / table.size) << 4 | (i % table.size);
    codes.push_back({table.codes[i], table.lengths[i], value});
    maxLength = std::max(maxLength, static_cast<int>(table.lengths[i]));
  }
  int rootBits = std::min(maxLength, kRootBits);
  size_t base = sPool.size();
  sPool.resize(base + (size_t{1} << rootBits), 0);
  BuildLevel(base, base, rootBits, 0, codes);
  return base | static_cast<size_t>(rootBits) << 40;
}

void BuildAll() {
  for (int t = 0; t < 32; ++t) {
    // Tables that differ only in their extension bits share one lookup.
    if (t > 16 && t != 24) {
      sPairOffsets[t] = sPairOffsets[t < 24 ? 16 : 24];
    } else {
      sPairOffsets[t] = kPairTables[t].size ? BuildTable(kPairTables[t], false) : ~size_t{0};
    }
  }
  for (int t = 0; t < 2; ++t) sQuadOffsets[t] = BuildTable(kQuadTables[t], true);
  auto finish = [](size_t packed, HuffmanLookup& lookup) {
    if (packed == ~size_t{0}) return;
    lookup.pool = sPool.data() + (packed & 0xFFFFFFFFFFull);
    lookup.rootBits = static_cast<int>(packed >> 40);
  };
  for (int t = 0; t < 32; ++t) finish(sPairOffsets[t], sPairLookups[t]);
  for (int t = 0; t < 2; ++t) finish(sQuadOffsets[t], sQuadLookups[t]);
}

}  // namespace

void BuildHuffmanLookups() {
  static std::once_flag once;
  std::call_once(once, BuildAll);
}

const HuffmanLookup& PairLookup(int table) { return sPairLookups[table]; }

const HuffmanLookup& QuadLookup(int table) { return sQuadLookups[table]; }

}  // namespace tsumugi::mpeg
