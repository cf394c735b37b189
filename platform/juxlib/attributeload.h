// Loading chosen attributes of many objects in one kernel call
// (CJuxRuntime::LoadSpecificAttributesEx, juxlib/juxruntime.h):
//
//   LoadSpecificAttributesEx(transaction, objects, attributes, more, flags)
//       `objects` is an object list; `attributes` and `more` are lists of
//       attribute definitions to load for each of them (callers pass one
//       list twice). The paths to load besides them come from transaction
//       variable kLoadPathVariable of the kernel component (JUX.1.1.1.8):
//       aggregates whose field kLoadPathDefinitions holds the attribute
//       definitions of one path. `flags` is accepted as callers pass it (0).
//
//   LoadSpecificAttributes(transaction, objects, attributes, flags)
//       the same with `attributes` as both lists.
//
//   LoadAllAttributes(transaction, object)
//       every attribute of one object, as a reader that walks them all asks
//       before it starts.
//
// The stand-in keeps every object in memory, so there is nothing to fetch:
// each call checks that it was given objects the transaction sees
// (E_INVALIDARG for an element that is no object, Meta::kErrNoObject for
// one it does not see) and records what it was asked for, so that tests
// see the request as the kernel saw it.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/address.h"

#include <cstdint>
#include <vector>

namespace JuxLib {

inline constexpr ObjectId kLoadPathComponent = MakeId(1, 8);
inline constexpr std::uint32_t kLoadPathVariable = 995;
inline constexpr ObjectId kLoadPathType = MakeId(1, 5442);
inline constexpr ObjectId kLoadPathDefinitions = MakeId(1, 5367);

// What the calling thread's last LoadSpecificAttributesEx was asked for.
struct AttributeLoad {
  std::uint32_t calls = 0;
  std::uint32_t objects = 0;
  // Every attribute was asked for (LoadAllAttributes).
  bool all = false;
  std::vector<ObjectId> attributes;
  // The definitions of each path of the load-path variable, in order.
  std::vector<std::vector<ObjectId>> paths;
};

// The calling thread's record; tests reset it by assigning {}.
AttributeLoad& LastAttributeLoad();

}  // namespace JuxLib
