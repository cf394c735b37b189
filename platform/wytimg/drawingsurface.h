// A raster picture that draws itself from a text of drawing commands.
#pragma once

#include "wytimg/rasterimage.h"

#include <string_view>

namespace WytOssImg {

class DrawingSurface : public RasterImage {
 public:
  // Starts a white picture of `width` x `height` pixels, replacing any earlier
  // one. Sizes must be at least 1.
  bool Init(int width, int height);

  // Draws the commands of `commands` (the language of drawscript.h) on the
  // picture. A script with an error draws nothing; the error names its line.
  bool Draw(std::string_view commands);
};

}  // namespace WytOssImg
