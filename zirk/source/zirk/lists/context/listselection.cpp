// The selection of a list: read, matched with the rows, marked and written
// back.
#include "lists/context/listselection.h"

#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "lists/context/valuelistcontext.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/scopes/requestvariables.h"
#include "viewtree/tree/columnitem.h"

#include <string>
#include <vector>

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

constexpr std::uint32_t kCallContextEntry = 1;

// Objects are compared by the text of their address throughout the matching, so two values count
// as the same object when these strings are equal.
std::string SelectedAddress(const CJuxValue& value) {
  return CJuxString::ToString(CJuxObject::FromValue(value.Scalar()).GetAddress());
}

// The suffix follows the identifier text without a separator: "tbl" and "_selectionforce" give
// "tbl_selectionforce".
std::string VariableName(const Item& item, const char* suffix) {
  return std::string(item.identifier_path.View()) + suffix;
}

// The rows already taken by the selection, one byte per source row.
class RowMarks {
 public:
  // The marks are sized once from the row count. A row beyond that count reads as unmarked, and
  // marking it does nothing.
  explicit RowMarks(std::uint32_t rows) : marks_(rows, 0) {}
  bool IsMarked(std::uint32_t row) const { return row < marks_.size() && marks_[row] != 0; }
  void Mark(std::uint32_t row) {
    if (row < marks_.size()) marks_[row] = 1;
  }

 private:
  std::vector<std::uint8_t> marks_;
};

}  // namespace

CJuxValueArray TakePendingSelection(const PendingSelection* pending,
                                    const CJuxObject& attribute_definition) {
  if (pending == nullptr) return CJuxValueArray();
  // A definition that is set must equal the list's own; an unset one skips the comparison.
  if (JuxLib::HasValue(pending->attribute_definition) &&
      !(pending->attribute_definition == attribute_definition)) {
    return CJuxValueArray();
  }
  CJuxValueArray copy;
  // A failed copy looks to the caller like having no pending selection, so ReadItemSelection then
  // goes on to the item's variable.
  if (FAILED(copy.AssignOrEmpty(pending->selection))) return CJuxValueArray();
  return copy;
}

HRESULT ReadItemSelection(Item& item, ViewProcessContext& context, const PendingSelection* pending,
                          CJuxValue& selection, CJuxValue& force) {
  const std::string forced = VariableName(item, "_selectionforce");
  force = CJuxValue();
  // A failed read counts as "not forced". A value that is present is taken from the request even
  // when it converts to false, and a failure to take it ends the call before any selection is
  // read.
  if (SUCCEEDED(context.GetVariable(forced.c_str(), &force)) && JuxLib::HasValue(force)) {
    if (const HRESULT taken = TakeRequestEntry(context, forced.c_str()); FAILED(taken)) {
      return taken;
    }
  }
  // A force flag that is true skips the pending selection, so the item's own variable supplies
  // what is to be forced. Otherwise a non-empty pending selection wins over that variable and
  // turns `force` on, which makes the later matching treat it like a forced one.
  if (!force.Scalar().ToBoolean()) {
    CJuxValueArray left = TakePendingSelection(pending, item.definition);
    if (left.GetCount() > 0) {
      selection = left;
      force = JuxLib::CJuxBoolean::FromBool(true);
      return S_OK;
    }
  }
  return item.GetSelection(&context, &selection);
}

HRESULT SetContextAggregateList(JuxLib::CJuxTransaction& transaction, const CJuxValue& list) {
  JuxLib::CJuxAggregate aggregate = JuxLib::CJuxAggregate::FromValue(
      transaction.GetVariable(*JuxRef_TxVarCallContext(), kCallContextEntry, *JuxRef_CallContext())
          .Scalar());
  // The aggregate is read, changed and written back. If the attribute can't be set, the call
  // returns before the write and the transaction variable is not set.
  if (const HRESULT set = aggregate.SetAttribute(*JuxRef_ctxselection(), list); FAILED(set)) {
    return set;
  }
  return transaction.SetVariable(*JuxRef_TxVarCallContext(), kCallContextEntry,
                                 *JuxRef_CallContext(), aggregate);
}

void AppendSelectionEntry(WytGuiBase::AnsiStr& text, std::uint32_t row,
                          const CJuxString& identification) {
  // The separator depends on the text so far, so `text` must hold nothing but earlier entries.
  // Starting empty, row 3 with identification "A7" gives "3#A7"; row 5 without one then makes it
  // "3#A7;5".
  std::string entry = text.IsEmpty() ? "" : ";";
  entry += std::to_string(row);
  const char* ident = identification.GetChars();
  // The null test has to come first, since neither dereferencing a null pointer nor building a
  // string from it is allowed.
  if (ident != nullptr && *ident != '\0') entry += std::string("#") + ident;
  text.Append(entry);
}

