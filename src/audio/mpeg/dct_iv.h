// Fast DCT-IV of 18 and 6 points for the Layer III IMDCT: the inputs pair up into a complex
// sequence of half the length, which a twiddle pass, a 9- or 3-point FFT and a second twiddle
// pass turn into the outputs. T is a float or a vector of floats (one lane per subband).
#pragma once

#include "audio/mpeg/layer3_tables.h"
#include "audio/mpeg/vector_dispatch.h"

namespace tsumugi::mpeg {

/// A complex value of lanes.
template <typename T>
struct ComplexLanes {
  T re;  ///< real parts
  T im;  ///< imaginary parts
};

/// v *= w for the complex factor w = (w[0], w[1]).
template <typename T>
TSUMUGI_MPEG_KERNEL_BODY void Rotate(ComplexLanes<T>& v, const float* w) {
  const T re = v.re * w[0] - v.im * w[1];
  v.im = v.re * w[1] + v.im * w[0];
  v.re = re;
}

/// 3-point DFT with the kernel exp(-2 pi i / 3).
template <typename T>
TSUMUGI_MPEG_KERNEL_BODY void Dft3(const ComplexLanes<T>& a, const ComplexLanes<T>& b,
                                   const ComplexLanes<T>& c, ComplexLanes<T>& out0,
                                   ComplexLanes<T>& out1, ComplexLanes<T>& out2) {
  constexpr float kHalfRoot3 = 0.86602540378443864676f;
  const T sumRe = b.re + c.re, sumIm = b.im + c.im;
  const T diffRe = b.re - c.re, diffIm = b.im - c.im;
  const T midRe = a.re - 0.5f * sumRe, midIm = a.im - 0.5f * sumIm;
  // (b - c) * -i sqrt(3) / 2
  const T turnRe = kHalfRoot3 * diffIm, turnIm = -kHalfRoot3 * diffRe;
  out0 = {a.re + sumRe, a.im + sumIm};
  out1 = {midRe + turnRe, midIm + turnIm};
  out2 = {midRe - turnRe, midIm - turnIm};
}

/// out[k] = sum over n of in[n] * cos(pi / 72 * (2n + 1) * (2k + 1)), k = 0..17.
template <typename T>
TSUMUGI_MPEG_KERNEL_BODY void DctIv18(const T* in, T* out) {
  const Layer3Tables& t = sLayer3;
  ComplexLanes<T> v[9];
  for (int n = 0; n < 9; ++n) {
    v[n] = {in[2 * n], in[17 - 2 * n]};
    Rotate(v[n], t.dct18Pre[n]);
  }
  // 9 = 3 x 3: index n = 3 n1 + n2 in, k = k1 + 3 k2 out.
  ComplexLanes<T> y[3][3];
  for (int n2 = 0; n2 < 3; ++n2) Dft3(v[n2], v[3 + n2], v[6 + n2], y[n2][0], y[n2][1], y[n2][2]);
  Rotate(y[1][1], t.fft9Twiddle[0]);
  Rotate(y[1][2], t.fft9Twiddle[1]);
  Rotate(y[2][1], t.fft9Twiddle[1]);
  Rotate(y[2][2], t.fft9Twiddle[2]);
  ComplexLanes<T> spectrum[9];
  for (int k1 = 0; k1 < 3; ++k1) {
    Dft3(y[0][k1], y[1][k1], y[2][k1], spectrum[k1], spectrum[k1 + 3], spectrum[k1 + 6]);
  }
  for (int k = 0; k < 9; ++k) {
    Rotate(spectrum[k], t.dct18Post[k]);
    out[2 * k] = spectrum[k].re;
    out[17 - 2 * k] = -spectrum[k].im;
  }
}

/// out[k] = sum over n of in[n] * cos(pi / 24 * (2n + 1) * (2k + 1)), k = 0..5.
template <typename T>
TSUMUGI_MPEG_KERNEL_BODY void DctIv6(const T* in, T* out) {
  const Layer3Tables& t = sLayer3;
  ComplexLanes<T> v[3];
  for (int n = 0; n < 3; ++n) {
    v[n] = {in[2 * n], in[5 - 2 * n]};
    Rotate(v[n], t.dct6Pre[n]);
  }
  ComplexLanes<T> spectrum[3];
  Dft3(v[0], v[1], v[2], spectrum[0], spectrum[1], spectrum[2]);
  for (int k = 0; k < 3; ++k) {
    Rotate(spectrum[k], t.dct6Post[k]);
    out[2 * k] = spectrum[k].re;
    out[5 - 2 * k] = -spectrum[k].im;
  }
}

}  // namespace tsumugi::mpeg
