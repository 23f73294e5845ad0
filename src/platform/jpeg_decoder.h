// JPEG decoding as a platform service: the engine hands over the bytes of a file and receives
// the header and the decoded rows through a sink. The library doing the work lives in a
// backend (platform/jpeg); without one, the inert decoder fails every decode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tsumugi::platform {

/// The colour space a picture decodes to with the library's default choice.
enum class JpegColorSpace {
  kGray,   ///< one sample per pixel
  kRgb,    ///< three samples per pixel, R G B
  kOther,  ///< CMYK, YCCK and the like
};

/// How the decoder hands rows over.
enum class JpegRowFormat {
  kSamples,  ///< 8-bit samples: one per pixel (grey) or three (R, G, B)
  kRgbx,     ///< four bytes a pixel: R, G, B and one unused byte (grey pictures too)
};

/// What the header says about a picture at full scale.
struct JpegHeader {
  int width = 0;
  int height = 0;
  JpegColorSpace colorSpace = JpegColorSpace::kOther;
  int components = 0;  ///< samples per pixel of kSamples rows
};

/// Receives the header and rows of one decode.
class JpegRowSink {
 public:
  virtual ~JpegRowSink() = default;
  /// After the header: false decodes nothing more; otherwise sets the format of the rows.
  virtual bool Begin(const JpegHeader& header, JpegRowFormat& format) = 0;
  /// Row y (0 at the top) of header.width pixels; kRgbx rows are 4-byte aligned. False stops
  /// the decode after this row.
  virtual bool Row(int y, const uint8_t* row) = 0;
};

/// How a decode ended.
enum class JpegStatus {
  kComplete,  ///< every row was delivered
  kStopped,   ///< the sink stopped after a row
  kRefused,   ///< the sink declined at Begin
  kBroken,    ///< the library could not go on (not a JPEG, fatally corrupt, too demanding)
};

/// The end of one decode.
struct JpegOutcome {
  JpegStatus status = JpegStatus::kBroken;
  int warnings = 0;     ///< corrupt but decodable data that the library reported
  std::string message;  ///< kBroken: the library's reason, for logs (English)
};

/// Decodes baseline and progressive JPEG data held in memory.
class JpegDecoder {
 public:
  virtual ~JpegDecoder() = default;
  /// Decodes data[0, size) into the sink. Never reads outside the data.
  virtual JpegOutcome Decode(const uint8_t* data, size_t size, JpegRowSink& sink) = 0;
};

}  // namespace tsumugi::platform
