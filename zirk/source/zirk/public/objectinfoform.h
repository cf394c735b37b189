// The information panel of a public page: the entries of the shown object's
// object-information forms.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

struct ViewSetup;

// Empties `entries`, then fills it with the entries of the object-
// information forms of `setup`'s object, evaluated without form templates
// (the set-up's form-template switch is cleared) in a view of their own.
// The caller's three arguments go to the forms; their result is not passed
// on. Answers `entries`.
JuxLib::CJuxValueArray& RunObjectInfoForm(ViewSetup& setup, JuxLib::CJuxValueArray& entries,
                                          const JuxLib::CJuxValue& first_argument,
                                          const JuxLib::CJuxValue& second_argument,
                                          const JuxLib::CJuxValue& third_argument);
