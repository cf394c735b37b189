/*
 * Turns the fields a page posted for one item into the item's new value and tells whether it
 * differs from the current one. ReadPostedValue chooses the way by the kind of item: a compound
 * reads its members, a table goes row by row and calls ReadPostedValue again for each cell, a list
 * with one value per index calls ReadControlValue per entry, and other items go to
 * ReadControlValue once. The posted fields travel as groups with a cursor that the reads move on.
 * ReadPostedValue records a failure in the context and answers S_OK, or, with ignore_values, hands
 * it back.
 */
#include "posted/valueread.h"

#include "h/droppedresult.h"
#include "h/engineerror.h"
#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "juxlib/kernelerror.h"
#include "language/texts/attributestore.h"
#include "language/texts/attributevalue.h"
#include "lists/context/controloption.h"
#include "posted/itemread.h"
#include "posted/linevalues.h"
#include "posted/memberscope.h"
#include "posted/postedindex.h"
#include "posted/publishedfields.h"
#include "viewcache/readerrors.h"
#include "viewcache/viewpagescope.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/zoomstate.h"
#include "viewtree/inplace/postedfieldlist.h"
#include "viewtree/item/item.h"
#include "viewtree/lists/valuelistchecks.h"
#include "viewtree/scopes/requestvariables.h"
#include "viewtree/tree/page.h"
#include "viewtree/vc.h"
#include "wytgui/trace.h"

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The field a group stands for: its first name without the letter, up to
// the group's offset ("f0_2_5_0" read to the row: "0_2_5").
std::string_view GroupField(const PostedFieldList& group) {
  const std::string_view name = group.current_name.View();
  // substr(1) would throw on an empty name. The result is a view into the group's current name, so
  // a caller that reads on must copy it first.
  if (name.empty()) return name;
  // With the offset 6, f0_2_5_0 gives the five characters after the letter, 0_2_5; with the offset
  // 0 the whole name after the letter is taken.
  return name.substr(1, group.offset > 0 ? group.offset - 1 : std::string_view::npos);
}

bool CursorOnField(const PostedFieldList& group) {
  return group.names.GetCursor() != nullptr && group.second_texts.GetCursor() != nullptr;
}

// The layout word of the item's control. A read prepares no controls, so
// the word the preparation took may be none: the control is asked.
std::uint32_t ControlLayout(Item& item, ViewProcessContext& context) {
  const WriterScope<IEditValue> scope = VC::EnterEditValueScope(context, item.control_writer);
  std::uint32_t word = 0;
  const ComPtr<ILayout>& layout = item.control_writer.layout;
  if (SUCCEEDED(scope.Result()) && layout && SUCCEEDED(layout->GetLayout(&word))) return word;
  return item.layout_word;
}

// The control's errors of a value it cannot take name the item, as the
// user knows it, when it has a caption.
HRESULT NameTheItem(const Item& item, HRESULT failure) {
  // The kernel error may stem from an earlier call; it is taken for this failure only when the
  // codes agree. An invalid or a duplicate value is then raised again with the caption as its
  // argument, and the new result replaces the old one.
  const JuxLib::KernelError& error = JuxLib::GetKernelError();
  if (error.code != failure || item.caption.IsEmpty()) return failure;
  if (error.error != JuxId_ErrInvalidValue && error.error != JuxId_ErrDuplicateValues) {
    return failure;
  }
  return JuxLib::RaiseKernelError(error.error, {item.caption.View()});
}

// Each field of `group` through the control, in turn, over `value`.
HRESULT CallControl(Item& item, ViewProcessContext& context, PostedFieldList& group,
                    CJuxValue& value) {
  // The item is the scope the control's site answers for.
  const ViewPageScope current(context, &item);
  const WriterScope<IEditValue> scope = VC::EnterEditValueScope(context, item.control_writer);
  HRESULT answer = scope.Result();
  const PublishedFields published(item, group);
  // A control names its parts by what follows the item's field: "" for the
  // field itself, "1" for "f0_11_1".
  group.prefix_length = group.offset;
  while (SUCCEEDED(answer) && CursorOnField(group)) {
    const std::string name(group.GetCurrentName());
    const std::string text(group.second_texts.GetCursor()->element.View());
    // A control answers the new value in its second value, or reads the
    // first in place.
    CJuxValue read = CJuxValue::Unset();
    answer = scope->ReadValue(text.c_str(), &value, &read, name.c_str());
    // Still unset means the control did not write its second value. An empty value it did write is
    // an answer and replaces the old one.
    if (read.GetTag() != JuxLib::JuxTag::kUnset) value = std::move(read);
    if (published.Stopped() || !group.Next()) break;
  }
  return answer;
}

