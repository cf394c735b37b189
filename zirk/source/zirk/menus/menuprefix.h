// The bracketed pieces at the front of a menu argument text:
//
//   std::string_view text = "[task:JUX.1.2000.1.450][create:0];JUX.1.2000.1.10";
//   TakeMenuPrefix(text, "[task:");    // "JUX.1.2000.1.450", text "[create:0];..."
//   TakeMenuPrefix(text, "[search:");  // "", text unchanged
#pragma once

#include <string_view>

// When `text` begins with `prefix`: the characters up to the first "]",
// with `text` left at what follows that "]". Without a "]" the value is all
// that follows the prefix and `text` stays as it was. Otherwise an empty
// value and `text` unchanged. The value views `text`'s characters.
[[nodiscard]] std::string_view TakeMenuPrefix(std::string_view& text, std::string_view prefix);
