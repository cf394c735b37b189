// ObjectContext: the working record an item writer or reader keeps for one
// object: the call's status word, the transaction and the object, and
// whether the object is marked (its boolean JUX.1.1.1.6353). Copies share
// the counted members and copy the lists.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"
#include "wytgui/ansistr.h"

#include <cstdint>

struct ObjectContext {
  WytGuiBase::AnsiStr first_text;
  JuxLib::CJuxValueArray first_list;
  JuxLib::CJuxValueArray second_list;
  // The first word of the engine record of the call.
  std::int32_t status = 0;
  JuxLib::CJuxTransaction transaction;
  JuxLib::CJuxValue object;
  WytGuiBase::AnsiStr second_text;
  bool flag = false;
  JuxLib::CJuxValue value;
  JuxLib::CJuxValueArray first_values;
  JuxLib::CJuxValueArray second_values;
};

// The record of `object` in `transaction`; `flag` is set when the object is
// a value whose boolean JUX.1.1.1.6353 reads true (a one-element list looked
// through; integers and enumerations count when non-zero).
// (generation/pagesupport/objectcontext.cpp)
ObjectContext InitObjectContext(std::int32_t status, const JuxLib::CJuxTransaction& transaction,
                                const JuxLib::CJuxValue& object);
