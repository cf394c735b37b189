// Renders drawing commands onto a cairo surface.
#pragma once

#include "wytimg/drawscript.h"

#include <cairo.h>

#include <string>

namespace WytOssImg {

// Holds the drawing state (paints, line width, font, gravity, origin) of one
// script while its commands are applied in order.
class Painter {
 public:
  explicit Painter(cairo_surface_t* surface);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  void operator()(const SetFill& command) { fill_ = command.colour; }
  void operator()(const SetStroke& command) { stroke_ = command.colour; }
  void operator()(const SetStrokeWidth& command) { stroke_width_ = command.width; }
  void operator()(const SetFontFamily& command) { font_family_ = command.family; }
  void operator()(const SetFontSize& command) { font_size_ = command.size; }
  void operator()(const SetGravity& command) { gravity_ = command.gravity; }
  void operator()(const DrawRectangle& command);
  void operator()(const DrawText& command);
  void operator()(const Translate& command);
  void operator()(const DrawPolyline& command);

  // Empty while every command drew, else cairo's reason.
  std::string Error() const;

 private:
  // Fills, then outlines, the current path and clears it.
  void PaintPath();
  // Where text of the given box starts its baseline under the gravity.
  Point TextOrigin(const DrawText& command, double width, double ascent, double descent) const;

  cairo_t* cairo_;
  double surface_width_;
  double surface_height_;
  Colour fill_;
  Colour stroke_{0, 0, 0, 0};
  double stroke_width_ = 1;
  std::string font_family_ = "serif";
  double font_size_ = 12;
  Gravity gravity_ = Gravity::kNone;
};

}  // namespace WytOssImg
