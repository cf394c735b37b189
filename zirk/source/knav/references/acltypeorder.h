// The order in which an access list shows its access types: by the address
// of the component each type belongs to, then by the type's own number,
// then by name.
#pragma once

#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

#include <array>
#include <cstdint>
#include <string>

struct AccessTypeSortKey {
  // A number of the component's address that is missing or no unsigned
  // decimal number; it sorts after every real one.
  static constexpr std::uint32_t kNoNumber = 4294967295u;

  // The four numbers of the component's address (JUX.a.b.c.d) and the
  // type's number (JUX.1.1.1.2095).
  std::array<std::uint32_t, 5> numbers{kNoNumber, kNoNumber, kNoNumber, kNoNumber, 0};
  std::string name;

  // The key of `access_type` read in `transaction`; an access type without
  // a component keeps kNoNumber in all four places.
  static AccessTypeSortKey Of(const JuxLib::CJuxTransaction& transaction,
                              const JuxLib::CJuxValue& access_type);
};

// Negative, 0 or positive as `a` sorts before, with or after `b`: the five
// numbers as unsigned values in turn, then the names.
int CompareAccessTypeKeys(const AccessTypeSortKey& a, const AccessTypeSortKey& b);

// Sorts `access_types` in place by their keys, read in `transaction`;
// equal keys keep their order.
void SortAccessTypes(const JuxLib::CJuxTransaction& transaction,
                     JuxLib::CJuxValueArray& access_types);