// A "NotNull" control shows the object's stored value when the item's own
// value is empty: reading that value back changes nothing.
bool ReadsTheStoredValue(Item& item, ViewProcessContext& context, const CJuxValue& value) {
  if (!ReadOptionSwitch(GetControlOption(item, context, "NotNull"))) return false;
  const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(context.object);
  if (!JuxLib::HasValue(object)) return false;
  const CJuxValue stored = object.GetAttribute(context.transaction, item.definition);
  if (item.definition.HasClass(*JuxRef_BooleanAttribute()).ToBoolean()) {
    return stored.ToBoolean() == value.ToBoolean();
  }
  return JuxLib::KernelValuesEqual(stored, value, context.transaction);
}

bool ValuesUnchanged(Item& item, ViewProcessContext& context, std::uint32_t layout,
                     const CJuxValue& current, const CJuxValue& value) {
  // Two empty values count as equal whatever form their emptiness has, and a filled value that
  // became empty is a change. For an unordered control the lists 1, 2 and 2, 1 are the same value.
  const bool current_empty = JuxLib::IsEmptyValue(current);
  const bool value_empty = JuxLib::IsEmptyValue(value);
  if (!current_empty && !value_empty) {
    if ((layout & kLayoutUnordered) != 0) {
      return ValueListsEqualUnordered(context.transaction, current, value);
    }
    return JuxLib::KernelValuesEqual(current, value, context.transaction);
  }
  if (current_empty && value_empty) return true;
  return current_empty && ReadsTheStoredValue(item, context, value);
}

// A list whose control reads one value per posted index.
HRESULT ReadIndexedValues(Item& item, ViewProcessContext& context, PostedFieldList& group,
                          const CJuxValue& current, CJuxValue& value, bool& changed,
                          std::string& field) {
  CJuxValueArray elements;
  if (const HRESULT list = elements.AssignOrEmpty(current); FAILED(list)) return list;
  HRESULT result = S_OK;
  PostedFieldList entry_fields;
  HRESULT read = ReadPostedIndex(group, entry_fields, true, true);
  for (; read == S_OK; read = ReadPostedIndex(group, entry_fields, false, true)) {
    const std::uint32_t index = group.index;
    // An index past the end compares with an empty value, so a blank new entry counts as unchanged
    // and is not added.
    const CJuxValue element = index < elements.GetCount() ? elements[index] : CJuxValue();
    CJuxValue entry;
    bool entry_changed = false;
    if (const HRESULT entry_read =
            ReadControlValue(item, context, entry_fields, element, entry, entry_changed);
        FAILED(entry_read)) {
      // Reading goes on after a refused entry. The result and field handed back are those of the
      // last refusal, and ReadPostedValue treats the whole list as refused.
      result = entry_read;
      field = GroupField(entry_fields);
      continue;
    }
    if (!entry_changed) continue;
    changed = true;
    HRESULT put = S_OK;
    if (index < elements.GetCount()) {
      // Delete and insert at the same index replace the entry and leave the other indexes as they
      // were. An index past the end appends instead: with two entries, index 5 becomes entry 2.
      if (SUCCEEDED(put = elements.Delete(index))) put = elements.Insert(index, entry);
    } else {
      put = elements.Append(entry);
    }
    if (FAILED(put)) return put;
  }
  if (FAILED(read)) return read;
  value = elements;
  return result;
}

// One table row's posted fields read into its line.
class TableRead {
 public:
  TableRead(Item& item, ViewProcessContext& context, const ValueReadOptions& options,
            const CJuxValue& current, CJuxValue& value, bool& changed)
      : item_(item),
        context_(context),
        options_(options),
        columns_(BuildColumnTable(item, context.transaction)),
        current_(current),
        value_(value),
        changed_(changed) {}

