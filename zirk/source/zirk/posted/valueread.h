// A posted item's fields read into its new value, by the item's shape: a
// compound (a nested page) reads its members into the object it shows, a
// table (child items, no template) reads its rows into its lines and each
// row's columns into the line; a list whose control reads one value per
// index (layout bit 1) reads each posted index into its element; any other
// item hands its fields to its control (IEditValue::ReadValue) and compares
// what the control read with the old value.
//
// Growth is bounded: a posted row index addresses a line present or the one
// new line after the last; an index beyond is a read error of the item and
// nothing of that row is stored. A list read per index appends one element
// per posted index past its end.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "viewtree/item/itempreparation.h"

class Item;
struct PostedFieldList;
struct ViewProcessContext;

struct ValueReadOptions {
  // A table line read empty stays, and the mandatory test is skipped.
  bool keep_empty_lines = false;
  // Failures are answered instead of recorded as read errors, and the
  // mandatory test is skipped.
  bool ignore_values = false;
  // How the column items of a table are prepared before their fields are
  // read.
  ItemPreparation preparation;
};

// Control layout bits: the control reads one value per posted index, and
// lists compare without regard to order.
inline constexpr std::uint32_t kLayoutPerIndex = 0x2;
inline constexpr std::uint32_t kLayoutUnordered = 0x80;

// Reads `group` (the item's posted fields, its offset behind the item's
// index) over `current` into `value`; `changed` tells whether `value`
// differs from `current`. A failure is recorded as a read error of the
// group's field (viewcache/readerrors.h) and S_OK answered, unless
// `ignore_values`: then it is answered; a recorded failure leaves `changed`
// clear, so that nothing of it is stored. A mandatory item left empty is
// the kernel error JUX.1.1.1.1056 naming it. A compound's own value stays
// (its members store what they read); its variable "<identifier>_attrdefs"
// lists the attribute definitions of the members that were posted, none
// when the item's variable (its name) names another object than the one
// its value is: then nothing is read and the members' variables are taken
// out.
[[nodiscard]] HRESULT ReadPostedValue(Item& item, ViewProcessContext& context,
                                      const ValueReadOptions& options, PostedFieldList& group,
                                      const JuxLib::CJuxValue& current, JuxLib::CJuxValue& value,
                                      bool& changed);

// The item's control reads each field of `group` in turn into `value` (a
// deep copy of `current` to begin with). `changed` is cleared when the
// control answers 1 (S_FALSE, answered too), when the values are equal
// (KernelValuesEqual; with kLayoutUnordered as multisets), when neither
// holds an element, or when a "NotNull" control turned no value into the
// object's stored one. The control's JUX.1.1.1.1057 and 1058 are raised
// again naming the item's caption when it has one; JUX.1.1.1.464 is no
// failure.
[[nodiscard]] HRESULT ReadControlValue(Item& item, ViewProcessContext& context,
                                       PostedFieldList& group, const JuxLib::CJuxValue& current,
                                       JuxLib::CJuxValue& value, bool& changed);
