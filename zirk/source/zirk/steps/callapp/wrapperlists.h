// The wrapper applications of an action: the keys its JUX.1.1.1.211 names
// run before it, those of JUX.1.1.1.212 after it, each with the application
// the class's entry in the class-application cache assigns to it. A key
// whose flag is set is first wrapped itself: its own before-keys, the key,
// its own after-keys.
//
//   WrapperLists lists;
//   HRESULT hr = ExpandWrappers(transaction, start_class, action, lists);
//   // lists.before_keys[i] runs lists.before_applications[i], ...
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

// Keys and applications at the same position belong together.
struct WrapperLists {
  JuxLib::CJuxValueArray before_keys;
  JuxLib::CJuxValueArray before_applications;
  JuxLib::CJuxValueArray after_keys;
  JuxLib::CJuxValueArray after_applications;
};

// Appends the expansion of `object`'s wrapper keys under `class_object` to
// `lists`, before-keys first, and stops at the first failure, keeping what
// was appended: E_FAIL when the class has no entry; the failure of reading
// a list; the engine error "wrapper key %s leads back to itself" for a key
// met again while its own wrappers are expanded. A key without application
// contributes nothing.
[[nodiscard]] HRESULT ExpandWrappers(const JuxLib::CJuxTransaction& transaction,
                                     const JuxLib::CJuxObject& class_object,
                                     const JuxLib::CJuxObject& object, WrapperLists& lists);
