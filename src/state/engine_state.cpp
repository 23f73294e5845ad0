// The engine state object g, and putting it back to its initial values.
#include "state/engine_state.h"

#include <cstring>
#include <memory>

namespace tsumugi {

EngineState g;

void ResetEngineState() {
  // EngineState is large; build the fresh copy on the heap rather than on the stack.
  auto fresh = std::make_unique<EngineState>();
  std::memcpy(static_cast<void*>(&g), fresh.get(), sizeof(EngineState));
}

}  // namespace tsumugi
