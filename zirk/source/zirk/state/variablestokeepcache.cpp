/*
 * Collects the kept variables on the first call and hands out the stored list after that, without
 * looking at the transaction of later calls.
 */
#include "state/variablestokeepcache.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"

JuxLib::CJuxValueArray VariablesToKeepCache::GetVariables(
    const JuxLib::CJuxTransaction& transaction) {
  if (!filled_) {
    variables_.Clear();
    const JuxLib::CJuxValueArray candidates =
        ObjectGetObjectList_txvariablelist(*JuxRef_KeptVariables(), transaction);
    for (std::uint32_t i = 0; i < candidates.GetCount(); ++i) {
      const auto variable = JuxLib::CJuxObject::FromValue(candidates[i]);
      // A flag without a boolean value counts as false, so its variable is left out.
      if (ObjectGetBoolean_txvariablekeep(variable, transaction).GetBooleanOr(false)) {
        DropResult("listing a kept variable", variables_.Append(variable));
      }
    }
    // Set even when no variable qualified, so an empty result is not read again.
    filled_ = true;
  }
  return variables_;
}

EngineCacheRef<VariablesToKeepCache> GetVariablesToKeepCache() {
  return GetEngineCache<VariablesToKeepCache>();
}
