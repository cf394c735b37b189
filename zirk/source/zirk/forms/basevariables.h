// CollectAspectChain: the variables an aspect and its bases declare, from the
// aspect up its chain of bases (JuxRef_classbase), each aspect's list
// (JuxRef_txvariablelist) in turn. An aspect met a second time ends the walk,
// traced, so that a chain leading back into itself ends. Also an object's
// own list of the attributes its views show.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

// Appends the lists to `list`; true when `aspect` is set and `list` is not
// empty afterwards.
bool CollectAspectChain(const JuxLib::CJuxTransaction& transaction,
                        const JuxLib::CJuxObject& aspect, JuxLib::CJuxValueArray& list);

// Appends the attribute list (JUX.1.1.1.5893) of `object` to `attributes`.
void AppendViewAttributes(const JuxLib::CJuxTransaction& transaction,
                          const JuxLib::CJuxObject& object, JuxLib::CJuxValueArray& attributes);
