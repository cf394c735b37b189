// HTML escaping of plain text.
#pragma once

#include <string>
#include <string_view>

namespace WytTP {

// Returns `text` (UTF-8) in a form that an HTML parser reads back as the same
// characters, both as element content and inside a quoted attribute value
// (either quote). `&`, `<`, `>`, `"`, `'` and CR become character references
// (a bare CR would be folded into LF by the parser); NUL and the other C0
// controls except TAB and LF, which no parser keeps, become U+FFFD, and so does
// every malformed UTF-8 sequence. Everything else is copied unchanged.
std::string EscapeHtml(std::string_view text);

}  // namespace WytTP