  HRESULT Run(PostedFieldList& group) {
    if (const HRESULT prepared = PrepareColumns(); FAILED(prepared)) return prepared;
    if (const HRESULT list = lines_.AssignOrEmpty(current_); FAILED(list)) return list;
    // Judged by the first line. In a list of objects a changed cell does not mark the table as
    // changed, since the list still names the same objects.
    objects_ = lines_.GetCount() > 0 && lines_[0].GetTag() == JuxLib::JuxTag::kObject;
    std::uint32_t entry = 0;
    addressed_ = ReadZoomEntry(context_.zoom, entry);
    // Set before the first row, so that a table without posted rows keeps its lines instead of
    // reading as empty.
    value_ = current_;
    PostedFieldList row;
    HRESULT read = ReadPostedIndex(group, row, true, false);
    for (; read == S_OK; read = ReadPostedIndex(group, row, false, false)) {
      const HRESULT row_read = ReadRow(group.index, row);
      if (SUCCEEDED(row_read)) continue;
      // A refused row does not stop the others: it is recorded and the next row is read. With
      // ignore_values the first failure ends the read.
      if (options_.ignore_values) return row_read;
      RecordReadError(context_.read_errors, row_read, GroupField(group), std::nullopt,
                      kReadErrorCode);
    }
    return FAILED(read) ? read : S_OK;
  }

 private:
  HRESULT PrepareColumns() {
    for (Item* column : columns_) {
      if (const HRESULT prepared = column->PrepareItem(context_, options_.preparation, false);
          FAILED(prepared)) {
        return prepared;
      }
    }
    return S_OK;
  }

  // Takes the line at index from the list, or makes a new one, reads the row's cells into it and
  // may drop it again if it is new and stayed empty. With three lines, rows 0 to 2 are existing
  // lines, row 3 is a new one and row 4 is refused, unless row 3 was appended before it.
  HRESULT ReadRow(std::uint32_t index, PostedFieldList& row) {
    // The one new line a row may add follows the last; a row further on
    // would make the list grow as far as the client says.
    if (index > lines_.GetCount()) {
      return ReportEngineError(WytGuiBase::AnsiStr(
          fmt::format("cannot read row {}: the list has {} lines", index, lines_.GetCount())));
    }
    const bool appended = index == lines_.GetCount();
    CJuxValue line = appended ? CJuxValue() : lines_[index];
    // A null line inside the list is filled like a new one, so created can be true while appended
    // is false.
    const bool created = JuxLib::IsNullValue(line);
    if (created) {
      if (const HRESULT made =
              CreateLineAggregate(item_.attribute_path, context_.transaction, line);
          FAILED(made)) {
        return made;
      }
      if (!JuxLib::IsNullValue(line)) {
        if (const HRESULT put = PutLine(index, line); FAILED(put)) return put;
        changed_ = true;
      }
    }
    std::uint32_t entry = 0;
    const bool consumed = ReadZoomEntry(context_.zoom, entry);
    if (const HRESULT columns = ReadColumns(index, row, line); FAILED(columns)) return columns;
    if (created && !consumed) DropEmptyNewLine(index, appended, line);
    return S_OK;
  }

