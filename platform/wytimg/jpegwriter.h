// JPEG compression of RGB pixels into an open file.
#pragma once

#include <cstdio>
#include <string>

namespace WytOssImg {

// Writes `width` x `height` pixels of 3 bytes (R, G, B), rows from the top,
// to `file` as a baseline JPEG. On failure returns false with the JPEG
// library's reason in `error`.
bool WriteJpeg(std::FILE* file, const unsigned char* rgb, int width, int height,
               std::string& error);

}  // namespace WytOssImg
