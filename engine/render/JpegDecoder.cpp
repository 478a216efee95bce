#include "engine/render/JpegDecoder.h"

#include <csetjmp>
#include <cstdlib>
#include <cstdio>  // jpeglib.h needs FILE and size_t first

#include <jpeglib.h>

namespace engine {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// to the decode with the message. Only C frames lie between the two.
struct ErrorExit {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX] = "";
};

void OnError(j_common_ptr c) {
  auto* e = reinterpret_cast<ErrorExit*>(c->err);
  (*c->err->format_message)(c, e->message);
  std::longjmp(e->jump, 1);
}

// Warnings (a damaged stream the library can still decode) are not printed.
void OnMessage(j_common_ptr, int) {}

// Called between scan lines and, for a progressive file, between scans: a file of thousands of
// tiny scans is stopped here, as djpeg -maxscans does.
void OnProgress(j_common_ptr c) {
  auto* d = reinterpret_cast<j_decompress_ptr>(c);
  if (d->input_scan_number > JpegDecoder::kMaxScans) {
    auto* e = reinterpret_cast<ErrorExit*>(c->err);
    std::snprintf(e->message, sizeof e->message, "more than %d scans", JpegDecoder::kMaxScans);
    std::longjmp(e->jump, 1);
  }
}

// The largest power-of-two reduction libjpeg offers that still covers the fit.
unsigned ScaleDenominator(unsigned w, unsigned h, const Image::Budget& budget) {
  if (budget.fitWidth <= 0 || budget.fitHeight <= 0) return 1;
  unsigned d = 1;
  while (d < 8 && w / (d * 2) >= static_cast<unsigned>(budget.fitWidth) && h / (d * 2) >= static_cast<unsigned>(budget.fitHeight)) d *= 2;
  return d;
}

// Everything the decode touches after setjmp lives here, behind a pointer, so that nothing a
// longjmp skips has a destructor and no local's value is left indeterminate.
struct Job {
  jpeg_decompress_struct info;
  ErrorExit error;
  jpeg_progress_mgr progress;
  std::optional<Image>* out;
  std::string* why;
  const Image::Budget* budget;
  unsigned char* row = nullptr;  // one CMYK row (malloc'd: freed after a jump as well)
};

void Convert(const unsigned char* cmyk, Rgba8* out, unsigned w, bool inverted) {
  for (unsigned x = 0; x < w; ++x, cmyk += 4) {
    unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
    out[x] = {static_cast<uint8_t>((c * k + 127) / 255), static_cast<uint8_t>((m * k + 127) / 255), static_cast<uint8_t>((y * k + 127) / 255), 255};
  }
}

bool Run(Job& job, const uint8_t* data, unsigned long size) {
  jpeg_decompress_struct& info = job.info;
  if (setjmp(job.error.jump)) return false;  // the message is in job.error
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = JpegDecoder::kMaxLibraryBytes;
  info.progress = &job.progress;
  jpeg_mem_src(&info, data, size);
  jpeg_read_header(&info, TRUE);
  if (!job.budget->Allows(info.image_width, info.image_height, job.why)) return false;
  info.scale_num = 1;
  info.scale_denom = ScaleDenominator(info.image_width, info.image_height, *job.budget);
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  const unsigned w = info.output_width, h = info.output_height;
  if (cmyk) {
    job.row = static_cast<unsigned char*>(std::malloc(size_t{w} * 4));
    if (!job.row) return false;
  }
  job.out->emplace(static_cast<int>(w), static_cast<int>(h));
  std::vector<Rgba8>& px = (*job.out)->pixels();
  while (info.output_scanline < h) {
    // Top row first from the file, bottom row first in the image.
    Rgba8* dst = px.data() + size_t{h - 1 - info.output_scanline} * w;
    JSAMPROW row = cmyk ? job.row : reinterpret_cast<JSAMPROW>(dst);
    if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
    if (cmyk) Convert(job.row, dst, w, info.saw_Adobe_marker);
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

std::optional<Image> JpegDecoder::Decode(std::span<const uint8_t> bytes, const Image::Budget& budget, std::string* error) {
  std::optional<Image> out;
  std::string why;
  if (bytes.empty()) why = "empty image data";
  Job job{};
  job.out = &out;
  job.why = &why;
  job.budget = &budget;
  job.info.err = jpeg_std_error(&job.error.mgr);
  job.error.mgr.error_exit = OnError;
  job.error.mgr.emit_message = OnMessage;
  job.progress.progress_monitor = OnProgress;
  const bool ok = !bytes.empty() && Run(job, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_destroy_decompress(&job.info);
  std::free(job.row);
  if (!ok && why.empty()) why = std::string("JPEG decode failed: ") + (job.error.message[0] ? job.error.message : "out of memory");
  if (!ok) {
    if (error) *error = why;
    return std::nullopt;
  }
  return out;
}

}  // namespace engine
