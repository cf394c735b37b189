// What each family of the generated kernel reference functions (juxrefs.h)
// does; the generated juxrefs.cpp instantiates these once per address.
//
// Every function binds its model element JUX.1.<a>.1.<n> through the
// kernel's cache on every call (CJuxObjectCache::Init and
// CJuxStringCache::Init fill a slot once per process and return at once
// afterwards, from any thread). All functions of one address share one slot.
// Nothing here takes a lock of its own.
//
// Readers return the kernel's answer as it is: a missing value leaves the
// typed value blank and an empty list empty, and an error value of the
// kernel (no such attribute, no read right) reaches the caller, who tests it
// with the value predicates. A list reader keeps that error as the list's
// one element, although a list counts an error word as none everywhere
// else. The kernel keeps no failing element in an attribute, so a caller
// tells the refusal from a list by
//
//   list.GetCount() == 1 && FAILED(list[0].GetResult())
//
// (an element that does not convert to the reader's element type fails in
// the same way: the read of that element was refused).
#pragma once

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/objectcache.h"
#include "juxlib/result.h"
#include "juxlib/transaction.h"

#include <array>
#include <cstdint>
#include <type_traits>

namespace JuxRefs {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxObjectCache;
using JuxLib::CJuxResult;
using JuxLib::CJuxStringCache;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxType;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

template <std::uint32_t kComponent, std::uint32_t kNumber>
inline CJuxObjectCache* objectSlot = nullptr;

template <std::uint32_t kComponent, std::uint32_t kNumber>
inline CJuxStringCache* stringSlot = nullptr;

// The object JUX.1.kComponent.1.kNumber.
template <std::uint32_t kComponent, std::uint32_t kNumber>
CJuxObjectCache* BindObject() {
  CJuxObjectCache::Init(objectSlot<kComponent, kNumber>, 1, kComponent, 1, kNumber);
  return objectSlot<kComponent, kNumber>;
}

// The string resource JUX.1.kComponent.1.kNumber.
template <std::uint32_t kComponent, std::uint32_t kNumber>
CJuxStringCache* BindString() {
  CJuxStringCache::Init(stringSlot<kComponent, kNumber>, 1, kComponent, 1, kNumber);
  return stringSlot<kComponent, kNumber>;
}

// Value 0 of the attribute, through the typed wrapper's Assign (which
// converts or type-checks) into a value that starts blank.
template <class Typed, std::uint32_t kComponent, std::uint32_t kNumber>
Typed ReadAggregate(const CJuxAggregate& aggregate) {
  Typed value;
  DropResult("converting into value",
             value.Assign(aggregate.GetAttributeValue(*BindObject<kComponent, kNumber>(), 0)));
  return value;
}

template <class Typed, std::uint32_t kComponent, std::uint32_t kNumber>
Typed ReadObject(const CJuxObject& object, const CJuxTransaction& transaction) {
  Typed value;
  DropResult("converting into value", value.Assign(object.GetAttributeValue(
                                          transaction, *BindObject<kComponent, kNumber>())));
  return value;
}

// The kernel's answer to an attribute read, each value converted to
// kElement, into a list that starts empty; the kernel's error (a status
// other than blank) as its one element.
template <CJuxType kElement>
CJuxValueArray ListOfValues(const CJuxValue& values) {
  CJuxValueArray list;
  if (values.GetTag() == JuxLib::JuxTag::kStatus && values.GetResult() != OLE_E_BLANK) {
    DropResult("appending to list", list.Append(values));
  } else {
    DropResult("taking the list into list", list.Assign(values, kElement));
  }
  return list;
}

// All values of the attribute.
template <CJuxType kElement, std::uint32_t kComponent, std::uint32_t kNumber>
CJuxValueArray ReadAggregateList(const CJuxAggregate& aggregate) {
  return ListOfValues<kElement>(aggregate.GetAttribute(*BindObject<kComponent, kNumber>()));
}

template <CJuxType kElement, std::uint32_t kComponent, std::uint32_t kNumber>
CJuxValueArray ReadObjectList(const CJuxObject& object, const CJuxTransaction& transaction) {
  return ListOfValues<kElement>(
      object.GetAttribute(transaction, *BindObject<kComponent, kNumber>()));
}

// Replaces the attribute's values by `value` as a list of one.
template <std::uint32_t kComponent, std::uint32_t kNumber>
CJuxResult WriteAggregate(CJuxAggregate& aggregate, const CJuxValue& value) {
  CJuxValueArray list;
  if (const HRESULT taken = list.Assign(value); FAILED(taken)) return taken;
  return aggregate.SetAttribute(*BindObject<kComponent, kNumber>(), list);
}

template <std::uint32_t kComponent, std::uint32_t kNumber>
CJuxResult WriteObject(const CJuxObject& object, const CJuxTransaction& transaction,
                       const CJuxValue& value) {
  CJuxValueArray list;
  if (const HRESULT taken = list.Assign(value); FAILED(taken)) return taken;
  return object.SetAttribute(transaction, *BindObject<kComponent, kNumber>(), list);
}

template <std::uint32_t kComponent, std::uint32_t kNumber>
CJuxResult WriteAggregateList(CJuxAggregate& aggregate, const CJuxValueArray& list) {
  return aggregate.SetAttribute(*BindObject<kComponent, kNumber>(), list);
}

// The attribute of the current user environment, assigned as a boolean:
// its truth (CJuxValue::ToBoolean); false when it holds none.
template <std::uint32_t kComponent, std::uint32_t kNumber>
bool ReadUserEnvironmentFlag(const CJuxTransaction& transaction) {
  return ReadObject<JuxLib::CJuxBoolean, kComponent, kNumber>(
             JuxLib::CJuxRuntime::GetCurrentUserEnvironment(), transaction)
      .ToBoolean();
}

// Only arguments that the action writes back (their bit in kOutMask) may be
// taken by non-const reference, and every one of those must be.
template <std::uint32_t kOutMask, class... Arguments>
constexpr bool MatchesOutMask() {
  constexpr std::array<bool, sizeof...(Arguments)> kWritable{!std::is_const_v<Arguments>...};
  for (std::size_t i = 0; i < kWritable.size(); ++i) {
    if (kWritable[i] != ((kOutMask >> i & 1) != 0)) return false;
  }
  return true;
}

// Calls the action on `object` with the arguments; the kernel writes back
// the masked ones, and only when the call succeeds.
template <std::uint32_t kComponent, std::uint32_t kNumber, std::uint32_t kOutMask,
          class... Arguments>
CJuxResult CallAction(const CJuxObject& object, const CJuxTransaction& transaction,
                      Arguments&... arguments) {
  static_assert(MatchesOutMask<kOutMask, Arguments...>());
  // The kernel writes through these pointers only where the mask allows,
  // which are the non-const arguments.
  std::array<CJuxValue*, sizeof...(Arguments)> pointers{
      const_cast<CJuxValue*>(static_cast<const CJuxValue*>(&arguments))...};
  return object.CallActionEx(transaction, *BindObject<kComponent, kNumber>(),
                             static_cast<std::uint32_t>(pointers.size()), kOutMask,
                             pointers.data());
}

}  // namespace JuxRefs
