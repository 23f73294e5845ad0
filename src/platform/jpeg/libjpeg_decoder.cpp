// JPEG decoding over libjpeg. The library reports fatal errors by calling error_exit, which
// must not return: ours jumps back to the frame that set up the decode (setjmp/longjmp). That
// frame, DecodeInFrame, is plain C-style code: it holds no object with a destructor, and every
// buffer in it comes from the library's own memory manager, freed by jpeg_destroy_decompress,
// so the jump skips nothing that needed cleaning up. The sink runs between library calls and
// returns before the next one, so a jump never crosses the sink's frames either.
#include "platform/jpeg/libjpeg_decoder.h"

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace tsumugi::platform {

namespace {

struct ErrorManager {
  jpeg_error_mgr pub;  // first, so that the library's pointer is ours
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Everything one decode needs, outside the frame that may be jumped back to.
struct DecodeContext {
  jpeg_decompress_struct info;
  ErrorManager error;
  jpeg_progress_mgr progress;
  const uint8_t* data;
  size_t size;
  JpegRowSink* sink;
  JpegStatus status;
  bool created;
};

[[noreturn]] void JumpOut(j_common_ptr common) {
  auto* error = reinterpret_cast<ErrorManager*>(common->err);
  std::longjmp(error->jump, 1);
}

[[noreturn]] void ErrorExit(j_common_ptr common) {
  auto* error = reinterpret_cast<ErrorManager*>(common->err);
  (*common->err->format_message)(common, error->message);
  JumpOut(common);
}

// Warnings (level -1) are counted by the library's num_warnings; nothing is printed.
void EmitMessage(j_common_ptr common, int level) {
  if (level < 0) ++common->err->num_warnings;
}

void OutputMessage(j_common_ptr) {}

// Called between the passes over a progressive file's scans: a file can name thousands of
// tiny scans, each of which costs a pass over the whole coefficient buffer.
void ProgressMonitor(j_common_ptr common) {
  if (!common->is_decompressor) return;
  auto* info = reinterpret_cast<j_decompress_ptr>(common);
  if (info->input_scan_number > LibjpegDecoder::kMaxScans) {
    auto* error = reinterpret_cast<ErrorManager*>(common->err);
    std::snprintf(error->message, sizeof error->message, "more than %d scans",
                  LibjpegDecoder::kMaxScans);
    JumpOut(common);
  }
}

#ifdef JCS_EXTENSIONS
constexpr bool kHasRgbx = true;
constexpr J_COLOR_SPACE kRgbxSpace = JCS_EXT_RGBX;
#else
constexpr bool kHasRgbx = false;
constexpr J_COLOR_SPACE kRgbxSpace = JCS_RGB;
#endif

// Spreads a row of one or three samples a pixel into four bytes a pixel, in place from the
// right (the buffer holds four bytes a pixel).
void WidenToRgbx(JSAMPROW row, JDIMENSION width, int components) {
  for (JDIMENSION x = width; x-- > 0;) {
    const JSAMPLE r = row[x * components];
    const JSAMPLE g = components == 3 ? row[x * 3 + 1] : r;
    const JSAMPLE b = components == 3 ? row[x * 3 + 2] : r;
    row[4 * x] = r;
    row[4 * x + 1] = g;
    row[4 * x + 2] = b;
    row[4 * x + 3] = 0;
  }
}

JpegColorSpace ColorSpaceOf(J_COLOR_SPACE space) {
  switch (space) {
    case JCS_GRAYSCALE:
      return JpegColorSpace::kGray;
    case JCS_RGB:
      return JpegColorSpace::kRgb;
    default:
      return JpegColorSpace::kOther;
  }
}

// Runs one decode; returns 0 normally and 1 when the library jumped out. No destructors here.
int DecodeInFrame(DecodeContext* c) {
  if (setjmp(c->error.jump) != 0) return 1;
  jpeg_create_decompress(&c->info);
  c->created = true;
  c->info.mem->max_memory_to_use = LibjpegDecoder::kMemoryLimit;
  c->info.progress = &c->progress;
  jpeg_mem_src(&c->info, c->data, static_cast<unsigned long>(c->size));
  jpeg_read_header(&c->info, TRUE);
  jpeg_calc_output_dimensions(&c->info);

  JpegHeader header;
  header.width = static_cast<int>(c->info.output_width);
  header.height = static_cast<int>(c->info.output_height);
  header.colorSpace = ColorSpaceOf(c->info.out_color_space);
  header.components = c->info.output_components;
  JpegRowFormat format = JpegRowFormat::kSamples;
  if (!c->sink->Begin(header, format)) {
    c->status = JpegStatus::kRefused;
    return 0;
  }
  // libjpeg-turbo's colour conversion into four-byte pixels is vectorised, and so is the
  // engine's from them: faster than three-byte samples, and than its own 5-6-5 output (plain
  // C). Another libjpeg decodes R G B and the rows are widened here.
  const bool widen = format == JpegRowFormat::kRgbx && !kHasRgbx;
  if (format == JpegRowFormat::kRgbx) c->info.out_color_space = kRgbxSpace;
  jpeg_start_decompress(&c->info);
  // Several rows per call where the upsampler makes them together.
  const JDIMENSION rowsAtOnce = c->info.rec_outbuf_height > 0 ? c->info.rec_outbuf_height : 1;
  const JDIMENSION rowBytes =
      c->info.output_width * static_cast<JDIMENSION>(widen ? 4 : c->info.output_components);
  JSAMPARRAY rows = (*c->info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&c->info),
                                                 JPOOL_IMAGE, rowBytes, rowsAtOnce);
  while (c->info.output_scanline < c->info.output_height) {
    const JDIMENSION first = c->info.output_scanline;
    const JDIMENSION got = jpeg_read_scanlines(&c->info, rows, rowsAtOnce);
    for (JDIMENSION i = 0; i < got; ++i) {
      if (widen) WidenToRgbx(rows[i], c->info.output_width, c->info.output_components);
      if (!c->sink->Row(static_cast<int>(first + i), rows[i])) {
        c->status = JpegStatus::kStopped;
        return 0;
      }
    }
    if (got == 0) break;  // no suspension from memory; defensive
  }
  jpeg_finish_decompress(&c->info);
  c->status = JpegStatus::kComplete;
  return 0;
}

}  // namespace

JpegOutcome LibjpegDecoder::Decode(const uint8_t* data, size_t size, JpegRowSink& sink) {
  JpegOutcome outcome;
  if (data == nullptr || size == 0) {
    outcome.message = "empty input";
    return outcome;
  }
  DecodeContext context;
  std::memset(&context, 0, sizeof context);
  context.info.err = jpeg_std_error(&context.error.pub);
  context.error.pub.error_exit = &ErrorExit;
  context.error.pub.emit_message = &EmitMessage;
  context.error.pub.output_message = &OutputMessage;
  context.progress.progress_monitor = &ProgressMonitor;
  context.data = data;
  context.size = size;
  context.sink = &sink;
  context.status = JpegStatus::kBroken;
  const bool jumped = DecodeInFrame(&context) != 0;
  outcome.warnings = static_cast<int>(context.error.pub.num_warnings);
  if (jumped) {
    outcome.status = JpegStatus::kBroken;
    outcome.message = context.error.message;
  } else {
    outcome.status = context.status;
  }
  // Also ends a decode that stopped early or jumped out half-way; frees the library's memory.
  if (context.created) jpeg_destroy_decompress(&context.info);
  return outcome;
}

}  // namespace tsumugi::platform
