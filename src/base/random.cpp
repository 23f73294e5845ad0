// The shared random generator.
#include "base/random.h"

#include "platform/platform.h"

namespace tsumugi {

namespace {

uint32_t sRandomState = 1;

}  // namespace

void SeedRandom(uint32_t seed) { sRandomState = seed; }

void SeedRandomAtStart() { SeedRandom(platform::Plat().clock->Seconds()); }

int NextRandom() {
  sRandomState = sRandomState * 214013u + 2531011u;  // unsigned: wraps modulo 2^32
  return static_cast<int>((sRandomState >> 16) & 32767u);
}

}  // namespace tsumugi
