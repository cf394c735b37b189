// The application a class assigns to a key (a command), as the controls
// and the menus ask for it through the class applications cache
// (state/classappcache.h).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

// `application` becomes the application that the lines of `class_object`
// (or of its parents) assign to `key`: blank when none does, an error value
// holding E_FAIL when the class has no entry, or one holding the lookup's
// failure. The result is the status of `application` (S_OK when found).
[[nodiscard]] HRESULT GetClassAppValue(JuxLib::CJuxValue& application,
                                       const JuxLib::CJuxTransaction& transaction,
                                       const JuxLib::CJuxValue& class_object,
                                       const JuxLib::CJuxValue& key);
