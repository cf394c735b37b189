/*
 * Makes the picture held in pixels_ and paints scripts on it. Init must succeed before Draw, and
 * Draw parses the whole script before the painter sees its first command.
 */
#include "wytimg/drawingsurface.h"

#include "wytimg/painter.h"
#include "wytimg/pixels.h"

#include <fmt/format.h>

#include <variant>

namespace WytOssImg {

bool DrawingSurface::Init(int width, int height) {
  if (width < 1 || height < 1)
    return Fail(fmt::format("invalid picture size {} x {}", width, height));
  auto pixels =
      std::make_unique<Pixels>(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  // Cairo returns a surface in an error state rather than null, so the status has to be asked for.
  if (const cairo_status_t status = cairo_surface_status(pixels->surface);
      status != CAIRO_STATUS_SUCCESS) {
    return Fail(fmt::format("cannot make a picture of {} x {}: {}", width, height,
                            cairo_status_to_string(status)));
  }
  cairo_t* cairo = cairo_create(pixels->surface);
  cairo_set_source_rgb(cairo, 1, 1, 1);
  cairo_paint(cairo);
  cairo_destroy(cairo);
  // Replaced only now, so a failed Init keeps the earlier picture.
  pixels_ = std::move(pixels);
  return true;
}

bool DrawingSurface::Draw(std::string_view commands) {
  if (!pixels_) return Fail("the surface was not initialised");
  const DrawScript script = ParseDrawScript(commands);
  if (!script.error.empty()) return Fail(script.error);
  // One painter visits all the commands in order, so settings last for the rest of the script but
  // not into the next Draw. Its error is read after the last command, and nothing drawn by then is
  // undone.
  Painter painter(pixels_->surface);
  for (const DrawCommand& command : script.commands) std::visit(painter, command);
  if (std::string error = painter.Error(); !error.empty()) return Fail("drawing failed: " + error);
  return true;
}

}  // namespace WytOssImg
