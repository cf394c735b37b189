// The encryption test of an object, as the model answers it through two
// optional boolean methods of the object's class.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

// True as soon as the method JUX.1.1001.1.422567, else JUX.1.1001.1.422975,
// answers true in its parameter 1. A model without the first method answers
// false for every object; that is looked at once per process.
bool QueryObjectBooleanMethods(const JuxLib::CJuxTransaction& transaction,
                               const JuxLib::CJuxObject& object);
