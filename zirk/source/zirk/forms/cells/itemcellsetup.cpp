// An item set up from one cell of a form layout: its object, attribute
// path and options, its name and caption, its flags from the cell, the
// control of a static element or a form page, and the column count of a
// list field's nested layout.
#include "forms/cells/formcell.h"
#include "forms/cells/layoutoptions.h"
#include "h/juxrefs.h"
#include "viewtree/controldefinitions/controldefinitionqueue.h"
#include "viewtree/item/item.h"
#include "viewtree/setup/controldefinition.h"

#include <algorithm>
#include <memory>

namespace {

using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

// The enumeration of a static element that draws a rule line.
constexpr std::int64_t kRuleLine = 2;
// The enumeration of a static element that keeps its caption.
constexpr std::int64_t kCaptionedStatic = 1;

void QueueCellControl(Item& item, const FormReader& reader, const JuxLib::CJuxObject& control,
                      const char* parameters) {
  auto definition = std::make_unique<ControlDefinition>();
  InitControlDefinition(*definition, reader.transaction, JuxLib::CJuxObject(), control, parameters,
                        0);
  QueueControlEntry(item.control_writer, item.control_definitions, std::move(definition), false);
}

void SetupRules(Item& item, const FormCell& cell, const FormReader& reader, bool rules) {
  const bool has_field = JuxLib::HasValue(cell.field);
  item.definition_changeable = rules;
  item.inline_capable = rules && reader.inline_edit && (has_field || item.definition_changeable);
  item.mandatory =
      !reader.search && rules && JuxLib::HasValue(cell.attribute) &&
      cell.attribute.GetAttributeValue(reader.transaction, *JuxRef_attrmandatory()).ToBoolean();
}

AnsiStr CellName(const FormCell& cell, const FormReader& reader) {
  if (cell.path.GetCount() > 1 || JuxLib::HasValue(cell.display)) {
    return JuxLib::CJuxString::ToAnsiStr(ObjectGetString_langcode(cell.object, reader.transaction));
  }
  return JuxLib::CJuxString::ToAnsiStr(cell.object.GetName(reader.transaction));
}

HRESULT SetupStaticCell(Item& item, const FormCell& cell, const FormReader& reader) {
  item.fixed_value = ObjectGetEnum_textkind(cell.object, reader.transaction);
  const std::int64_t kind = item.fixed_value.ToInteger();
  if (kind == kRuleLine) {
    QueueCellControl(item, reader, *JuxRef_ControlRule(), "Mode=hr");
    item.fixed_value = CJuxValue();
  }
  if (kind != kCaptionedStatic) {
    item.caption_template = AnsiStr();
    item.caption = AnsiStr();
  }
  item.value_kind = 3;
  return S_OK;
}

// The largest number of columns a row of the nested layout has; a "colspan"
// that is no number is the result.
HRESULT MeasureNestedLayout(Item& item, const std::vector<FormCell::NestedRow>& rows) {
  item.nested_column_count = 0;
  for (const FormCell::NestedRow& row : rows) {
    std::uint32_t column = 0;
    for (const std::string& colspan : row) {
      std::uint32_t width = 1;
      if (const HRESULT read = ParseUIntOption("colspan", colspan, width, 1); FAILED(read)) {
        return read;
      }
      column += std::max<std::uint32_t>(width, 1);
      item.nested_column_count = std::max(item.nested_column_count, column);
    }
  }
  return S_OK;
}

}  // namespace

HRESULT Item::SetupFromCell(const FormCell& cell, FormReader& reader, const CJuxValue& shown,
                            const JuxLib::CJuxValueArray& option_list, bool rules,
                            bool search_cell) {
  layout_cell = cell.layout_cell;
  if (IsLayoutOnly()) {
    inline_capable = definition_changeable = mandatory = false;
  } else {
    SetupRules(*this, cell, reader, rules);
  }
  display_item = cell.kind == FormCell::kDisplayItemsCell;
  if (cell.kind == FormCell::kAttributeCell || cell.kind == FormCell::kDisplayItemsCell) {
    object = shown;
    attribute = cell.attribute;
    for (std::uint32_t i = 0; i < cell.path.GetCount(); ++i) {
      if (FAILED(cell.path[i].GetResult())) continue;
      if (const HRESULT added = attribute_path.Append(JuxLib::CJuxObject::FromValue(cell.path[i]),
                                                      definition_changeable, 0);
          FAILED(added)) {
        return added;
      }
    }
  }
  HRESULT result = AssignOptions(option_list, reader.transaction);
  SetNameAndIdentifier(CellName(cell, reader), reader.used_names, cell.span_copy[1]);
  caption_template = cell.label;
  caption = cell.label;
  object_reference = cell.reference;
  property14 = cell.property14;
  mirror = cell.span_copy[0] || cell.span_copy[1];
  search_column = search_cell;
  no_mandatory = reader.no_mandatory;
  same_row = JuxLib::HasValue(cell.field) || JuxLib::HasValue(cell.display);
  new_row = cell.new_row;
  if (IsLayoutOnly()) return result;
  if (cell.kind == FormCell::kStaticCell) return SetupStaticCell(*this, cell, reader);
  if (cell.kind == FormCell::kFormPageCell || cell.kind == FormCell::kSecondFormPageCell) {
    QueueCellControl(*this, reader, *JuxRef_ControlFormPage(), "Mode=formpage");
    return result;
  }
  const bool nested_list = layout_cell[0] && cell.nested_layout && !reader.nested && !mirror;
  if (nested_list && SUCCEEDED(result)) {
    object_list_form = true;
    result = MeasureNestedLayout(*this, *cell.nested_layout);
    if (SUCCEEDED(result) && (reader.display || !multiple)) value_form = true;
  }
  return result;
}
