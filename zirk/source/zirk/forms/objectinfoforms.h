// The object-information forms: the entries that the forms of an object's
// class hierarchy ("DIVEREV@1.1:ObjectInfo") show for the object. Least
// form: the form readers fill the result list.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

class AppView;
struct ViewSetup;

// The switches and values after the caller's arguments are passed as the
// object-information callers give them.
struct ObjectInfoFormOptions {
  bool flag = false;
  bool first_switch = false;
  bool second_switch = false;
  JuxLib::CJuxValue first_value;
  JuxLib::CJuxValue second_value;
  bool third_switch = false;
};

// Appends the entries of the object-information forms of `object`, built
// under `setup` into `view`, to `results`. The caller's three arguments and
// `values` are handed to the forms. The first failure.
[[nodiscard]] HRESULT EvaluateObjectInfoForms(
    ViewSetup& setup, AppView& view, const JuxLib::CJuxValue& object,
    const JuxLib::CJuxValue& value, JuxLib::CJuxValueArray& results,
    const JuxLib::CJuxValue& first_argument, const JuxLib::CJuxValueArray& values,
    const JuxLib::CJuxValue& second_argument, const JuxLib::CJuxValue& third_argument,
    const ObjectInfoFormOptions& options);
