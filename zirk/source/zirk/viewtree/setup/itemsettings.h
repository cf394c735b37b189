// ItemSettings: the yes/no answers of a view node for the numbered
// properties of its definition, each with the fallback rule for a
// definition that does not carry the property, and the flag bits they give.
// The definition's property entries (itemproperty.h) fill one slot per id;
// GetFlags of the view scope folds the answers into the 64-bit flag word
// that controls test bit by bit.
//
// Notation of the rules (itemsettings.cpp): P(n) the slot of id n is
// filled, F(n) its flag byte, F53 = P(53) and F(53), E the answer of id 20.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

#include <array>
#include <cstdint>

struct ItemProperty;

class ItemSettings {
 public:
  // The property ids that have a slot, in slot order.
  static constexpr std::array<std::int32_t, 36> kSlotIds = {
      4,  5,  6,  7,  8,  12, 13, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
      29, 33, 37, 38, 39, 41, 42, 43, 44, 47, 48, 53, 54, 55, 56, 57, 62, 64};

  // The answer for property `id`: S_OK true, S_FALSE false, E_FAIL for an
  // id without an answer. For id 6 with an entry `out` (when given) becomes
  // the entry's evaluated value, else its text as a string value.
  [[nodiscard]] HRESULT QueryProperty(std::int32_t id, JuxLib::CJuxValue* out) const;
  // The answer for `id`; false for an id without one.
  bool Answer(std::int32_t id) const;
  // The answer for property 20, E.
  bool IsEnabled() const;
  // The flag bits of the answers, and bit 56 for base byte 4.
  std::uint64_t GetFlagBits() const;
  // The list's rows may be sorted (the answer for property 26: the sorting
  // entry, else the list setting without a set base entry).
  bool IsSortEnabled() const;
  // The list may be paged (property 33: the paging entry, else the list
  // setting or the base entry, with the column-menu entry absent or set).
  bool IsPagingEnabled() const;
  // The column-menu entry (property 56) is absent or set.
  bool HasColumnMenus() const;
  // The answer for property 47; without the property `forced` answers true.
  bool HasOption11(bool forced) const;
  // The enumeration value `option` is in the options.
  bool HasOption(std::int64_t option) const;
  // Option 3 on a node whose object is of class JUX.1.1.1.426.
  bool HasOption3(const JuxLib::CJuxValue& object) const;

  // The entry of property `id` (null when absent or without slot), and the
  // slot it goes to; Set ignores ids without slot.
  ItemProperty* Get(std::int32_t id) const;
  void Set(std::int32_t id, ItemProperty* entry);

  // ---- Page generation (generation/pagesupport/focusmode.cpp)
  // The focus value of the node: property 57's effective value as an
  // enumeration; blank without the property.
  JuxLib::CJuxValue GetFocusValue() const;

  // ---- Bytes copied from the definition and the set-up
  bool base0 = false;  // the flag of property 5
  bool base1 = false;
  bool base3 = false;
  bool base4 = false;  // bit 0 of the node's option word
  bool base6 = false;
  // The answer for property 6 without the property: the candidate access
  // flag, recomputed by Item::UpdateAccessState.
  bool access_state = false;
  // The definition's options (enumeration values).
  JuxLib::CJuxValueArray options;

  // ---- One entry per property id of kSlotIds; not owned
  std::array<ItemProperty*, kSlotIds.size()> slots{};
};
