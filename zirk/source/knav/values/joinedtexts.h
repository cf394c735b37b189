// The texts of a value taken as a string list, joined into one text.
#pragma once

#include "h/droppedresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

#include <string>
#include <string_view>

// The elements' texts with `separator` between them; an element that is no
// string adds an empty text.
inline std::string JoinedTexts(const JuxLib::CJuxValue& value, std::string_view separator) {
  JuxLib::CJuxValueArray list;
  DropResult("reading the texts to join", list.AssignString(value));
  std::string joined;
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    if (i > 0) joined += separator;
    if (const char* chars = JuxLib::CJuxString::GetChars(list[i])) joined += chars;
  }
  return joined;
}
