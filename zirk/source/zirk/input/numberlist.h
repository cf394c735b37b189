// The index path as the page carries it: decimal integers joined by "_"
// ("3_0_12"), as state part "s1".
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

#include <string>
#include <string_view>

// The integers of `text` in order; the empty text gives the empty list. A
// piece that is not a whole signed 32-bit decimal number (an empty piece
// too) is E_INVALIDARG and leaves `numbers` as it was.
[[nodiscard]] HRESULT SplitNumberList(std::string_view text, JuxLib::CJuxValueArray& numbers);

// The numbers of an index text as the posted values carry it: each piece
// between "_" is read as a decimal number, a piece that is none as 0. With
// `first` the first number goes there and the rest into `result`; without,
// all go into `result`. The empty text has no numbers. Answers `result`.
JuxLib::CJuxValueArray& SplitNumberList(JuxLib::CJuxValueArray& result, std::string_view text,
                                        JuxLib::CJuxValue* first);

// The integers of `list` in decimal joined by "_"; a blank list gives the
// empty text.
std::string JoinNumberList(const JuxLib::CJuxValue& list);
