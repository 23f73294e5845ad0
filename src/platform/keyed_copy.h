// The row loop of keyed copies between different surfaces: vector code chosen once for the
// machine (AVX-512, AVX2 or SSE2 on x86-64), a plain loop elsewhere.
#pragma once

#include <cstdint>
#include <span>

namespace tsumugi::platform {

/// Copies count pixels of a row into another surface's row (the rows do not overlap), skipping
/// those equal to key.
void KeyedCopyRow(uint16_t* to, const uint16_t* from, int count, uint16_t key);

/// One version of the row loop.
struct KeyedRowKernel {
  const char* name;
  void (*copy)(uint16_t* to, const uint16_t* from, int count, uint16_t key);
};

/// The versions this machine can run, the one KeyedCopyRow uses first; the plain loop last.
std::span<const KeyedRowKernel> KeyedRowKernels();

}  // namespace tsumugi::platform
