/*
 * Writes a picture's cairo pixels to disk as a JPEG and keeps the reason when that fails. Write
 * copies the surface to packed RGB, opens the target under strict flags, lets WriteJpeg fill it
 * and removes the file if encoding or closing went wrong. Failures pass through Fail, which stores
 * the message per thread.
 */
#include "wytimg/rasterimage.h"

#include "wytimg/jpegwriter.h"
#include "wytimg/pixels.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

namespace WytOssImg {
namespace {

// One per thread, so failures in parallel do not mix. A later success does not clear it.
thread_local std::string last_error;

// The surface's pixels as rows of R, G, B bytes.
std::vector<unsigned char> ToRgb(cairo_surface_t* surface) {
  // Finishes pending drawing, so that the memory read below is up to date.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<unsigned char> rgb;
  rgb.reserve(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // RGB24 keeps each pixel as a native 32-bit word 0x00RRGGBB.
      std::uint32_t pixel;
      // Rows are stride bytes apart, which may be more than width * 4. Widening y first does the
      // row product in size_t.
      std::memcpy(&pixel, data + static_cast<std::size_t>(y) * stride + x * 4, sizeof pixel);
      rgb.insert(rgb.end(),
                 {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                  static_cast<unsigned char>(pixel)});
    }
  }
  return rgb;
}

// Call it before anything else can change errno.
std::string ErrnoText() { return std::system_category().message(errno); }

}  // namespace

// These are defined here because unique_ptr needs the complete Pixels type to destroy it.
RasterImage::RasterImage() = default;
RasterImage::~RasterImage() = default;
RasterImage::RasterImage(RasterImage&&) noexcept = default;
RasterImage& RasterImage::operator=(RasterImage&&) noexcept = default;

bool RasterImage::Write(const std::string& path, bool overwrite) {
  if (!pixels_) return Fail("there is no picture to write");
  const std::vector<unsigned char> rgb = ToRgb(pixels_->surface);
  // O_EXCL makes the existence check and the creation one step, so no file can slip in between
  // them.
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (overwrite ? O_TRUNC : O_EXCL);
  const int fd = open(path.c_str(), flags, 0666);
  if (fd < 0) return Fail(fmt::format("cannot create {}: {}", path, ErrnoText()));
  std::FILE* file = fdopen(fd, "wb");
  if (!file) {
    // Saved first, since close and unlink may overwrite errno.
    const std::string reason = ErrnoText();
    close(fd);
    unlink(path.c_str());
    return Fail(fmt::format("cannot write {}: {}", path, reason));
  }
  std::string error;
  const bool encoded = WriteJpeg(file, rgb.data(), cairo_image_surface_get_width(pixels_->surface),
                                 cairo_image_surface_get_height(pixels_->surface), error);
  // Closing flushes the last buffered bytes, so a full disk may show up only here. It runs after a
  // failed encoding too, to release the file.
  const bool closed = std::fclose(file) == 0;
  if (encoded && closed) return true;
  // After a failed encoding the JPEG library's own reason is kept instead.
  if (encoded) error = ErrnoText();
  unlink(path.c_str());
  return Fail(fmt::format("cannot write {}: {}", path, error));
}

std::string RasterImage::GetLastErrorMessage() { return last_error; }

bool RasterImage::Fail(std::string message) {
  last_error = std::move(message);
  return false;
}

}  // namespace WytOssImg
