// The enumeration writer: an enumeration value as the text of its entry, or
// as an EditEnum selection. The generic field control, the currency control
// and the search forms write their enumerations through it.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "values/stringvaluecontext.h"

// Writes `value` (read as an enumeration number; empty when blank) through
// the writer of `values`. Its text is the first entry of that number
// (GetEnumEntryText), else the number's decimal text. Edit mode: EditEnum
// with the number, the text, "Change" and "Placeholder", holding the
// entries' OptionList when `with_options`. View mode: a ViewString of the
// text, nothing for an empty value. The first failure is returned.
[[nodiscard]] HRESULT WriteEnumEdit(StringValueContext& values, const JuxLib::CJuxValue& value,
                                    bool with_options);
