// Marks the vectorised kernels to be compiled twice, for AVX2 with FMA and for the baseline
// instruction set; the loader picks the version the processor can run.
#pragma once

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && \
    !defined(__SANITIZE_ADDRESS__)
#define TSUMUGI_MPEG_VECTOR_KERNEL __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define TSUMUGI_MPEG_VECTOR_KERNEL
#endif
