/*
 * Runs one row command of a list control. ExecuteItemCommand first refuses row changes on a
 * read-only list, then gathers the request and the view's value dictionary into an ItemRequest,
 * lets the branch-row or clipboard functions do the work, and moves the selection last. One status
 * runs through all steps: the first failure is kept and the steps after it are skipped. Moves and
 * deletes go row by row in an order that keeps the remaining indices valid, while a copy follows
 * the client's order. The request loses its selected indices and objects only after the control
 * has accepted the new selection.
 */
#include "lists/itemcommands.h"

#include "com/comptr.h"
#include "framework/valueoperations.h"
#include "h/contract/engineservices.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/valueconvert.h"
#include "lists/aggregateclipboard.h"
#include "lists/branchrows.h"
#include "wytgui/trace.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Flag bits of the row commands.
constexpr std::uint64_t kFlagOpensAddedRow = 1ull << 14;
// With this bit the first level of the branch path is the dictionary entry named by
// "sys_branchfield", not an attribute of the owner object.
constexpr std::uint64_t kFlagValueDictionary = 1ull << 49;
// Narrows kFlagOpensAddedRow to rows whose customisation has "complex" on; without that flag it
// opens nothing.
constexpr std::uint64_t kFlagComplexOnly = 1ull << 63;

// A case-sensitive prefix: "ADD" and "ADDROW" match, "AD" and "add" do not.
bool IsAddVerb(std::string_view verb) { return verb.size() >= 3 && verb.substr(0, 3) == "ADD"; }

// The gate for read-only lists. A new verb that changes rows must be added here too, or
// ExecuteItemCommand would run it on a list the user may not edit. "COPY" is left out because it
// writes the clipboard alone.
bool ChangesRows(std::string_view verb) {
  return verb == "ITEM_UP" || verb == "ITEM_DOWN" || verb == "ITEM_DEL" || verb == "INSERT" ||
         IsAddVerb(verb);
}

// What a row command reads of its request.
struct ItemRequest {
  // The first failure met while reading; the other fields are filled as far as they could be read,
  // so test this before using them.
  HRESULT status = S_OK;
  std::vector<std::int64_t> selected;  // each index once, in the client's order
  CJuxValue object;
  CJuxValue steps;
  CJuxValueArray indices;
  CJuxDictionary values;  // the view's value dictionary
  std::string field;
};

// "sys_selindices" as integers, a repeated index dropped.
HRESULT ReadSelectedIndices(const CJuxValue& entry, std::vector<std::int64_t>* selected) {
  CJuxValueArray list;
  const HRESULT hr = list.AssignOrEmpty(entry);
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    const std::int64_t index = list[i].ToInteger();
    // A linear search instead of a sort keeps the client's order, which "COPY" and the insert
    // position depend on: 2, 0, 2 becomes 2, 0.
    if (std::find(selected->begin(), selected->end(), index) == selected->end()) {
      selected->push_back(index);
    }
  }
  return hr;
}

ItemRequest ReadItemRequest(UICtx& control, const CJuxDictionary& request) {
  ItemRequest read;
  ComPtr<IPeekService> peek;
  HRESULT status = control.GetPeekService(peek);
  CJuxValue values;
  if (SUCCEEDED(status)) status = peek->PeekValue(3, &values);
  const HRESULT selected = ReadSelectedIndices(request.GetEntry("sys_selindices"), &read.selected);
  const HRESULT indices =
      read.indices.AssignOrEmpty(request.GetEntry("sys_branchindex"), JuxLib::CJuxType::INTEGER);
  read.steps = request.GetEntry("sys_branchattr");
  // Keeps the earliest failure: the peek service and its value first, then the selected indices,
  // the index path and the steps. A missing "sys_branchattr" thus fails the whole command with the
  // status of a blank value.
  for (const HRESULT step : {selected, indices, ValueStatus(read.steps),
                             values.IsDictionary() ? S_OK : ValueStatus(values)}) {
    if (SUCCEEDED(status)) status = step;
  }
  read.status = status;
  read.values = CJuxDictionary::FromValue(values);
  read.object = request.GetEntryValue("sys_object");
  const CJuxValue field = request.GetEntryValue("sys_branchfield");
  if (field.GetTag() == JuxLib::JuxTag::kString) read.field = JuxLib::CJuxString::ToString(field);
  return read;
}

