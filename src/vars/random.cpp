// The shared random generator.
#include "vars/random.h"

#include <ctime>

#include "platform/platform.h"

namespace tsumugi {

namespace {

uint32_t gRandomState = 1;

}  // namespace

void SeedRandom(uint32_t seed) { gRandomState = seed; }

void SeedRandomAtStart() {
  const platform::Platform& plat = platform::Plat();
  if (plat.headless && plat.clock != nullptr) {
    SeedRandom(plat.clock->Ticks() / 1000u);
  } else {
    SeedRandom(static_cast<uint32_t>(std::time(nullptr)));
  }
}

int NextRandom() {
  gRandomState = gRandomState * 214013u + 2531011u;  // unsigned: wraps modulo 2^32
  return static_cast<int>((gRandomState >> 16) & 32767u);
}

}  // namespace tsumugi
