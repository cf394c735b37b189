// The read errors of a posted view: what the posted-values reader could not
// take, as five lists walked in step, one entry per failed field.
#pragma once

#include "h/juxvaluearray.h"

struct ReadErrorLists {
  JuxLib::CJuxValueArray field_names;
  JuxLib::CJuxValueArray error_texts;
  JuxLib::CJuxValueArray error_references;
  JuxLib::CJuxValueArray values;
  // 32-bit codes.
  JuxLib::CJuxValueArray codes;
};
