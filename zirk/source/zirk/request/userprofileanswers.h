// What the user-profile filter decided during one request, so that a page
// asking about the same objects again costs no kernel call. An answer
// holds only for the question it was given to: the access type, the object
// and the place of the call; within one question each object was either
// let through or removed. Kept by the request object and dropped with it.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

#include <vector>

struct UserProfileQuestion {
  JuxLib::CJuxValue access_type;
  JuxLib::CJuxValue object;
  JuxLib::CJuxValue place;
  JuxLib::CJuxValueArray allowed;
  JuxLib::CJuxValueArray refused;
};

struct UserProfileAnswers {
  std::vector<UserProfileQuestion> questions;
};
