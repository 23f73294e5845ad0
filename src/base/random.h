// The one random generator of the engine (a linear congruential generator), shared by the
// variable commands, the animations and map mode.
#pragma once

#include <cstdint>

namespace tsumugi {

/// Sets the generator's state.
void SeedRandom(uint32_t seed);

/// Seeds the generator once at start with the clock service's seconds: the time of day, or
/// headless the virtual clock's, so that headless runs repeat exactly.
void SeedRandomAtStart();

/// The next number, 0 ... 32767: state = state * 214013 + 2531011, number = (state >> 16) &
/// 32767.
int NextRandom();

}  // namespace tsumugi
