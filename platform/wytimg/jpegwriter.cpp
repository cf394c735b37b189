#include "wytimg/jpegwriter.h"

#include <jpeglib.h>  // needs size_t and FILE declared first

#include <csetjmp>
#include <cstddef>
#include <cstdio>

namespace WytOssImg {
namespace {

constexpr int kQuality = 90;

// The JPEG library reports fatal errors through error_exit, which must not
// return; it jumps back to WriteJpeg with the message kept.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnFatalError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->jump, 1);
}

}  // namespace

// No C++ object may live in this frame across the library's calls: a fatal
// error leaves them by longjmp.
bool WriteJpeg(std::FILE* file, const unsigned char* rgb, int width, int height,
               std::string& error) {
  jpeg_compress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnFatalError;
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_compress(&info);
    error = errors.message;
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, kQuality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb + info.next_scanline * stride);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace WytOssImg