// The reference of the bound definition's type; blank without one.
CJuxValue ReadTypeReference(UICtx& control) {
  if (!JuxLib::HasValue(control.attribute_definition)) return CJuxValue();
  const CJuxValue type = CJuxObject::FromValue(control.attribute_definition.Scalar())
                             .GetAttributeValue(control.GetTransaction(), *JuxRef_attrtype());
  if (!JuxLib::HasValue(type)) return CJuxValue();
  return CJuxObject::FromValue(type).GetReference();
}

// Works on a copy, so the path of the list itself stays as read: {0} with row 2 gives {0, 2}.
CJuxValueArray WithRow(const CJuxValueArray& indices, std::int64_t row) {
  CJuxValueArray extended = indices;
  DropResult("extending the index path", extended.Append(JuxLib::CJuxInteger::FromInt64(row)));
  return extended;
}

// After the first selected row, else none (at the end).
HRESULT InsertPosition(const ItemRequest& read, std::optional<std::uint32_t>* position) {
  // The position stays unset without a selection, which the insertion takes as the end of the
  // list.
  if (read.selected.empty()) return S_OK;
  const std::int64_t first = read.selected.front();
  // The upper bound leaves room for the + 1: the largest index let through still gives a position
  // that fits 32 bits. Index 1 gives position 2, directly behind the selected row.
  if (first < 0 || first >= std::numeric_limits<std::uint32_t>::max()) return E_INVALIDARG;
  *position = static_cast<std::uint32_t>(first + 1);
  return S_OK;
}

// The value to select after a delete: the first row after the highest
// deleted one that stays, else the row before it.
CJuxValue RowAfterDelete(const CJuxValue& rows, const std::vector<std::int64_t>& deleted) {
  // Relies on the descending order of OrderedSelection, so the front is the highest index. `rows`
  // is the list before the delete, so the old indices still fit: of a, b, c with 2 and 0 deleted
  // nothing follows 2, and index 1, b, is chosen.
  const std::int64_t highest = deleted.empty() ? 0 : deleted.front();
  const std::int64_t count = rows.GetValueCount();
  for (std::int64_t i = highest + 1; i < count; ++i) {
    if (std::find(deleted.begin(), deleted.end(), i) != deleted.end()) continue;
    const CJuxValue candidate = JuxLib::GetListElement(rows, static_cast<std::uint32_t>(i));
    if (JuxLib::HasValue(candidate)) return candidate;
    break;
  }
  // Index 0 has no row before it. An index equal to the count still has one, so an index of 3 on
  // three rows selects the last.
  if (highest <= 0 || highest > count) return CJuxValue();
  return JuxLib::GetListElement(rows, static_cast<std::uint32_t>(highest - 1));
}

// "<page>_<index>..._<row>": the zoom-stack entry that opens an added row.
HRESULT PushAddedRow(const CJuxDictionary& request, const ItemRequest& read, std::uint32_t row,
                     HRESULT status) {
  // Page 3, index path {3} and new row 2 give the entry "3_3_2". A request without a page turns a
  // good status into that of the blank value, and nothing is pushed.
  const CJuxValue page = request.GetEntryValue("sys_branchpage");
  if (SUCCEEDED(status) && !JuxLib::HasValue(page)) status = ValueStatus(page);
  std::string entry = std::to_string(page.ToInteger());
  for (std::uint32_t i = 0; i < read.indices.GetCount(); ++i) {
    entry += "_" + std::to_string(read.indices[i].ToInteger());
  }
  entry += "_" + std::to_string(row);
  CJuxValueArray stack;
  DropResult("reading the zoom stack",
             stack.AssignOrEmpty(read.values.GetEntry("sys_zoomstack"), JuxLib::CJuxType::STRING));
  if (SUCCEEDED(status)) status = stack.Append(JuxLib::CJuxString::FromCStr(entry.c_str()));
  // `read` is const, so the entry is set through a second handle; the view's own dictionary shows
  // the new stack.
  CJuxDictionary values = read.values;
  if (SUCCEEDED(status)) status = values.SetEntry("sys_zoomstack", stack);
  return status;
}

