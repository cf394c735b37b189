// The equality of two values of an item's attribute: by the comparer of
// the item's control when it has one, else as kernel values; the values
// of an object reference attribute as object lists, in order or, when the
// attribute says so (JUX.1.1.1.12843), in any order.
#include "forms/writers/entryparts.h"
#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "viewtree/item/item.h"

#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

bool SameObject(const CJuxValue& first, const CJuxValue& second) {
  return CJuxObject::FromValue(first).GetID() == CJuxObject::FromValue(second).GetID();
}

// Every object of `first` matches one of `second` not matched before.
bool SameObjectsInAnyOrder(const CJuxValueArray& first, const CJuxValueArray& second) {
  std::vector<bool> matched(second.GetCount(), false);
  for (std::uint32_t i = 0; i < first.GetCount(); ++i) {
    bool found = false;
    for (std::uint32_t j = 0; j < second.GetCount() && !found; ++j) {
      found = !matched[j] && SameObject(first[i], second[j]);
      if (found) matched[j] = true;
    }
    if (!found) return false;
  }
  return true;
}

bool SameObjectsInOrder(const CJuxValueArray& first, const CJuxValueArray& second) {
  for (std::uint32_t i = 0; i < first.GetCount(); ++i) {
    if (!SameObject(first[i], second[i])) return false;
  }
  return true;
}

}  // namespace

bool Item::ValuesEqual(const JuxLib::CJuxTransaction& transaction, const CJuxValue& first,
                       const CJuxValue& second) const {
  if (!candidate) {
    if (control_writer.compare_values) {
      return control_writer.compare_values->CompareValues(transaction, first, second) == 0;
    }
    return JuxLib::KernelValuesEqual(first, second, transaction);
  }
  const CJuxValueArray first_objects = ValueList(first);
  const CJuxValueArray second_objects = ValueList(second);
  if (first_objects.GetCount() != second_objects.GetCount()) return false;
  const bool unordered = definition.HasClass(*JuxRef_ObjectAttribute()).ToBoolean() &&
                         ObjectGetBoolean_listunordered(definition, transaction).ToBoolean();
  return unordered ? SameObjectsInAnyOrder(first_objects, second_objects)
                   : SameObjectsInOrder(first_objects, second_objects);
}
