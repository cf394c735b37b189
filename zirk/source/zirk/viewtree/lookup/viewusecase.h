// What a use case that works on an application view hands the view lookup:
// its transaction, its request adapter, the object it was called on and the
// view definition it asks the cache for.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "viewcache/viewprocesscontext.h"

class APPControl;

struct ViewUseCase {
  JuxLib::CJuxTransaction transaction;
  APPControl* adapter = nullptr;
  JuxLib::CJuxValue object;
  JuxLib::CJuxObject view_definition;
  // The caller's data pointer (a step's chain of step objects); null for a
  // use case the kernel called.
  const void* data = nullptr;

  // A context for one call of the use case, showing `object`: the use
  // case's transaction, request and data, everything else empty.
  // (viewtree/lookup/viewusecase.cpp)
  ViewProcessContext MakeContext(const JuxLib::CJuxValue& object) const;
};
