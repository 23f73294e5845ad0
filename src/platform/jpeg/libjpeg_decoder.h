// The JPEG decoding service over libjpeg (libjpeg-turbo's 6b interface): data from memory, a
// recovering error manager, the library's default output colour space, rows handed to a sink
// as samples or as four-byte pixels (libjpeg-turbo's JCS_EXT_RGBX).
#pragma once

#include "platform/jpeg_decoder.h"

namespace tsumugi::platform {

/// Decodes with libjpeg. Fatal library errors end the decode as kBroken; warnings are counted
/// and never printed. Progressive files of more than kMaxScans scans and decodes that would need
/// more than kMemoryLimit bytes of library memory are refused as kBroken.
class LibjpegDecoder : public JpegDecoder {
 public:
  /// Most scans a progressive file may have (libjpeg-turbo's own tools suggest far fewer than
  /// a file could name; every scan is a pass over the whole picture).
  static constexpr int kMaxScans = 1000;
  /// Most memory one decode may take from the library (a progressive picture keeps all its
  /// coefficients: 64 Mpixels of three components need about 400 MB).
  static constexpr long kMemoryLimit = 512L << 20;

  JpegOutcome Decode(const uint8_t* data, size_t size, JpegRowSink& sink) override;
};

}  // namespace tsumugi::platform
