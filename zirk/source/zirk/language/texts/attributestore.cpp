/*
 * Walks an attribute path recursively and writes the value at its last step. Each level of
 * StoreIntoValuePath checks its step, reads or creates the value there and hands it to the next
 * level as the target. Objects take the change through the transaction, whereas an aggregate is a
 * local value that each level must write back into its parent as the recursion returns.
 * StoreIntoValue does both the final write and these write-backs.
 */
#include "language/texts/attributestore.h"

#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "h/valuedump.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "language/texts/attributevalue.h"

#include <fmt/format.h>

#include <string>

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxType;
using JuxLib::CJuxValue;

namespace {

bool IsObjectOrAggregate(const CJuxValue& value) {
  const CJuxType type = value.GetType();
  return type == CJuxType::OBJECT || type == CJuxType::AGGREGATE;
}

HRESULT CannotStoreInto(const CJuxTransaction& transaction, const CJuxValue& target) {
  std::string dump;
  DumpKernelValue(dump, target, transaction, {});
  return ReportEngineError(WytGuiBase::AnsiStr(fmt::format("cannot store into value {}", dump)));
}

// The kernel's preparation of an object for a change; its answer does not
// matter.
void PrepareForChange(const CJuxTransaction& transaction, const CJuxValue& target) {
  const JuxLib::CJuxBoolean yes = JuxLib::CJuxBoolean::FromBool(true);
  const CJuxValue blank;
  ObjectCallAction_PrepareChange(CJuxObject::FromValue(target), transaction, yes, yes, blank, blank,
                                 blank, blank);
}

// The status of a step's definition or flag: OLE_E_BLANK for none, the
// code an error value carries.
HRESULT StepValueStatus(const CJuxValue& value) {
  // An empty value need not carry a failure code. OLE_E_BLANK stands in for it, so that a missing
  // definition or flag is never taken for success.
  if (JuxLib::HasValue(value)) return S_OK;
  const HRESULT result = value.GetResult();
  return FAILED(result) ? result : OLE_E_BLANK;
}

// A step's flag lets the walk pass when it is a non-zero integer,
// enumeration or boolean.
bool IsPassable(const CJuxValue& flag) {
  // The type is tested before the conversion, so a text such as "1" does not let the walk pass.
  const CJuxType type = flag.GetType();
  return (type == CJuxType::INTEGER || type == CJuxType::ENUM || type == CJuxType::BOOLEAN) &&
         flag.ToBoolean();
}

// Whether the last step's attribute takes a list: the path's override when
// it holds a value, else the attribute definition.
bool IsMultipleStep(const AttributePath& path, const CJuxTransaction& transaction,
                    const CJuxObject& definition) {
  if (JuxLib::HasValue(path.multiple)) return path.multiple.ToBoolean();
  return JuxTools::IsMultipleAttribute(transaction, definition);
}

}  // namespace

HRESULT StoreIntoValue(const CJuxTransaction& transaction, CJuxValue& target,
                       const CJuxObject& definition, std::int32_t index, const CJuxValue& value,
                       bool replace) {
  if (!IsObjectOrAggregate(target)) return CannotStoreInto(transaction, target);
  // This comes before the preparation, so an object that lacks the attribute is not prepared for a
  // change that will not happen.
  if (!target.HasAttribute(transaction, definition).ToBoolean()) return S_OK;
  if (target.GetType() == CJuxType::OBJECT) PrepareForChange(transaction, target);
  if (replace) {
    // SetAttribute receives the complete new content: storing "new" over a, b, c leaves "new"
    // alone.
    return target.SetAttribute(transaction, definition,
                               JuxLib::CJuxValueArray::FromValues(&value, 1));
  }
  // Appending writes at the current count, so after a and b the next value goes to index 2. The
  // count is read through the transaction and includes what earlier stores in it appended.
  const std::uint32_t at = index < 0 ? target.GetAttributeValueCount(transaction, definition)
                                     : static_cast<std::uint32_t>(index);
  return target.SetAttributeValue(transaction, definition, value, at);
}

HRESULT CreateIntermediateObject(const CJuxTransaction& transaction, const CJuxObject& definition,
                                 CJuxValue& out) {
  // The class of attribute definitions whose values are aggregates.
  if (definition.HasClass(*JuxRef_AggregateAttribute()).ToBoolean()) {
    out = JuxLib::CJuxRuntime::CreateAggregate(definition);
    return out.GetResult();
  }
  return ReportEngineError(
      WytGuiBase::AnsiStr(fmt::format("cannot create intermediate object for attribute \"{}\"",
                                      definition.GetName(transaction).GetChars())));
}

HRESULT StoreIntoValuePath(const AttributePath& path, const CJuxTransaction& transaction,
                           CJuxValue& target, const CJuxValue& value, std::uint32_t step,
                           bool append) {
  // Reached at once for an empty path, which therefore succeeds without a store.
  if (step >= path.GetCount()) return S_OK;
  // Must come before the passability test: a missing flag is a failure, while a flag of false or 0
  // ends the walk with S_OK.
  for (const CJuxValue* required : {&path.definitions[step], &path.flags[step]}) {
    if (const HRESULT status = StepValueStatus(*required); FAILED(status)) return status;
  }
  if (!IsPassable(path.flags[step])) return S_OK;
  const CJuxObject definition = CJuxObject::FromValue(path.definitions[step]);
  const auto index = static_cast<std::int32_t>(path.indexes[step].ToInteger());
  if (step + 1 == path.GetCount()) {
    // Appending takes precedence over replacing, and -1 then overrides the step's index. Without
    // append, "new" at index 1 of a, b, c leaves just "new" for a list attribute, but a, new, c
    // when the path's override says single.
    const bool replace = !append && IsMultipleStep(path, transaction, definition);
    return StoreIntoValue(transaction, target, definition, append ? -1 : index, value, replace);
  }
  CJuxValue next;
  if (const HRESULT loaded = LoadAttributeValue(
          transaction, target, definition, static_cast<std::uint32_t>(index), false, next, nullptr);
      FAILED(loaded)) {
    return loaded;
  }
  // A step read as empty is created only in `next`. The target does not hold it until the
  // write-back at the end.
  if (JuxLib::IsEmptyValue(next)) {
    if (HRESULT hr = CreateIntermediateObject(transaction, definition, next); FAILED(hr)) return hr;
  }
  // Checked before descending, so a text or number in the middle of the path is reported with its
  // own value and nothing is written.
  if (!IsObjectOrAggregate(next)) return CannotStoreInto(transaction, next);
  const HRESULT hr = StoreIntoValuePath(path, transaction, next, value, step + 1, append);
  // An object needs no write-back, since the deeper store changed it through the transaction.
  // After a failure the aggregate is dropped, and the target keeps what it had.
  if (FAILED(hr) || next.GetType() != CJuxType::AGGREGATE) return hr;
  // Writes the aggregate back at the index it was read from. Replacing is off, so other values of
  // a multi-valued attribute stay.
  return StoreIntoValue(transaction, target, definition, index, next, false);
}
