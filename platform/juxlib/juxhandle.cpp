/*
 * Implements the reference counting of the kernel's records in one template and instantiates it
 * here, where the record types are complete.
 */
#include "juxlib/juxhandle.h"

#include "juxlib/aggregateimp.h"
#include "juxlib/contentimp.h"
#include "juxlib/dictionaryimp.h"
#include "juxlib/objectimp.h"
#include "juxlib/txstate.h"
#include "wytgui/refcount.h"

#include <cstdint>
#include <type_traits>

namespace JuxLib {

// Each record starts with its 32-bit count: the counted-block rule.
template <class Imp>
void JuxRecordEx<Imp>::Link(Imp* imp) {
  // Pins the type of the count at compile time, since LinkReference works on it through the
  // record's address.
  static_assert(std::is_same_v<decltype(Imp::refs), std::int32_t>);
  if (imp != nullptr) WytGuiBase::LinkReference(imp);
}

template <class Imp>
void JuxRecordEx<Imp>::Unlink(Imp* imp) {
  // True from UnlinkReference means the last reference is gone.
  if (imp != nullptr && WytGuiBase::UnlinkReference(imp)) delete imp;
}

template struct JuxRecordEx<JuxObjectImp>;
template struct JuxRecordEx<JuxAggregateImp>;
template struct JuxRecordEx<JuxDictionaryImp>;
template struct JuxRecordEx<JuxContentImp>;
template struct JuxRecordEx<JuxTransactionImp>;

}  // namespace JuxLib