  HRESULT ReadColumns(std::uint32_t index, PostedFieldList& row, CJuxValue& line) {
    PostedFieldList cell;
    HRESULT read = ReadPostedIndex(row, cell, true, true);
    for (; read == S_OK; read = ReadPostedIndex(row, cell, false, true)) {
      // The column number comes from the posted field name, so it is checked before it indexes
      // columns_, and also for a row whose line could not be made.
      if (row.index >= columns_.size()) {
        return ReportEngineError(WytGuiBase::AnsiStr(fmt::format(
            "cannot generate values on subfields: field not found: colidx {}", row.index)));
      }
      Item& column = *columns_[row.index];
      if (JuxLib::IsNullValue(line)) continue;
      if (!column.edit) {
        WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtzirk",
                              "posted field %s dropped: not an input",
                              cell.current_name.GetChars());
        continue;
      }
      if (const HRESULT stored = ReadCell(column, index, cell, line); FAILED(stored)) return stored;
    }
    return FAILED(read) ? read : S_OK;
  }

  // Loads the old cell from the line, reads the posted one against it and goes on to store it only
  // if it changed. Without ignore_values a refused cell comes back as S_OK and unchanged, its
  // error already recorded, so the old cell stays and the row goes on.
  HRESULT ReadCell(Item& column, std::uint32_t index, PostedFieldList& cell, CJuxValue& line) {
    CJuxValue old_cell;
    if (const HRESULT loaded =
            LoadValueAtPath(column.attribute_path, context_.transaction, line, old_cell);
        FAILED(loaded)) {
      return loaded;
    }
    CJuxValue new_cell;
    bool cell_changed = false;
    if (const HRESULT read =
            ReadPostedValue(column, context_, options_, cell, old_cell, new_cell, cell_changed);
        FAILED(read) || !cell_changed) {
      return read;
    }
    if (!objects_) changed_ = true;
    // For lines that are not objects the change is already reported here though nothing is stored.
    // Both parts are needed: ignore_values alone, with no zoom entry and no value in the context,
    // still stores into the line.
    if ((addressed_ || context_.HasValue()) && options_.ignore_values) return S_OK;
    if (const HRESULT stored = StoreIntoValuePath(column.attribute_path, context_.transaction, line,
                                                  new_cell, 0, false);
        FAILED(stored)) {
      return stored;
    }
    return PutLine(index, line);
  }

  // A new line the row left empty is dropped again, unless the line check
  // of the writers finds a mandatory column missing.
  void DropEmptyNewLine(std::uint32_t index, bool appended, const CJuxValue& line) {
    if (!item_.flat || options_.keep_empty_lines || line.GetTag() != JuxLib::JuxTag::kAggregate) {
      return;
    }
    const HRESULT check =
        CheckRowMandatory(context_, true, line, columns_.data(),
                          static_cast<std::uint32_t>(columns_.size()), item_.attribute, nullptr);
    if (FAILED(check) || !IsAggregateEmpty(context_.transaction, line)) return;
    // An appended line is the last one, so deleting it moves no other. A line that was null inside
    // the list is set back to null instead, as a deletion would shift the rows still to be read.
    if (appended) {
      if (SUCCEEDED(lines_.Delete(index))) value_ = lines_;
    } else {
      DropResult("clearing an empty line", PutLine(index, CJuxValue()));
    }
  }

  HRESULT PutLine(std::uint32_t index, const CJuxValue& line) {
    HRESULT put = S_OK;
    if (index < lines_.GetCount()) {
      if (SUCCEEDED(put = lines_.Delete(index))) put = lines_.Insert(index, line);
    } else {
      put = lines_.Append(line);
    }
    if (SUCCEEDED(put)) value_ = lines_;
    return put;
  }

  Item& item_;
  ViewProcessContext& context_;
  const ValueReadOptions& options_;
  std::vector<Item*> columns_;
  const CJuxValue& current_;
  CJuxValue& value_;
  bool& changed_;
  CJuxValueArray lines_;
  bool objects_ = false;
  bool addressed_ = false;
};

// The members are read only while the page still shows the compound's
// object (the item's variable names none, or the current one); else what
// they posted belongs to another object and their variables are dropped.
HRESULT ReadCompound(Item& item, ViewProcessContext& context, const ValueReadOptions& options,
                     PostedFieldList& group, const CJuxValue& current, bool& changed) {
  CJuxValue shown;
  DropResult("reading the compound's object", context.GetVariable(item.name.GetChars(), &shown));
  const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(current.Scalar());
  const bool same = JuxLib::IsEmptyValue(shown) ||
                    (JuxLib::HasValue(object) &&
                     JuxLib::KernelValuesEqual(shown.Scalar(), object, context.transaction));
  CJuxValueArray posted;
  HRESULT result = S_OK;
  if (same) {
    // An empty variable also counts as the same object; the members are then read in the scope of
    // the object taken from current.
    const MemberScope members(context, JuxLib::IsEmptyValue(shown) ? CJuxValue(object) : shown);
    PageReadOptions page_options;
    page_options.edit = item.edit;
    page_options.ignore_values = options.ignore_values;
    page_options.keep_empty_lines = options.keep_empty_lines;
    page_options.posted_definitions = &posted;
    result = ReadPageItems(*item.form_page, context, group, page_options, changed);
  } else {
    for (auto* node = item.form_page->items.GetHead(); node != nullptr; node = node->next) {
      DropResult("dropping a member's variable",
                 TakeRequestEntry(context, node->element->identifier.GetChars()));
    }
  }
  if (FAILED(result)) return result;
  const std::string attrdefs = std::string(item.identifier.View()) + "_attrdefs";
  return context.SetVariable(attrdefs.c_str(), posted, {}, true);
}

}  // namespace

