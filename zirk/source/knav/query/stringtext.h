// The posted text of a string input, bounded by the field's length. The
// string formatter reads through it (UITextStringEx::ReadText), as do the
// string, content and full-text search readers.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>

// An empty (or null) text makes `out` blank; a text of at most
// `max_length` characters (UTF-8) becomes a string value; S_OK. A longer
// one is refused (RefusePostedText) and `out` keeps its value.
HRESULT ReadStringText(std::int32_t max_length, const char* text, JuxLib::CJuxValue* out);
