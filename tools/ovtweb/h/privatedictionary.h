// A dictionary that the engine fills for itself: new, and made private at
// once, so that what is written into it never reaches a dictionary that a
// caller shares with it.
#pragma once

#include "h/droppedresult.h"
#include "h/juxvalue.h"

inline JuxLib::CJuxDictionary NewPrivateDictionary() {
  JuxLib::CJuxDictionary dictionary = JuxLib::CJuxDictionary::Create();
  DropResult("splitting dictionary", dictionary.Split());
  return dictionary;
}
