// The two builds of the vectorised kernels, baseline x86-64 and AVX2 with FMA, and the choice
// between them: made once from the processor, and open to tests and fuzzing so that both are
// checked whatever machine runs them.
#pragma once

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
/// Compiles a kernel entry point for AVX2 with FMA; its always-inline body follows.
#define TSUMUGI_MPEG_AVX2_KERNEL __attribute__((target("avx2,fma,bmi,bmi2,lzcnt,popcnt")))
#define TSUMUGI_MPEG_HAVE_AVX2_KERNELS 1
#else
#define TSUMUGI_MPEG_AVX2_KERNEL
#define TSUMUGI_MPEG_HAVE_AVX2_KERNELS 0
#endif

/// Marks a kernel body that each entry point inlines into its own instruction set.
#define TSUMUGI_MPEG_KERNEL_BODY __attribute__((always_inline)) inline

namespace tsumugi::mpeg {

/// The builds of the vectorised kernels.
enum class KernelVariant : int {
  kBaseline = 0,  ///< the baseline instruction set; runs everywhere
  kAvx2 = 1,      ///< AVX2 with FMA: the fused multiply-adds round differently
};

/// Whether this processor can run `variant`.
bool KernelVariantSupported(KernelVariant variant);

/// The variant the kernels use: the fastest the processor supports unless overridden.
KernelVariant ActiveKernelVariant();

/// Makes the kernels use `variant` from now on, for all decoders; false (and no change) when
/// the processor cannot run it.
bool UseKernelVariant(KernelVariant variant);

}  // namespace tsumugi::mpeg
