// The system state table: the 385 named engine state variables (name, place in g, type,
// element count, string size) that the system state file writes and reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "state/engine_state.h"

namespace tsumugi {

/// Column "type" of the table.
enum StateType : int {
  kStateInt = 0,       ///< signed 32-bit integer
  kStateString = 1,    ///< Shift-JIS string in a fixed-size buffer
  kStateUnsigned = 2,  ///< unsigned 32-bit integer
};

/// One row of the system state table.
struct StateEntry {
  const char* name;  ///< the name written into the file
  size_t offset;     ///< place of the variable inside EngineState
  int type;          ///< StateType
  int count;         ///< 0 a single value; n > 0 an array of n elements
  int size;          ///< strings: buffer size of each element; 0 for numbers
};

/// Number of rows.
inline constexpr int kSystemStateCount = 385;

/// The table, in its fixed order.
// NOLINTNEXTLINE(readability-identifier-naming): the engine's own name, kept as it is
extern const StateEntry SystemStateTable[kSystemStateCount];

/// The first row with exactly this name, or nullptr.
const StateEntry* FindStateEntry(std::string_view name);

/// Address of element `index` of the entry's variable inside `state`.
inline void* StateEntryAddress(EngineState& state, const StateEntry& e, int index) {
  auto* base = reinterpret_cast<unsigned char*>(&state) + e.offset;
  size_t elem = e.type == kStateString ? static_cast<size_t>(e.size) : sizeof(int32_t);
  return base + elem * static_cast<size_t>(index);
}

}  // namespace tsumugi
