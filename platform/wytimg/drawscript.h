// The drawing language of DrawingSurface::Draw.
//
// A script is a sequence of commands, any number to a line; tokens are
// separated by white space, and a comma counts as white space, so points read
// "x, y". A text argument may be quoted with ' or "; it then runs to the first
// matching quote that is followed by white space or the end, so it may hold
// quotes and white space of its own. Numbers are decimal, with optional sign
// and fraction. Commands (x and y in pixels, y growing downwards):
//
//   fill COLOUR              paint for the inside of shapes and text
//   stroke COLOUR            paint for outlines ("none" at the start)
//   stroke-width W           outline width (1 at the start)
//   font-family NAME         font of later text (serif at the start)
//   font-size S              font size in pixels (12 at the start)
//   gravity G                where text is placed: northwest, north, northeast,
//                            west, center, east, southwest, south, southeast
//                            (any case), or none (the start): then x, y is the
//                            start of the text's baseline
//   rectangle X0, Y0 X1, Y1  rectangle between two corners
//   text X, Y TEXT           a line of UTF-8 text; with a gravity, the text
//                            lies against that edge or corner of the surface,
//                            moved inwards by x, y (right and down for the
//                            middle)
//   translate DX, DY         moves the origin of everything drawn later
//   polyline X, Y X, Y ...   open line through two or more points
//
// Shapes and text are filled with the fill paint, then outlined with the
// stroke paint. COLOUR is read by ParseColour, in any case.
#pragma once

#include "wytimg/colour.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace WytOssImg {

struct Point {
  double x = 0;
  double y = 0;
};

enum class Gravity {
  kNone,
  kNorthWest,
  kNorth,
  kNorthEast,
  kWest,
  kCenter,
  kEast,
  kSouthWest,
  kSouth,
  kSouthEast
};

struct SetFill {
  Colour colour;
};
struct SetStroke {
  Colour colour;
};
struct SetStrokeWidth {
  double width;
};
struct SetFontFamily {
  std::string family;
};
struct SetFontSize {
  double size;
};
struct SetGravity {
  Gravity gravity;
};
struct DrawRectangle {
  Point from;
  Point to;
};
struct DrawText {
  Point at;
  std::string text;
};
struct Translate {
  Point by;
};
struct DrawPolyline {
  std::vector<Point> points;
};

using DrawCommand = std::variant<SetFill, SetStroke, SetStrokeWidth, SetFontFamily, SetFontSize,
                                 SetGravity, DrawRectangle, DrawText, Translate, DrawPolyline>;

// The commands of a script, or why it could not be read.
struct DrawScript {
  std::vector<DrawCommand> commands;
  std::string error;  // empty when the whole script was read
};

DrawScript ParseDrawScript(std::string_view text);

}  // namespace WytOssImg
