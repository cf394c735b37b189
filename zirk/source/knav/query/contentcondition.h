// What the full-text fields read of a condition text without parsing it:
// the words searched for and whether the condition searches contents.
//
//   «$.JUXSYSTEM@1.1:contcontent CONTAINS 'a b'»   words "a b", contents, with "$"
//   «'x'»                                          words "x", no contents, no "$"
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

// Reads the tokens of `text` up to its end or the first one that is no
// token: `words` becomes the first string literal (blank when there is
// none), `content_search` tells whether the identifier CONTENT or the
// keyword CONTAINS stood in it, `without_dollar` whether "$" did not.
// Always S_OK.
HRESULT ScanContentCondition(const WytGuiBase::AnsiStr& text, JuxLib::CJuxValue& words,
                             bool& content_search, bool& without_dollar);

// `value` becomes the first string literal of `text` that stands before its
// end and before anything that is no token; unchanged when there is none.
// Always S_OK.
HRESULT FirstStringLiteral(const char* text, JuxLib::CJuxValue& value);