ComPtr<ICheckValueService> FindValueCheck(UICtx& control) {
  ComPtr<ICheckValueService> check;
  HRESULT hr = E_NOINTERFACE;
  if (control.provider) {
    // A provider decides alone: when it refuses the service, the site is not asked as well.
    hr = control.provider->QueryService(ICheckValueService::kIid, ICheckValueService::kIid,
                                        check.PutVoid());
  } else if (control.site) {
    hr = control.site->QueryInterface(ICheckValueService::kIid, check.PutVoid());
  }
  // A site without a value check deletes unchecked.
  if (FAILED(hr)) check = nullptr;
  return check;
}

HRESULT MoveOrDeleteRows(UICtx& control, const ItemRequest& read, BranchRows rows,
                         std::string_view verb, const std::vector<std::int64_t>& ordered,
                         bool* rewrite) {
  const JuxLib::CJuxTransaction transaction = control.GetTransaction();
  const ComPtr<ICheckValueService> check =
      verb == "ITEM_DEL" ? FindValueCheck(control) : ComPtr<ICheckValueService>();
  HRESULT status = read.status;
  for (const std::int64_t index : ordered) {
    if (FAILED(status)) break;
    // Built anew from the list's path for each row, so the row indices do not pile up. `rows` is a
    // copy, and the caller's branch keeps its path.
    rows.indices = WithRow(read.indices, index);
    if (verb == "ITEM_UP") {
      status = MoveBranchRowUp(transaction, rows);
    } else if (verb == "ITEM_DOWN") {
      status = MoveBranchRowDown(transaction, rows);
    } else {
      status = DeleteBranchRow(transaction, rows, check.Get());
    }
    *rewrite = true;
  }
  return status;
}

// Moving up starts with the lowest row so that a block keeps its order: 1 and 2 of a, b, c give b,
// a, c and then b, c, a. Moving down and deleting start with the highest, since removing row 0
// first would shift row 2 to index 1.
std::vector<std::int64_t> OrderedSelection(const std::vector<std::int64_t>& selected,
                                           std::string_view verb) {
  std::vector<std::int64_t> ordered = selected;
  if (verb == "ITEM_UP") {
    std::sort(ordered.begin(), ordered.end());
  } else {
    std::sort(ordered.begin(), ordered.end(), std::greater<>());
  }
  return ordered;
}

}  // namespace

bool IsEditableList(UICtx& control) {
  const std::uint64_t flags = control.GetFlags();
  return (flags & UICtx::kFlagEdit) != 0 && (flags & UICtx::kFlagQuery) == 0;
}

bool OpensAddedRow(UICtx& control, const CJuxValue& customization) {
  const std::uint64_t flags = control.GetFlags();
  if ((flags & kFlagOpensAddedRow) == 0) return false;
  if ((flags & kFlagComplexOnly) == 0) return true;
  if (!customization.IsDictionary()) return false;
  return CJuxDictionary::FromValue(customization).GetEntryValue("complex").ToBoolean();
}

