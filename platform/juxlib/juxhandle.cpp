#include "juxlib/juxhandle.h"

#include "juxlib/aggregateimp.h"
#include "juxlib/contentimp.h"
#include "juxlib/dictionaryimp.h"
#include "juxlib/objectimp.h"
#include "juxlib/txstate.h"
#include "wytgui/refcount.h"

#include <atomic>
#include <cstdint>
#include <type_traits>

namespace JuxLib {

namespace {

// Only object records are pinned; a pinned count is only read, so that
// threads sharing the record keep its cache line shared.
template <class Imp>
bool IsPinned(Imp* imp) {
  if constexpr (std::is_same_v<Imp, JuxObjectImp>) {
    return IsPinnedCount(std::atomic_ref<std::int32_t>(imp->refs).load(std::memory_order_relaxed));
  }
  return false;
}

}  // namespace

// Each record starts with its 32-bit count: the counted-block rule.
template <class Imp>
void JuxRecordEx<Imp>::Link(Imp* imp) {
  static_assert(std::is_same_v<decltype(Imp::refs), std::int32_t>);
  if (imp != nullptr && !IsPinned(imp)) WytGuiBase::LinkReference(imp);
}

template <class Imp>
void JuxRecordEx<Imp>::Unlink(Imp* imp) {
  if (imp != nullptr && !IsPinned(imp) && WytGuiBase::UnlinkReference(imp)) delete imp;
}

template struct JuxRecordEx<JuxObjectImp>;
template struct JuxRecordEx<JuxAggregateImp>;
template struct JuxRecordEx<JuxDictionaryImp>;
template struct JuxRecordEx<JuxContentImp>;
template struct JuxRecordEx<JuxTransactionImp>;

}  // namespace JuxLib
