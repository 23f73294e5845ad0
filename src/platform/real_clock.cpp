// The real tick count over CLOCK_MONOTONIC.
#include "platform/real_clock.h"

#include <time.h>

#include <cerrno>

namespace tsumugi::platform {

// The product is formed in 64 bits, so only the final cast wraps: 4294967301 ms comes out as 5.
uint32_t RealClock::Ticks() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + now.tv_nsec / 1000000;
  return static_cast<uint32_t>(ms);
}

uint32_t RealClock::Seconds() { return static_cast<uint32_t>(time(nullptr)); }

void RealClock::Sleep(uint32_t ms) {
  timespec left{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  // nanosleep writes the unslept rest back into left, so an interrupted sleep resumes with what
  // remains.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace tsumugi::platform