HRESULT ExecuteItemCommand(UICtx& control, CJuxDictionary request, const CJuxValue& rows,
                           const CJuxValue& customization, std::string_view verb, bool* rewrite) {
  if (ChangesRows(verb) && !IsEditableList(control)) {
    WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, __FILE__, __LINE__,
                          "list %s: \"%.*s\" refused, the list is read-only",
                          control.GetFieldName(), static_cast<int>(verb.size()), verb.data());
    return E_ACCESSDENIED;
  }
  const ItemRequest read = ReadItemRequest(control, request);
  const bool dictionary_mode = (control.GetFlags() & kFlagValueDictionary) != 0;
  // The branch points at this local in dictionary mode, so it has to outlive each row operation
  // below.
  CJuxDictionary values = read.values;
  BranchRows branch{.owner = read.object,
                    .steps = read.steps,
                    .indices = read.indices,
                    .dictionary = dictionary_mode ? &values : nullptr,
                    .entry = read.field.c_str()};
  const CJuxValue type_reference = ReadTypeReference(control);
  const JuxLib::CJuxTransaction transaction = control.GetTransaction();
  HRESULT status = read.status;
  std::optional<CJuxValue> selection;

  const bool row_by_row = verb == "ITEM_UP" || verb == "ITEM_DOWN" || verb == "ITEM_DEL";
  // After a failed read the order stays empty, so no row is touched and MoveOrDeleteRows hands
  // back the read status.
  const std::vector<std::int64_t> ordered = row_by_row && SUCCEEDED(status)
                                                ? OrderedSelection(read.selected, verb)
                                                : std::vector<std::int64_t>();
  if (row_by_row) status = MoveOrDeleteRows(control, read, branch, verb, ordered, rewrite);

  if (verb == "COPY") {
    if (SUCCEEDED(status)) {
      control.GetContextNumber();
      CJuxValueArray selected;
      for (const std::int64_t index : read.selected) {
        DropResult("listing the rows to copy",
                   selected.Append(JuxLib::CJuxInteger::FromInt64(index)));
      }
      status = CopyRowsToAggregateClipboard(transaction, read.object, type_reference, read.steps,
                                            read.indices, selected);
    }
  } else if (verb == "INSERT" || IsAddVerb(verb)) {
    BranchInsertion insertion;
    if (SUCCEEDED(status)) status = InsertPosition(read, &insertion.position);
    if (verb == "INSERT") {
      CJuxValue pasted;
      if (SUCCEEDED(status)) {
        control.GetContextNumber();
        status = ReadAggregateClipboard(type_reference, &pasted);
      }
      // Still blank after a failed clipboard read, but the failed status then keeps
      // InsertBranchRow from running.
      insertion.value = pasted;
    } else {
      insertion.creator = CJuxObject::FromValue(read.object.Scalar());
    }
    if (SUCCEEDED(status)) status = InsertBranchRow(transaction, branch, insertion);
    if (SUCCEEDED(status)) selection = insertion.inserted;
    // Runs after a failed insertion too, and passes that status through without pushing an entry.
    if (IsAddVerb(verb) && OpensAddedRow(control, customization)) {
      status = PushAddedRow(request, read, insertion.index, status);
    }
    *rewrite = true;
  } else if (verb == "ITEM_DEL") {
    selection = RowAfterDelete(rows, ordered);
    *rewrite = true;
  }

  // A blank selection, such as that of an empty clipboard, leaves the old selection and the
  // request's entries alone.
  if (SUCCEEDED(status) && selection.has_value() && JuxLib::HasValue(*selection)) {
    // Pasted rows already come as an array; a single row is wrapped into one.
    const CJuxValue chosen =
        selection->IsArray() ? *selection : CJuxValue(CJuxValueArray::FromValue(*selection));
    status = control.SetSelection(chosen);
    if (SUCCEEDED(status)) {
      // These entries describe the rows before the command, so they go once the new selection
      // stands.
      DropResult("clearing the selected indices", request.ClearEntry("sys_selindices"));
      DropResult("clearing the selected objects", request.ClearEntry("sys_selobjects"));
    }
  }
  return status;
}
