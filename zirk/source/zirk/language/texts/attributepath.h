// AttributePath: a path of attributes from a value to the attribute that a
// store writes («obj.address.city = 'x'» has the steps address and city).
// Three parallel lists hold, per step, the attribute definition, a flag (a
// non-zero integer or boolean lets a store pass the step) and the index of
// the value the step reads or writes.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

#include <cstdint>

struct AttributePath {
  // Appends a step; a failure leaves the lists as they were.
  [[nodiscard]] HRESULT Append(const JuxLib::CJuxObject& definition, bool flag, std::int32_t index);
  std::uint32_t GetCount() const { return definitions.GetCount(); }

  JuxLib::CJuxValueArray definitions;
  JuxLib::CJuxValueArray flags;
  JuxLib::CJuxValueArray indexes;
  // 1, 2 or 3 for a path of the one step JUX.1.1.1.84 (the name),
  // JUX.1.1.1.2395 or JUX.1.1.1.83; 0 for any other path.
  std::uint32_t mode = 0;
  // When it holds a value, its boolean says whether the last step's
  // attribute is a list; otherwise the attribute definition says.
  JuxLib::CJuxValue multiple;
};

// What walking a path reads of its definitions alone, the same from every
// root: a caller that walks one path from many roots (a list's rows) reads
// it once (`ReadPathShape`, attributevalue.h).
struct AttributePathShape {
  // The last step reads all values of its attribute, not the one at its
  // index.
  bool whole_list = false;
};

// Sets the path's mode from its attribute definitions.
void ClassifySingleObject(AttributePath& path);
// Makes `value` the flag of the last step when that step's definition is
// `definition`; nothing for an empty path or another last step. S_OK.
[[nodiscard]] HRESULT SetValueForLastObject(AttributePath& path,
                                            const JuxLib::CJuxObject& definition,
                                            const JuxLib::CJuxValue& value);
