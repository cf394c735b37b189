// JSON text of Vals: maps are objects (members in key order), arrays,
// texts, integers, floats, booleans and null.
#pragma once

#include "wytgui/ansistr.h"
#include "wytgui/val.h"

#include <string_view>

namespace WytGuiBase {

// Nesting deeper than this is refused both ways.
inline constexpr int kMaxJsonDepth = 512;

// Writes `value` as JSON into `text`. `indent` > 0 puts each member on a
// line of its own, indented by that many blanks per level; `scriptSafe`
// writes "</" as "<\/" and U+2028/U+2029 as escapes, so that the text may
// stand inside a script element. False, with `error` set and `text`
// unchanged, for texts that are not UTF-8, interfaces, blobs and nesting
// past kMaxJsonDepth.
bool Val2JSON(const Val& value, AnsiStr& text, AnsiStr& error, int indent, bool script_safe);

// Reads one whole JSON text. Integers past the signed 64-bit range become
// floats; of repeated member names the last wins. False, with `error` set
// and `value` unchanged, for malformed text, texts holding U+0000, nesting
// past kMaxJsonDepth, or when memory runs out.
bool JSON2Val(std::string_view text, Val& value, AnsiStr& error);

}  // namespace WytGuiBase