HRESULT ReadControlValue(Item& item, ViewProcessContext& context, PostedFieldList& group,
                         const CJuxValue& current, CJuxValue& value, bool& changed) {
  changed = true;
  group.Rewind();
  group.Next();
  HRESULT result = S_OK;
  // Without a posted field the control is not called and value stays as the caller passed it in,
  // to be compared with current below.
  if (CursorOnField(group)) {
    // The control may write into the value in place; on a shared one that would alter current as
    // well, and the comparison afterwards would find no change.
    value = CopyValueDeep(current);
    result = CallControl(item, context, group, value);
    if (result == S_FALSE) {
      changed = false;
      return result;
    }
    // The code is compared too, so that a skip error left by an earlier call does not turn this
    // failure into a success.
    if (FAILED(result) && JuxLib::GetKernelError().error == JuxId_ErrSkipView &&
        JuxLib::GetKernelError().code == result) {
      return S_OK;
    }
    if (FAILED(result)) return NameTheItem(item, result);
  }
  if (ValuesUnchanged(item, context, ControlLayout(item, context), current, value)) {
    changed = false;
  }
  if (changed) {
    DropResult("keeping the value before the change",
               context.SetVariable("sys_branchvalueold", current));
    context.force_warnings = true;
  }
  return result;
}

HRESULT ReadPostedValue(Item& item, ViewProcessContext& context, const ValueReadOptions& options,
                        PostedFieldList& group, const CJuxValue& current, CJuxValue& value,
                        bool& changed) {
  changed = false;
  // Copied now, because the reads below move the group and its current name with it.
  std::string field(GroupField(group));
  if (item.form_page != nullptr) {
    // A compound stores through its members; it is never mandatory itself.
    bool members_changed = false;
    const HRESULT members = ReadCompound(item, context, options, group, current, members_changed);
    // The compound itself hands back its current value and changed stays false, so there is
    // nothing to store for it; a failure of its members is recorded without a field name.
    value = current;
    if (options.ignore_values || SUCCEEDED(members)) return members;
    RecordReadError(context.read_errors, members, "", std::nullopt, kReadErrorCode);
    return S_OK;
  }
  HRESULT result = S_OK;
  if (IsTableItem(item)) {
    result = TableRead(item, context, options, current, value, changed).Run(group);
  } else if ((ControlLayout(item, context) & kLayoutPerIndex) != 0) {
    result = ReadIndexedValues(item, context, group, current, value, changed, field);
  } else {
    result = ReadControlValue(item, context, group, current, value, changed);
  }
  // An empty value is refused even when the user left it as it was. With keep_empty_lines or
  // ignore_values it may stay empty.
  if (SUCCEEDED(result) && !options.keep_empty_lines && !options.ignore_values &&
      (item.mandatory || item.effective_mandatory) && JuxLib::IsEmptyValue(value)) {
    result = JuxLib::RaiseKernelError(JuxId_ErrMandatoryValue, {item.GetEffectiveName().View()});
  }
  if (options.ignore_values || SUCCEEDED(result)) return result;
  // A value the user must correct is not stored.
  changed = false;
  RecordReadError(context.read_errors, result, field, std::nullopt, kReadErrorCode);
  // The caller gets S_OK for a refused value as well; changed being false is what tells it not to
  // store the value.
  return S_OK;
}
