// The local-objects search of the kernel tools: the candidates a field of
// an object offers when the engine has no list of its own for it.
//
//   GetLocalObjects(tx, owner, attribute, mode, flag, limit, text, a, b)
//       the objects that `owner` holds in `attribute`, in their order, at
//       most `limit` of them (none for a limit below 1), each one the
//       transaction sees. The kernel narrows the search by the mode, the
//       flag, the text and the two objects, and reads the current value's
//       path from transaction variables 15 and 16 of the kernel component
//       (JUX.1.1.1.8); the stand-in keeps every object in memory and
//       searches nothing more, so it records what it was asked for, with
//       those two variables as they stood, for tests to see the request as
//       the kernel saw it. It reports no failure: an owner that is no
//       object, or an attribute it lacks, gives an empty list.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/address.h"
#include "juxlib/transaction.h"

#include <cstdint>

namespace JuxTools {

inline constexpr std::uint32_t kLocalObjectsPathDefinitions = 15;
inline constexpr std::uint32_t kLocalObjectsPathIndices = 16;
inline constexpr JuxLib::ObjectId kLocalObjectsPathListType = JuxLib::MakeId(1, 40);
inline constexpr JuxLib::ObjectId kLocalObjectsIndexListType = JuxLib::MakeId(1, 14);

JuxLib::CJuxValueArray GetLocalObjects(const JuxLib::CJuxTransaction& transaction,
                                       const JuxLib::CJuxValue& owner,
                                       const JuxLib::CJuxValue& attribute, std::int32_t mode,
                                       bool flag, std::int32_t limit, const JuxLib::CJuxValue& text,
                                       const JuxLib::CJuxValue& first,
                                       const JuxLib::CJuxValue& second);

// What the calling thread's last GetLocalObjects was asked for.
struct LocalObjectsSearch {
  std::uint32_t calls = 0;
  std::int32_t mode = 0;
  bool flag = false;
  std::int32_t limit = 0;
  // Transaction variables 15 and 16 during the search.
  JuxLib::CJuxValue path_definitions;
  JuxLib::CJuxValue path_indices;
};

// The calling thread's record; tests reset it by assigning {}.
LocalObjectsSearch& LastLocalObjectsSearch();

}  // namespace JuxTools
