// The choice of kernel variant: detected from the processor on first use, switchable by tests.
#include "audio/mpeg/vector_dispatch.h"

#include <atomic>

namespace tsumugi::mpeg {

namespace {

// -1 until the first use detects the processor.
std::atomic<int> sVariant{-1};

bool CpuHasAvx2() {
#if TSUMUGI_MPEG_HAVE_AVX2_KERNELS
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") &&
         __builtin_cpu_supports("bmi2");
#else
  return false;
#endif
}

}  // namespace

bool KernelVariantSupported(KernelVariant variant) {
  static const bool avx2 = CpuHasAvx2();
  return variant == KernelVariant::kBaseline || (variant == KernelVariant::kAvx2 && avx2);
}

KernelVariant ActiveKernelVariant() {
  int v = sVariant.load(std::memory_order_relaxed);
  if (v < 0) {
    v = static_cast<int>(KernelVariantSupported(KernelVariant::kAvx2) ? KernelVariant::kAvx2
                                                                      : KernelVariant::kBaseline);
    sVariant.store(v, std::memory_order_relaxed);
  }
  return static_cast<KernelVariant>(v);
}

bool UseKernelVariant(KernelVariant variant) {
  if (!KernelVariantSupported(variant)) return false;
  sVariant.store(static_cast<int>(variant), std::memory_order_relaxed);
  return true;
}

}  // namespace tsumugi::mpeg
