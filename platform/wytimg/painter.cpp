/*
 * Applies drawing commands in order to one cairo context. Rectangles, polylines and text each
 * build a path and hand it to PaintPath, which fills and outlines it with the paints held at that
 * moment, so a change of state affects only what is drawn afterwards. Text first has its baseline
 * worked out from the font's measures and the gravity. Failures stay inside the cairo context, so
 * Error can be asked once after the last command.
 */
#include "wytimg/painter.h"

#include "com/bstr.h"

#include <fontconfig/fontconfig.h>

namespace WytOssImg {
namespace {

enum class Side { kStart, kMiddle, kEnd };

struct Anchor {
  Side horizontal;
  Side vertical;
};

Anchor AnchorOf(Gravity gravity) {
  switch (gravity) {
    case Gravity::kNorthWest:
      return {Side::kStart, Side::kStart};
    case Gravity::kNorth:
      return {Side::kMiddle, Side::kStart};
    case Gravity::kNorthEast:
      return {Side::kEnd, Side::kStart};
    case Gravity::kWest:
      return {Side::kStart, Side::kMiddle};
    case Gravity::kCenter:
      return {Side::kMiddle, Side::kMiddle};
    case Gravity::kEast:
      return {Side::kEnd, Side::kMiddle};
    case Gravity::kSouthWest:
      return {Side::kStart, Side::kEnd};
    case Gravity::kSouth:
      return {Side::kMiddle, Side::kEnd};
    case Gravity::kSouthEast:
      return {Side::kEnd, Side::kEnd};
    case Gravity::kNone:
      break;  // text without gravity starts its baseline at x, y
  }
  return {Side::kStart, Side::kStart};
}

// Start of a box of `size` within `room`, moved inwards by `offset`.
double Align(Side side, double offset, double size, double room) {
  switch (side) {
    case Side::kStart:
      return offset;
    case Side::kMiddle:
      // The offset shifts right or down from the centre: room 200, size 50 and offset 10 give 75 +
      // 10 = 85.
      return (room - size) / 2 + offset;
    case Side::kEnd:
      break;
  }
  // From the far side the offset counts backwards: room 200, size 50 and offset 10 give 140, so
  // the box ends at 190.
  return room - size - offset;
}

// Cairo and fontconfig keep their font caches for the life of the process,
// partly behind encoded pointers that leak checkers cannot follow. Once text
// has been drawn, they are released at exit.
void ReleaseFontCachesAtExit() {
  struct FontCaches {
    ~FontCaches() {
      // Cairo goes first, because its cached fonts hold fontconfig objects that must be let go
      // before FcFini.
      cairo_debug_reset_static_data();
      FcFini();
    }
  };
  // A local static is built once, on the first call, even with several threads; later calls cost
  // next to nothing.
  static FontCaches caches;
}

void SetSource(cairo_t* cairo, const Colour& colour) {
  cairo_set_source_rgba(cairo, colour.red, colour.green, colour.blue, colour.alpha);
}

}  // namespace

Painter::Painter(cairo_surface_t* surface)
    : cairo_(cairo_create(surface)),
      surface_width_(cairo_image_surface_get_width(surface)),
      surface_height_(cairo_image_surface_get_height(surface)) {}

Painter::~Painter() { cairo_destroy(cairo_); }

void Painter::operator()(const DrawRectangle& command) {
  cairo_rectangle(cairo_, command.from.x, command.from.y, command.to.x - command.from.x,
                  command.to.y - command.from.y);
  PaintPath();
}

void Painter::operator()(const DrawText& command) {
  // Cairo refuses malformed UTF-8; such bytes are drawn as U+FFFD instead.
  const std::string text = Utf16ToUtf8(Utf8ToUtf16(command.text));
  ReleaseFontCachesAtExit();
  cairo_select_font_face(cairo_, font_family_.c_str(), CAIRO_FONT_SLANT_NORMAL,
                         CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cairo_, font_size_);
  cairo_font_extents_t font;
  cairo_font_extents(cairo_, &font);
  cairo_text_extents_t extents;
  cairo_text_extents(cairo_, text.c_str(), &extents);
  const Point origin = TextOrigin(command, extents.x_advance, font.ascent, font.descent);
  cairo_move_to(cairo_, origin.x, origin.y);
  // Taking the glyphs as outlines lets PaintPath treat text like the other shapes, with both fill
  // and stroke.
  cairo_text_path(cairo_, text.c_str());
  PaintPath();
}

void Painter::operator()(const Translate& command) {
  // Translations add up. Text placed by gravity moves too, as its origin is computed from the
  // untranslated surface size.
  cairo_translate(cairo_, command.by.x, command.by.y);
}

void Painter::operator()(const DrawPolyline& command) {
  // The first point only sets the pen down. The path stays open: a fill closes it implicitly, a
  // stroke leaves the gap.
  cairo_move_to(cairo_, command.points.front().x, command.points.front().y);
  for (std::size_t i = 1; i < command.points.size(); ++i) {
    cairo_line_to(cairo_, command.points[i].x, command.points[i].y);
  }
  PaintPath();
}

std::string Painter::Error() const {
  // Cairo keeps the first error and ignores later drawing, so this tells of the earliest failure.
  const cairo_status_t status = cairo_status(cairo_);
  return status == CAIRO_STATUS_SUCCESS ? std::string() : cairo_status_to_string(status);
}

void Painter::PaintPath() {
  if (fill_.IsVisible()) {
    SetSource(cairo_, fill_);
    // The preserving variant keeps the path for the stroke, which comes second so that the outline
    // lies over the fill's edge.
    cairo_fill_preserve(cairo_);
  }
  if (stroke_.IsVisible() && stroke_width_ > 0) {
    SetSource(cairo_, stroke_);
    cairo_set_line_width(cairo_, stroke_width_);
    cairo_stroke_preserve(cairo_);
  }
  // Without this the next shape would be added to the old path and the old one painted again.
  cairo_new_path(cairo_);
}

Point Painter::TextOrigin(const DrawText& command, double width, double ascent,
                          double descent) const {
  if (gravity_ == Gravity::kNone) return command.at;
  const Anchor anchor = AnchorOf(gravity_);
  // The box height comes from the font, not the letters, so different texts share a baseline. With
  // height 100, ascent 12, descent 3 and a bottom offset of 5, top is 80 and the baseline 92.
  const double top = Align(anchor.vertical, command.at.y, ascent + descent, surface_height_);
  return {Align(anchor.horizontal, command.at.x, width, surface_width_), top + ascent};
}

}  // namespace WytOssImg
