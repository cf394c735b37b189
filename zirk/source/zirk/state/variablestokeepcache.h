// The thread's list of transaction variables that the commit of the root
// transaction keeps: the objects of the kernel's list JUX.1.1.1.220 of
// JUX.1.1.1.10270 whose flag JUX.1.1.1.18690 is true. Read once per cache
// life: a change of the kernel's definitions shows after the next version
// change or on a new thread.
#pragma once

#include "h/enginecachetable.h"
#include "h/juxvaluearray.h"
#include "h/lazystatic.h"
#include "juxlib/transaction.h"
#include "state/enginecacheregistry.h"

#include <string_view>

class VariablesToKeepCache final : public EngineCacheData {
 public:
  static constexpr const char* kSlotName = "VariablesToKeepCache!VariablesToKeepCache";
  static constexpr std::string_view kLockSite = OVTZIRK_LOCK_SITE("VariablesToKeepCache");

  // A copy of the variables, read in `transaction` on the first call.
  JuxLib::CJuxValueArray GetVariables(const JuxLib::CJuxTransaction& transaction);

 private:
  JuxLib::CJuxValueArray variables_;
  bool filled_ = false;
};

EngineCacheRef<VariablesToKeepCache> GetVariablesToKeepCache();
