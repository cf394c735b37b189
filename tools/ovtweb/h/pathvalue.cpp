/*
 * Reads and writes a value at the end of a path of attributes that leads from a start value
 * through nested holders. The path is a list of parts, each with a list of elements that name one
 * attribute apiece; ReadStep resolves one position of it and works out the next. GetValueByUIPath
 * and SetPathValue recurse once per element and stop with the step's status when the path itself
 * can't be read. Writing stores at the last holder first, then puts each changed value back into
 * its parent as the recursion returns.
 */
#include "h/pathvalue.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "juxlib/valueconvert.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Unset words, status words and null references are not set; any other
// scalar and every list (even an empty one) are.
bool IsSet(const CJuxValue& value) {
  // The tag is tested as well, so a status word is not set even when its result is S_OK.
  return value.GetTag() != JuxLib::JuxTag::kStatus && value.GetResult() == S_OK;
}

// The status a value gives the walk: OLE_E_BLANK for unset, the code of an
// error value, S_OK for a set value.
HRESULT StatusOf(const CJuxValue& value) {
  if (IsSet(value)) return S_OK;
  const HRESULT result = value.GetResult();
  // A value that is not set but carries a success code becomes OLE_E_BLANK, so callers that test
  // only FAILED still stop.
  return FAILED(result) ? result : OLE_E_BLANK;
}

// One step of a walk: where it is, what it reads, and what follows it.
struct PathStep {
  HRESULT status = S_OK;
  CJuxObject definition;
  // Stays 0 without a row, so an unindexed step goes on through the attribute's first value.
  std::uint32_t index = 0;
  bool indexed = false;
  // The step after this one; `last` when there is none.
  std::uint32_t next_part = 0;
  std::uint32_t next_element = 0;
  bool last = false;
};

PathStep ReadStep(const CJuxValue& ui_path, const CJuxValue& indices, std::uint32_t part,
                  std::uint32_t element) {
  PathStep step;
  const CJuxValue elements = JuxLib::CJuxAggregate::FromValue(JuxLib::GetListElement(ui_path, part))
                                 .GetAttribute(*JuxRef_pathelements());
  step.status = StatusOf(elements);
  // An aggregate without elements names no attribute.
  if (SUCCEEDED(step.status) && elements.GetValueCount() == 0) step.status = OLE_E_BLANK;
  if (FAILED(step.status)) return step;
  const CJuxValue definition =
      JuxLib::CJuxAggregate::FromValue(JuxLib::GetListElement(elements, element))
          .GetAttributeValue(*JuxRef_pathattribute(), 0);
  step.status = StatusOf(definition);
  if (FAILED(step.status)) return step;
  step.definition = CJuxObject::FromValue(definition);

  const bool last_of_part = element + 1 >= elements.GetValueCount();
  // Rows sit at the odd positions of `indices`: part 0 reads position 1, part 1 position 3. Only
  // the last element of a part takes the row; with two elements, element 0 is read at index 0 and
  // element 1 at the row. A list too short for the part leaves the step unindexed.
  const std::uint32_t row_position = 2 * part + 1;
  if (last_of_part && row_position < indices.GetValueCount()) {
    step.index =
        static_cast<std::uint32_t>(JuxLib::GetListElement(indices, row_position).ToInteger());
    step.indexed = true;
  }
  // With a part of two elements and then a part of one, the walk goes (0, 0), (0, 1), (1, 0) and
  // ends; `next_element` keeps its 0 when a new part begins.
  if (!last_of_part) {
    step.next_part = part;
    step.next_element = element + 1;
  } else if (part + 1 < ui_path.GetValueCount()) {
    step.next_part = part + 1;
  } else {
    step.last = true;
  }
  return step;
}

// The kernel's preparation of an object holder for a change; its answer
// does not matter.
void PrepareObjectHolder(const CJuxTransaction& transaction, const CJuxValue& holder) {
  if (holder.GetTag() != JuxLib::JuxTag::kObject) return;
  const JuxLib::CJuxBoolean yes = JuxLib::CJuxBoolean::FromBool(true);
  const CJuxValue blank;
  ObjectCallAction_PrepareChange(CJuxObject::FromValue(holder), transaction, yes, yes, blank, blank,
                                 blank, blank);
}