// The signed 64-bit result keeps -1 apart from all 32-bit positions. A `start` at or past the end
// gives -1, so a caller can resume at the last hit plus one without checking the range.
std::int64_t FindEqualValue(const JuxLib::CJuxTransaction& transaction, const CJuxValue& list,
                            const CJuxValue& value, std::uint32_t start) {
  const CJuxValue* elements = CJuxValueArray::GetData(list);
  const std::uint32_t count = list.GetValueCount();
  for (std::uint32_t p = start; elements != nullptr && p < count; ++p) {
    if (JuxLib::KernelValuesEqual(elements[p], value, transaction)) return p;
  }
  return -1;
}

// ---- The matching of a selection with the rows

namespace {

// What one resolution works with; `unresolved` collects the selection
// positions that match no free row.
struct Resolution {
  ValueListContext& list;
  RowMarks marks;
  WytGuiBase::AnsiStr& text;
  // Filled in ascending order, because the resolvers walk the selection from front to back;
  // ResolveSelection relies on this when it deletes from the back.
  std::vector<std::uint32_t> unresolved;

  void Take(std::uint32_t row, const CJuxString& identification) {
    marks.Mark(row);
    AppendSelectionEntry(text, row, identification);
  }
};

CJuxString IdentificationOf(const CJuxValue& value) {
  return CJuxObject::FromValue(value.Scalar()).GetIdentification();
}

// An aggregate line list: the lines whose selection attribute is set.
void ResolveByAttribute(Resolution& walk) {
  ValueListContext& list = walk.list;
  for (std::uint32_t r = 0; r < list.row_count; ++r) {
    const JuxLib::CJuxAggregate line = JuxLib::CJuxAggregate::FromValue(list.objects[r]);
    if (line.GetAttribute(list.selection_attribute).Scalar().ToBoolean() &&
        !walk.marks.IsMarked(r)) {
      walk.Take(r, CJuxString());
    }
  }
}

void ResolveIndices(Resolution& walk) {
  ValueListContext& list = walk.list;
  for (std::uint32_t k = 0; k < list.selection.GetCount(); ++k) {
    const std::int64_t index = list.selection[k].ToInteger();
    // The range is tested on the 64-bit value before narrowing; otherwise 4294967296 would turn
    // into row 0. With five rows, index 4 is taken, while 5 and -1 are unresolved.
    if (index >= 0 && index < static_cast<std::int64_t>(list.row_count)) {
      const auto row = static_cast<std::uint32_t>(index);
      walk.Take(row, IdentificationOf(list.objects[row]));
    } else {
      walk.unresolved.push_back(k);
    }
  }
}

void ResolveAggregates(Resolution& walk) {
  ValueListContext& list = walk.list;
  for (std::uint32_t k = 0; k < list.selection.GetCount(); ++k) {
    bool found = false;
    // Equal aggregates may occur in several rows, so the search resumes behind a row that is
    // already marked. With rows X, Y, X and the selection X, X, the first entry takes row 0 and
    // the second row 2; a third X would be unresolved.
    for (std::int64_t p = FindEqualValue(list.transaction, list.objects, list.selection[k], 0);
         p >= 0 && !found; p = FindEqualValue(list.transaction, list.objects, list.selection[k],
                                              static_cast<std::uint32_t>(p) + 1)) {
      if (walk.marks.IsMarked(static_cast<std::uint32_t>(p))) continue;
      walk.Take(static_cast<std::uint32_t>(p), CJuxString());
      found = true;
    }
    if (!found) walk.unresolved.push_back(k);
  }
}

// The display position among `first` to `last` whose row object has the
// address `address`; -1 without one.
std::int64_t FindShownRow(const ValueListContext& list, const std::string& address,
                          std::uint32_t first, std::uint32_t last) {
  // `i` is a display position, which SourceRowAt turns into an index into `objects`. Both ends are
  // inclusive, and the row count bounds the walk in case the window reaches past the last row.
  for (std::uint32_t i = first; i <= last && i < list.row_count; ++i) {
    if (SelectedAddress(list.objects[list.SourceRowAt(i)]) == address) return i;
  }
  return -1;
}

// Objects: found on the shown page, or (forced or while choosing) on any
// page, which a forced selection then shows; each takes the first free
// occurrence of its object.
void ResolveObjects(Resolution& walk, bool force, bool choosing) {
  ValueListContext& list = walk.list;
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  bool default_size = choosing;
  DropResult("the selection's page window", list.GetPageWindow(first, last, &default_size));
  for (std::uint32_t k = 0; k < list.selection.GetCount(); ++k) {
    const std::string address = SelectedAddress(list.selection[k]);
    std::int64_t position = FindShownRow(list, address, first, last);
    // Looking beyond the window makes sense only if it leaves rows out. When forced but not
    // choosing, just the first entry may do so, so later entries can't move the page again. The
    // row count test keeps `row_count - 1` from wrapping around at zero.
    if (position < 0 && ((k == 0 && force) || choosing) && list.IsPartialWindow(first, last) &&
        list.row_count != 0) {
      position = FindShownRow(list, address, 0, list.row_count - 1);
      if (position >= 0 && !choosing) {
        DropResult(
            "showing the selected row",
            list.ShowRowPage(static_cast<std::uint32_t>(position), first, last, &default_size));
      }
    }
    bool taken = false;
    // `position` merely tells that the object was found in display order; the entry written needs
    // a source row. This loop therefore walks the source rows and takes the first unmarked one
    // with the same address, so a repeated object gets a different row each time.
    for (std::uint32_t p = 0; position >= 0 && p < list.row_count && !taken; ++p) {
      if (SelectedAddress(list.objects[p]) != address || walk.marks.IsMarked(p)) continue;
      walk.Take(p, IdentificationOf(list.objects[p]));
      taken = true;
    }
    if (!taken) walk.unresolved.push_back(k);
  }
}

}  // namespace

