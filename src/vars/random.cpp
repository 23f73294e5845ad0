// The shared random generator.
#include "vars/random.h"

#include "platform/platform.h"

namespace tsumugi {

namespace {

uint32_t gRandomState = 1;

}  // namespace

void SeedRandom(uint32_t seed) { gRandomState = seed; }

void SeedRandomAtStart() { SeedRandom(platform::Plat().clock->Seconds()); }

int NextRandom() {
  gRandomState = gRandomState * 214013u + 2531011u;  // unsigned: wraps modulo 2^32
  return static_cast<int>((gRandomState >> 16) & 32767u);
}

}  // namespace tsumugi
