// The read errors of a posted view: what the posted-values reader could not
// take, as five lists walked in step, one entry per failed field.
#pragma once

#include "com/hresult.h"
#include "h/juxvaluearray.h"

#include <cstdint>
#include <string_view>

struct ReadErrorLists {
  JuxLib::CJuxValueArray field_names;
  JuxLib::CJuxValueArray error_texts;
  JuxLib::CJuxValueArray error_references;
  JuxLib::CJuxValueArray values;
  // 32-bit codes.
  JuxLib::CJuxValueArray codes;
};

// Records that the posted value `value` of the field `field` (a control id,
// "3_0_12") could not be stored: `result`'s error text and error object, and
// `code`. A field already recorded keeps its first entry.
// (viewcache/readerrors.cpp)
void RecordReadError(ReadErrorLists& errors, HRESULT result, std::string_view field,
                     const JuxLib::CJuxValue& value, std::int32_t code);
