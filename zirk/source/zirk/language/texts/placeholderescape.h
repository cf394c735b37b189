// The escape modes of template placeholders and the one writer that applies
// them. A placeholder names its mode with a marker at the start of its
// content («<%[escape:xml]name%>»); the text it renders is then written in
// the form that the place it lands in reads back unchanged:
//
//   0  none                        the text as it is
//   1  "[escape:xml]"              " & < > ' as &quot; &amp; &lt; &gt; &#39;
//                                  (element content and attribute values in
//                                  either quote, XML or HTML)
//   2  "[escape:javascript]"       the body of a script string literal in
//                                  either quote: \n \r \" \' \\, and < > as
//                                  \x3C \x3E so that no "</script>" appears
//   3  "[escape:url]"              A-Z a-z 0-9 and "." as they are, every
//                                  other byte %XX (upper-case hex)
//   4  "[escape:base16]"           the bytes in upper-case hex
//   5  "[escape:base64]"           the bytes in Base64
//   6  "[escape:jsstring+xml]"     the body of a script string literal inside
//                                  XML element content: as 2, but " ' & as
//                                  \x22 \x27 \x26 and the tab after a
//                                  backslash
//
// Modes 0 to 3 and 6 read the text up to its first zero byte; 4 and 5 encode
// every byte given.
#pragma once

#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

#include <cstdint>

enum class EscapeMode : std::int32_t {
  kNone = 0,
  kXml = 1,
  kJavaScript = 2,
  kUrl = 3,
  kBase16 = 4,
  kBase64 = 5,
  kJsStringXml = 6,
};

// Appends `length` bytes of `chars` to `out` escaped by `mode`; a length of
// 0, and a mode outside the list, append nothing.
void WriteEscaped(EscapeMode mode, WytGuiBase::AnsiStr& out, const char* chars,
                  std::uint32_t length);

// A string value (also the single element of a list) through WriteEscaped
// with its whole length; any other value appends nothing.
void WriteEscapedValue(EscapeMode mode, WytGuiBase::AnsiStr& out, const JuxLib::CJuxValue& value);
