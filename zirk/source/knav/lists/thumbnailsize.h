// The size of a thumbnail as the kernel's display settings give it: the
// list frame writes it as "thumbwidth" and "thumbheight", the thumbnail
// list lays its pictures out by it.
#pragma once

#include "juxlib/transaction.h"

#include <cstdint>

struct ThumbnailSize {
  std::int32_t width = 512;
  std::int32_t height = 256;
};

// Asks the display settings (JUX.1.1001.1.66508 on JUX.1.1001.1.64008, for
// the thumbnail size JUX.1.1001.1.64195 of objects in view kind "tn") for
// an aggregate and takes its width (JUX.1.1001.1.64174) and height
// (JUX.1.1001.1.64175) where it holds them; 512 by 256 otherwise.
ThumbnailSize GetThumbnailSize(const JuxLib::CJuxTransaction& transaction);
