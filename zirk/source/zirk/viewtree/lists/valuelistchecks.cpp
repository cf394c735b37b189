/*
 * Checks posted list values before they are accepted: CheckDuplicateValues looks for two equal
 * values in one item, and CheckRowMandatory looks for mandatory columns left empty in a row. Both
 * report through the runtime's SetError and return its result, naming the key attributes or the
 * column concerned. How values are compared depends on the item or column.
 */
#include "viewtree/lists/valuelistchecks.h"

#include "com/comptr.h"
#include "h/contract/controlcontract.h"
#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "wytgui/ansistr.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The names of the key attributes joined by " - "; a name that is no set
// string counts as empty.
WytGuiBase::AnsiStr KeyNames(const CJuxValueArray& keys,
                             const JuxLib::CJuxTransaction& transaction) {
  WytGuiBase::AnsiStr names;
  for (std::uint32_t i = 0; i < keys.GetCount(); ++i) {
    if (i > 0) names.Append(" - ");
    const JuxLib::CJuxString name = CJuxObject::FromValue(keys[i]).GetName(transaction);
    // A missing name adds nothing, but its separator is already in place: "A", unnamed, "C" gives
    // "A -  - C".
    if (const char* chars = JuxLib::CJuxString::GetChars(name)) names.AppendCStr(chars);
  }
  return names;
}

// How two values of the item are told equal.
class ValueEquality {
 public:
  ValueEquality(const Item& item, const JuxLib::CJuxTransaction& transaction)
      : item_(item), transaction_(transaction) {
    aggregate_ = item.definition.HasClass(*JuxRef_AggregateAttribute()).ToBoolean();
    // The control's own comparison is taken up for non-aggregate attributes only; aggregates are
    // compared by the item's unique_list.
    if (!aggregate_) comparer_ = item.control_writer.compare_values;
  }

  bool operator()(const CJuxValue& a, const CJuxValue& b) const {
    if (aggregate_) return JuxLib::CJuxRuntime::CompareAggregatesEx(a, b, item_.unique_list);
    if (comparer_) return comparer_->CompareValues(transaction_, a, b) == 0;
    return JuxLib::KernelValuesEqual(a, b, transaction_);
  }

 private:
  // Held by reference, so the item and transaction must outlive this object.
  const Item& item_;
  const JuxLib::CJuxTransaction& transaction_;
  bool aggregate_ = false;
  ComPtr<ICompareValues> comparer_;
};

}  // namespace

HRESULT CheckDuplicateValues(const Item& item, const ViewProcessContext& context,
                             const CJuxValue& values, std::uint32_t* first, std::uint32_t* second) {
  const CJuxValueArray list = CJuxValueArray::FromValues(&values, 1);
  if (list.GetCount() < 2) return S_OK;
  const ValueEquality equal(item, context.transaction);
  // Compares each pair once and stops at the first match, ordered by the lower index: for A, B, B,
  // A it reports 0 and 3, not 1 and 2. Without a match the two outputs stay untouched.
  for (std::uint32_t i = 0; i + 1 < list.GetCount(); ++i) {
    for (std::uint32_t j = i + 1; j < list.GetCount(); ++j) {
      if (!equal(list[j], list[i])) continue;
      *first = i;
      *second = j;
      const WytGuiBase::AnsiStr names = KeyNames(item.unique_list, context.transaction);
      return JuxLib::CJuxRuntime::SetError(*JuxRef_ErrDuplicateValues(), names.GetChars());
    }
  }
  return S_OK;
}

namespace {

// The row's values of the column's attribute differ from the reference's;
// a mandatory boolean column compares as booleans (unset reads false).
bool ColumnDiffers(const Item& column, const CJuxAggregate& row, const CJuxAggregate& reference,
                   const JuxLib::CJuxTransaction& transaction) {
  const CJuxObject& attribute = column.definition;
  // Here an unset value and an explicit false are no difference, so an untouched checkbox does not
  // make the row count as changed.
  if (column.mandatory && attribute.HasClass(*JuxRef_BooleanAttribute()).ToBoolean()) {
    return row.GetAttributeValue(attribute, 0).ToBoolean() !=
           reference.GetAttributeValue(attribute, 0).ToBoolean();
  }
  // Compares all values of the attribute, not just the first.
  return !JuxLib::KernelValuesEqual(row.GetAttribute(attribute), reference.GetAttribute(attribute),
                                    transaction);
}

}  // namespace

// An empty mandatory column is held as pending until some column is known to have changed, because
// an untouched row may stay incomplete; `force` drops that condition. With an empty mandatory A
// followed by a changed B, A is held on the first pass and reported on the second.
HRESULT CheckRowMandatory(const ViewProcessContext& context, bool force, const CJuxValue& row,
                          Item* const* columns, std::uint32_t count, const CJuxObject& row_type,
                          const CJuxValue* reference) {
  const CJuxAggregate posted = CJuxAggregate::FromValue(row.Scalar());
  const CJuxAggregate compared =
      reference != nullptr ? CJuxAggregate::FromValue(reference->Scalar()) : CJuxAggregate();
  const Item* changed = nullptr;
  const Item* pending = nullptr;
  HRESULT result = S_OK;
  for (std::uint32_t i = 0; i < count; ++i) {
    const Item& column = *columns[i];
    const bool has_value = posted.HasAttributeValue(column.definition, 0);
    if (has_value && changed == nullptr &&
        (reference == nullptr || ColumnDiffers(column, posted, compared, context.transaction))) {
      changed = &column;
    }
    if (!has_value && pending == nullptr && column.mandatory) pending = &column;
    if (pending == nullptr || (!force && changed == nullptr)) continue;
    if (reference == nullptr) {
      // Without a reference any value counts as a change, so the check restarts against a newly
      // created row, where values such a row already has do not count. The reference is then set,
      // so this recurses once at most.
      const CJuxValue fresh = JuxLib::CJuxRuntime::CreateAggregate(row_type);
      return CheckRowMandatory(context, force, row, columns, count, row_type, &fresh);
    }
    // An empty mandatory column that is not shown raises no error.
    if (pending->shown) {
      result = JuxLib::CJuxRuntime::SetError(*JuxRef_ErrMandatoryValue(),
                                             pending->GetEffectiveName().GetChars());
    }
    // Clearing it lets the loop go on to later columns; if another one fails, its error replaces
    // the result.
    pending = nullptr;
  }
  return result;
}
