// The pixels behind a RasterImage: a cairo image surface in RGB24.
#pragma once

#include "wytimg/rasterimage.h"

#include <cairo.h>

namespace WytOssImg {

struct RasterImage::Pixels {
  explicit Pixels(cairo_surface_t* s) : surface(s) {}
  ~Pixels() { cairo_surface_destroy(surface); }
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;

  cairo_surface_t* surface;
};

}  // namespace WytOssImg
