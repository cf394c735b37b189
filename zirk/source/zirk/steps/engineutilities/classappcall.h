// The class applications as the engine asks for them: which application a
// key (an action, a wrapper) runs for the objects of a class, by the class
// applications cache (state/classappcache.h).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

// Finds the entry of `class_object` and looks `key` up in it: the key's
// `application` and, when asked, its `flag` (whether the key has wrappers of
// its own); blank when the entry lacks the key. E_FAIL, the outputs blank,
// when the class has no entry.
[[nodiscard]] HRESULT ClassAppCall(const JuxLib::CJuxTransaction& transaction,
                                   const JuxLib::CJuxValue& class_object,
                                   const JuxLib::CJuxValue& key, JuxLib::CJuxValue& application,
                                   JuxLib::CJuxValue* flag = nullptr);
