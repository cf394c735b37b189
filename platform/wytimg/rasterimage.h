// Raster pictures and their JPEG files.
#pragma once

#include <memory>
#include <string>

namespace WytOssImg {

// A picture of opaque RGB pixels (empty until a DrawingSurface initialises it).
// Calls that fail return false and leave the reason for GetLastErrorMessage.
class RasterImage {
 public:
  RasterImage();
  ~RasterImage();
  RasterImage(RasterImage&&) noexcept;
  RasterImage& operator=(RasterImage&&) noexcept;

  // Writes the picture as a JPEG file. A file already at `path` is replaced
  // only when `overwrite` is set, and a symbolic link there is never followed.
  // A failed write leaves no file behind.
  bool Write(const std::string& path, bool overwrite);

  // The reason for the calling thread's last failed call of this library.
  static std::string GetLastErrorMessage();

 protected:
  struct Pixels;

  // Records `message` as the calling thread's last error; returns false.
  static bool Fail(std::string message);

  std::unique_ptr<Pixels> pixels_;
};

}  // namespace WytOssImg
