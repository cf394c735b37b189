// The kernel calls every use case of the environment and portal libraries
// makes, each as one small typed function: a parameter read as text, a
// parameter written as a one-element list, a new dictionary split before
// its first entry is set. Kernel actions are called through the generated
// ObjectCallAction_<name> (h/juxrefs.h), which pass each action's out-mask.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>

namespace EnvShared {

// Parameter `index` as text (the string type); an absent or non-string
// value is the empty text, blank.
JuxLib::CJuxString ReadTextParameter(const JuxLib::CJuxMethod& method, std::uint32_t index);

// Parameter `index` := a one-element list holding `value`, written with
// the type `type`; an empty text, or a value that is not present
// (kernelvalues.h), goes in as the blank value. The write's result.
[[nodiscard]] HRESULT WriteSingleParameter(JuxLib::CJuxMethod& method, std::uint32_t index,
                                           const JuxLib::CJuxObject& type,
                                           const JuxLib::CJuxValue& value);

// A new kernel dictionary, split so that entries may be set; the split's
// result.
[[nodiscard]] HRESULT NewDictionary(JuxLib::CJuxDictionary& dictionary);

}  // namespace EnvShared
