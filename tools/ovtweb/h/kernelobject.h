// Model objects that engine code names by an address not in juxrefs.table,
// each resolved once per process into a slot of the kernel's object cache.
//
//   CachedKernelObject<JuxLib::MakeId(1001, 32597)>().CallActionEx(...)
#pragma once

#include "juxlib/address.h"
#include "juxlib/objectcache.h"

template <JuxLib::ObjectId kId>
const JuxLib::CJuxObject& CachedKernelObject() {
  static JuxLib::CJuxObjectCache* slot = nullptr;
  constexpr JuxLib::Address kAddress = JuxLib::Address::FromID(kId);
  JuxLib::CJuxObjectCache::Init(slot, kAddress.major, kAddress.minor, kAddress.store,
                                kAddress.object);
  return *slot;
}
