// The kind of form that creates an object of a class: the kind of the first
// form named `name` along the class and its base classes (JUX.1.1.1.217). A
// form without a kind ends the walk unless it says to go on to the base
// class (JUX.1.1.1.2656); a class chain that loops back ends it too,
// traced.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <string_view>

struct ViewProcessContext;

// `form_kind` becomes the kind found (JUX.1.1.1.17560), or the enumeration
// value 1 when none is: also for an empty `name`. The result of the last
// form lookup (the walk ends at a failed one).
[[nodiscard]] HRESULT ResolveCreateFormKind(ViewProcessContext& context,
                                            const JuxLib::CJuxObject& class_object,
                                            std::string_view name, JuxLib::CJuxValue& form_kind);
