// The lookup of the accelerator cache.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "state/acceleratorcache.h"
#include "state/acceleratorentry.h"

// The entry of (`object`, the current user's language), moved to the head;
// a new entry is built (BuildAcceleratorEntry) and appended at the tail.
AcceleratorEntry& AcceleratorCacheLookup(AcceleratorCache& cache,
                                         const JuxLib::CJuxTransaction& transaction,
                                         const JuxLib::CJuxObject& object);