// Builds `text` as the row entries followed by "/" and the column name, if there is one: rows 3
// and 5 in column "name" give "3;5/name". Entries that match no row are also removed from the
// `selection` member, so it changes along with the text.
void ValueListContext::ResolveSelection(WytGuiBase::AnsiStr& text, const CJuxValue& column,
                                        bool force, bool choosing) {
  Resolution walk{*this, RowMarks(row_count), text, {}};
  // `walk` holds a reference to this same string, so clearing it here still lets the resolvers
  // append to it.
  text = WytGuiBase::AnsiStr();
  if (JuxLib::HasValue(selection_attribute)) {
    ResolveByAttribute(walk);
  } else if (selection.GetCount() > 0) {
    switch (selection.GetType()) {
      case JuxLib::CJuxType::INTEGERARRAY:
        ResolveIndices(walk);
        break;
      case JuxLib::CJuxType::AGGREGATEARRAY:
        ResolveAggregates(walk);
        break;
      // Any type other than the integer and aggregate arrays is matched by object address.
      default:
        ResolveObjects(walk, force, choosing);
        break;
    }
  }
  // From the back, so that the positions before stay where they are.
  for (auto k = walk.unresolved.rbegin(); k != walk.unresolved.rend(); ++k) {
    DropResult("an unmatched selection entry", selection.Delete(*k));
  }
  const char* name = CJuxString::GetChars(column.Scalar());
  if (name != nullptr && *name != '\0') {
    text.Append("/");
    text.AppendCStr(name);
  }
}

bool ValueListContext::HasColumnKey(std::string_view key) const {
  // Both bounds are checked because the count and the vector's size are separate values; null
  // column entries are skipped.
  for (std::uint32_t c = 0; c < column_count && c < columns.size(); ++c) {
    if (columns[c] != nullptr && columns[c]->column_reference.View() == key) return true;
  }
  return false;
}

HRESULT ValueListContext::PrepareSelection(ViewProcessContext& view_context,
                                           const CJuxValue& force) {
  if (item == nullptr) return S_OK;
  CJuxValue column;
  DropResult("the selection's column",
             view_context.GetVariable(VariableName(*item, "_selectioncolumn").c_str(), &column));
  const char* name = CJuxString::GetChars(column.Scalar());
  // A selection made in a column no longer shown waits for it.
  if (name != nullptr && *name != '\0' && !HasColumnKey(name)) return S_OK;
  ResolveSelection(selection_text, column, force.Scalar().ToBoolean(), choosing);
  // This must follow ResolveSelection, which drops the unmatched entries; the item and the forced
  // copy below then receive the reduced selection. The copy is made even if storing failed, and
  // the result of storing is what the caller gets.
  const HRESULT stored = item->SetSelection(&view_context, selection, 0);
  if (force.Scalar().ToBoolean()) {
    DropResult("the forced selection's copy", forced_selection.AssignOrEmpty(selection));
  }
  return stored;
}
