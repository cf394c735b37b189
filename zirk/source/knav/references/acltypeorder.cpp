/*
 * Sorts access types by a key that is read once per type from the transaction.
 * AccessTypeSortKey::Of builds the key from the component's address, the type's number and its
 * name; SortAccessTypes pairs each key with its value, and CompareAccessTypeKeys decides the
 * order.
 */
#include "references/acltypeorder.h"

#include "com/hresult.h"
#include "h/juxrefs.h"
#include "wytgui/ansistr.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

std::uint32_t AddressNumber(std::string_view segment) {
  std::uint32_t number = 0;
  const auto [end, error] =
      std::from_chars(segment.data(), segment.data() + segment.size(), number);
  // The whole segment must be digits: "12a" stops early, "-1" does not parse and 4294967296
  // overflows, so each gives kNoNumber.
  if (segment.empty() || error != std::errc() || end != segment.data() + segment.size()) {
    return AccessTypeSortKey::kNoNumber;
  }
  return number;
}

}  // namespace

AccessTypeSortKey AccessTypeSortKey::Of(const JuxLib::CJuxTransaction& transaction,
                                        const CJuxValue& access_type) {
  AccessTypeSortKey key;
  const CJuxObject type = CJuxObject::FromValue(access_type);
  const CJuxObject component = ObjectGetObject_objcomponent(type, transaction);
  if (JuxLib::HasValue(component)) {
    const std::string address = JuxLib::CJuxString::ToString(component.GetAddress());
    // The prefix before the first "." is no number of the order.
    std::size_t start = address.find('.');
    // For JUX.1.2000.1.702 the four rounds give 1, 2000, 1 and 702. A shorter address ends the
    // loop early and leaves the remaining places at kNoNumber; segments after the fourth are
    // ignored.
    for (std::size_t i = 0; i < 4 && start != std::string::npos; ++i) {
      const std::size_t end = address.find('.', start + 1);
      key.numbers[i] = AddressNumber(std::string_view(address).substr(
          start + 1, end == std::string::npos ? std::string::npos : end - start - 1));
      start = end;
    }
  }
  key.numbers[4] = static_cast<std::uint32_t>(
      type.GetAttributeValue(transaction, *JuxRef_accesstypenumber()).ToInteger());
  key.name = JuxLib::CJuxString::ToString(type.GetName(transaction));
  return key;
}

int CompareAccessTypeKeys(const AccessTypeSortKey& a, const AccessTypeSortKey& b) {
  for (std::size_t i = 0; i < a.numbers.size(); ++i) {
    // Compared rather than subtracted, since a difference such as 4294967295 - 0 does not fit a
    // signed int.
    if (a.numbers[i] != b.numbers[i]) return a.numbers[i] < b.numbers[i] ? -1 : 1;
  }
  return WytGuiBase::AnsiStr::Compare(a.name, b.name);
}

void SortAccessTypes(const JuxLib::CJuxTransaction& transaction, CJuxValueArray& access_types) {
  const std::uint32_t count = access_types.GetCount();
  if (count < 2) return;
  // Keys are held beside the values so that comparisons do not read the transaction again.
  std::vector<std::pair<AccessTypeSortKey, CJuxValue>> keyed;
  keyed.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    keyed.emplace_back(AccessTypeSortKey::Of(transaction, access_types[i]), access_types[i]);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return CompareAccessTypeKeys(a.first, b.first) < 0;
  });
  CJuxValueArray sorted;
  for (const auto& [key, type] : keyed) {
    // Out of memory leaves the list in its found order.
    if (FAILED(sorted.Append(type))) return;
  }
  access_types = std::move(sorted);
}