HRESULT StoreAtEnd(const CJuxTransaction& transaction, CJuxValue& holder, const PathStep& step,
                   const CJuxValue& values, bool replace) {
  PrepareObjectHolder(transaction, holder);
  const bool multiple = JuxTools::IsMultipleAttribute(transaction, step.definition);
  // A single-valued attribute is overwritten whole whatever `replace` and the row say; a multiple
  // one only when replacing without a row.
  if (!multiple || (replace && !step.indexed)) {
    return holder.SetAttribute(transaction, step.definition, values);
  }
  if (step.indexed) {
    // One row takes one value, so a list of one is unwrapped first; any other list is passed on as
    // it is.
    const CJuxValue& value = values.GetValueCount() == 1 ? values.Scalar() : values;
    return holder.SetAttributeValue(transaction, step.definition, value, step.index);
  }
  // What remains is adding to a multiple attribute: current values A and B with new value C are
  // stored as A, B, C. Nothing is stored if reading or copying fails.
  const CJuxValue current = holder.GetAttribute(transaction, step.definition);
  if (const HRESULT read = current.GetResult(); FAILED(read)) return read;
  CJuxValueArray list;
  if (FAILED(list.Assign(current))) return E_FAIL;
  for (const CJuxValue* value = CJuxValueArray::GetData(values);
       value != JuxLib::ValueArrayEnd(values); ++value) {
    if (FAILED(list.Append(*value))) return E_FAIL;
  }
  return holder.SetAttribute(transaction, step.definition, list);
}

}  // namespace

HRESULT GetValueByUIPath(const CJuxTransaction& transaction, const CJuxValue& start,
                         CJuxValue& result, const CJuxValue& ui_path, const CJuxValue& indices,
                         std::uint32_t part, std::uint32_t element, CJuxValue& equal_flag,
                         CJuxValue* last_holder) {
  // `result` and `last_holder` are written at the last step only, so a walk that ends earlier
  // leaves them as the caller had them. `equal_flag` is only ever set to true, so the caller has
  // to give it its starting value.
  const PathStep step = ReadStep(ui_path, indices, part, element);
  if (FAILED(step.status)) return step.status;
  const CJuxValue value = start.GetAttributeValue(transaction, step.definition, step.index);
  if (!step.last) {
    // The step itself was read, so its status is S_OK here: a holder that is not set midway ends
    // the walk with success and no result.
    if (!IsSet(value)) return step.status;
    return GetValueByUIPath(transaction, value, result, ui_path, indices, step.next_part,
                            step.next_element, equal_flag, last_holder);
  }
  HRESULT status = step.status;
  if (step.indexed) {
    // With a row the result is a list of just that value; without one it is the whole attribute,
    // whose own result becomes the status.
    result = CJuxValueArray::FromValues(&value, 1);
  } else {
    result = start.GetAttribute(transaction, step.definition);
    status = result.GetResult();
  }
  if (last_holder != nullptr) *last_holder = start;
  // A list of the one value read equals it.
  if (IsSet(value) && result.Scalar() == value) equal_flag = JuxLib::CJuxBoolean::FromBool(true);
  return status;
}

HRESULT SetPathValue(const CJuxTransaction& transaction, CJuxValue& start, const CJuxValue& values,
                     const CJuxValue& ui_path, const CJuxValue& indices, bool replace,
                     std::uint32_t part, std::uint32_t element) {
  const PathStep step = ReadStep(ui_path, indices, part, element);
  if (FAILED(step.status)) return step.status;
  if (step.last) return StoreAtEnd(transaction, start, step, values, replace);

  CJuxValue current = start.GetAttributeValue(transaction, step.definition, step.index);
  HRESULT status = step.status;
  if (!IsSet(current)) {
    // A missing holder on the way is created for the step's attribute, so a write can go deeper
    // than what exists so far.
    current = JuxLib::CJuxRuntime::CreateAggregate(step.definition);
    status = StatusOf(current);
  }
  if (SUCCEEDED(status)) {
    status = SetPathValue(transaction, current, values, ui_path, indices, replace, step.next_part,
                          step.next_element);
  }
  // Runs even when the deeper write failed; the store into `start` below does not.
  PrepareObjectHolder(transaction, start);
  if (FAILED(status)) return status;
  // `current` is a local value, so what the deeper steps changed or created is put back into
  // `start` here, at the index it was read from.
  return start.SetAttributeValue(transaction, step.definition, current, step.index);
}
