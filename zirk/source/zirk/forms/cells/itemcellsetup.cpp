// An item set up from one cell of a form layout: its object, attribute
// path and options, its name and caption, its flags from the cell, the
// display settings of an entry, the control of a layout cell, a static
// element or a form page, and the columns of a list field's nested
// layout.
#include "forms/attributeitem.h"
#include "forms/cellprecedence.h"
#include "forms/cells/formcell.h"
#include "forms/cells/nestedcolumns.h"
#include "forms/entryitems.h"
#include "forms/layout/formlayout.h"
#include "forms/layout/layoutnodes.h"
#include "h/juxrefs.h"
#include "juxlib/juxtools.h"
#include "viewtree/controldefinitions/controldefinitionqueue.h"
#include "viewtree/explanations/explanationreader.h"
#include "viewtree/guards/displayitemfilterguard.h"
#include "viewtree/item/item.h"
#include "viewtree/records/explanations.h"
#include "viewtree/records/objectexplanations.h"
#include "viewtree/setup/controldefinition.h"

#include <memory>

namespace {

using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

// The enumeration of a static element that draws a rule line.
constexpr std::int64_t kRuleLine = 2;
// The enumeration of a static element that keeps its caption.
constexpr std::int64_t kCaptionedStatic = 1;
// The frame setting of an entry that draws no frame.
constexpr std::int64_t kNoFrame = 351;
// The kind a display-item filter receives: a display form, an edit form.
constexpr std::int64_t kDisplayItemsOfDisplay = 1;
constexpr std::int64_t kDisplayItemsOfEdit = 2;
// The item modes of display items and display line items.
constexpr std::int32_t kDisplayItemMode = 2;
constexpr std::int32_t kDisplayLineItemMode = 4;

void QueueCellControl(Item& item, const FormReader& reader, const JuxLib::CJuxObject& control,
                      const char* parameters) {
  auto definition = std::make_unique<ControlDefinition>();
  InitControlDefinition(*definition, reader.transaction, JuxLib::CJuxObject(), control, parameters,
                        0);
  QueueControlEntry(item.control_writer, item.control_definitions, std::move(definition), false);
}

// The layout lets the cell change its attribute, and the kernel holds the
// attribute's values for the user to change (not an object's class or
// address).
bool MayChange(const FormCell& cell, const FormReader& reader) {
  if (!cell.setup.may_change) return false;
  return !JuxLib::HasValue(cell.attribute) ||
         JuxTools::IsChangeableAttribute(reader.transaction, cell.attribute);
}

void SetupRules(Item& item, const FormCell& cell, const FormReader& reader, bool rules) {
  const bool has_field = JuxLib::HasValue(cell.field);
  item.definition_changeable = rules && MayChange(cell, reader);
  item.inline_capable = rules && reader.inline_edit && (has_field || item.definition_changeable);
  item.mandatory =
      !reader.search && rules && JuxLib::HasValue(cell.attribute) &&
      cell.attribute.GetAttributeValue(reader.transaction, *JuxRef_attrmandatory()).ToBoolean();
}

AnsiStr CellName(const FormCell& cell, const FormReader& reader) {
  const JuxLib::CJuxObject& object = cell.NamedObject();
  if (cell.path.GetCount() > 1 || JuxLib::HasValue(cell.entry_settings)) {
    return JuxLib::CJuxString::ToAnsiStr(ObjectGetString_langcode(object, reader.transaction));
  }
  return JuxLib::CJuxString::ToAnsiStr(object.GetName(reader.transaction));
}

// An entry's display settings, read from its settings aggregate: four
// enumerations and three numbers; the second enumeration may take the
// frame away.
void ReadDisplaySettings(Item& item, const FormCell& cell) {
  if (!JuxLib::HasValue(cell.entry_settings)) return;
  const JuxLib::CJuxAggregate settings = JuxLib::CJuxAggregate::FromValue(cell.entry_settings);
  const std::array<JuxLib::CJuxObjectCache*, 4> enumerations = {
      JuxRef_entryview(), JuxRef_entryframe(), JuxRef_entryalign(), JuxRef_entrylook()};
  for (std::size_t i = 0; i < enumerations.size(); ++i) {
    item.display_enumerations[i] = settings.GetAttributeValue(*enumerations[i], 0);
  }
  const std::array<JuxLib::CJuxObjectCache*, 3> integers = {
      JuxRef_entrysize(), JuxRef_entrycolumns(), JuxRef_entryrows()};
  for (std::size_t i = 0; i < integers.size(); ++i) {
    item.display_integers[i] = settings.GetAttributeValue(*integers[i], 0);
  }
  if (JuxLib::HasValue(item.display_enumerations[1]) &&
      item.display_enumerations[1].ToInteger() == kNoFrame) {
    item.frame = false;
  }
}

// An entry's settings mark it as the start of a line (JuxRef_entryselected),
// as a hidden entry before it hands on.
bool StartsLine(const FormCell& cell) {
  if (!JuxLib::HasValue(cell.entry_settings)) return false;
  return JuxLib::CJuxAggregate::FromValue(cell.entry_settings)
      .GetAttributeValue(*JuxRef_entryselected(), 0)
      .ToBoolean();
}

// The control a layout cell names, with its argument as the parameters.
void QueueNamedControl(Item& item, const FormCell& cell, const FormReader& reader) {
  JuxLib::CJuxObject control;
  if (FAILED(control.Assign(cell.setup.control)) || !JuxLib::HasValue(control)) return;
  QueueCellControl(item, reader, control, cell.setup.control_argument.GetChars());
}

HRESULT SetupStaticCell(Item& item, const FormCell& cell, const FormReader& reader) {
  item.fixed_value = ObjectGetEnum_textkind(cell.NamedObject(), reader.transaction);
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

// The "layout" of a nested layout element: the referenced form's when the
// element holds only a "layoutpage" (and it can be resolved), else its own.
WytOssXml::CXmlNode NestedLayoutOf(const WytOssXml::CXmlNode& element, FormReader& reader) {
  const WytOssXml::CXmlNode first = FirstElement(element, "layout");
  if (reader.view == nullptr || FirstElement(element, "layoutpage").IsNull()) {
    return first;
  }
  NestedLayout nested;
  if (FAILED(ResolveLayoutPage(*reader.view, element, nested)) || nested.layout.IsNull()) {
    return first;
  }
  return nested.layout;
}

// A list field laid out in a nested grid: the widest row's columns, and
// its column items.
HRESULT SetupNestedList(Item& item, const FormCell& cell, FormReader& reader,
                        const CJuxValue& shown) {
  const WytOssXml::CXmlNode& layout_node = cell.setup.detail;
  if (!item.layout_cell[0] || layout_node.IsNull() || reader.nested || item.mirror) return S_OK;
  item.object_list_form = true;
  const HRESULT hr =
      AddNestedLayoutColumns(item, NestedLayoutOf(layout_node, reader), reader, shown);
  if (SUCCEEDED(hr) && (reader.display || !item.multiple)) item.value_form = true;
  return hr;
}

// The explanation definitions an entry's display settings hold
// (JuxRef_entryhints), when they hold any and the cell has no field
// definition; blank otherwise.
CJuxValue EntryExplanations(const FormCell& cell) {
  if (JuxLib::HasValue(cell.field) || !JuxLib::HasValue(cell.entry_settings)) return {};
  const JuxLib::CJuxAggregate settings = JuxLib::CJuxAggregate::FromValue(cell.entry_settings);
  if (!settings.HasAttributeValue(*JuxRef_entryhints())) return {};
  return settings.GetAttribute(*JuxRef_entryhints());
}

// The explanations of the cell: its entry's when its display settings hold
// any, else its object's when that holds any; collected and made into
// their aggregates. Nothing for a fixed value or outside a view.
HRESULT CollectCellExplanations(Item& item, const FormCell& cell, const FormReader& reader) {
  if (JuxLib::HasValue(item.fixed_value) || reader.view == nullptr ||
      reader.view->context == nullptr) {
    return S_OK;
  }
  const JuxLib::CJuxObject& object = cell.NamedObject();
  const CJuxValue entry_explanations = EntryExplanations(cell);
  const bool from_entry = entry_explanations.GetValueCount() != 0;
  if (!from_entry &&
      object.GetAttributeValueCount(reader.transaction, *JuxRef_branchhints()) == 0) {
    return S_OK;
  }
  HRESULT hr = S_OK;
  const JuxLib::CJuxValueArray chain = ReadExplanationChain(reader.transaction, hr);
  if (FAILED(hr)) return hr;
  hr = from_entry ? CollectExplanations(item.explanations, reader.transaction, chain,
                                        entry_explanations, object, true)
                  : CollectObjectExplanations(item.explanations, *reader.view->context, chain,
                                              object, object, CJuxValue(), false);
  if (FAILED(hr)) return hr;
  return BuildExplanationAggregates(item.explanations, reader.transaction, CJuxValue(), object,
                                    CJuxValue());
}

// The display items of an object field: the items and line items its
// object lists (JuxRef_displayitems, JuxRef_displaylineitems), through the
// object's display-item filter when it names one, whose answer is recorded
// as a guard; the line items mark the item (Item::kDisplayLineItems). An
// aggregate attribute shown in a display form, or holding one value, shows
// them as a value form. Only inside a view.
HRESULT SetupDisplayItems(Item& item, const FormCell& cell, FormReader& reader,
                          const CJuxValue& shown, const JuxLib::CJuxValueArray& options) {
  if (reader.view == nullptr) return S_OK;
  ViewSetup& view = *reader.view;
  const JuxLib::CJuxObject& object = cell.entry_object;
  CJuxValue items = object.GetAttribute(reader.transaction, *JuxRef_displayitems());
  CJuxValue lines = object.GetAttribute(reader.transaction, *JuxRef_displaylineitems());
  const JuxLib::CJuxObject filter = ObjectGetObject_displayitemfilter(object, reader.transaction);
  if (JuxLib::HasValue(filter) && view.context != nullptr) {
    const std::int64_t kind = reader.display ? kDisplayItemsOfDisplay : kDisplayItemsOfEdit;
    CheckDisplayItemFilterGuard guard(
        filter, {reader.guard_values[0], reader.guard_values[1], reader.guard_values[2], object,
                 JuxLib::CJuxEnum::FromInt64(kind), cell.attribute, items, lines});
    if (const HRESULT hr = guard.Evaluate(*view.context, &guard.result7, &guard.result8);
        FAILED(hr)) {
      return hr;
    }
    items = guard.result7;
    lines = guard.result8;
    if (const HRESULT hr = AddViewGuard(view, guard); FAILED(hr)) return hr;
  }
  const bool has_lines = lines.GetValueCount() != 0;
  EntryItemsSource source{.form = cell.form,
                          .object = shown,
                          .default_options = options,
                          .identifier_prefix = AnsiStr("JUXATTREDIT@1.1:dispitemitems"),
                          .item_mode = kDisplayItemMode};
  HRESULT hr = AddEntryItems(view, reader, item, items, source);
  if (SUCCEEDED(hr) && has_lines) {
    item.item_mode |= Item::kDisplayLineItems;
    source.identifier_prefix = AnsiStr("JUXATTREDIT@1.1:dispitemlineitems");
    source.item_mode = kDisplayLineItemMode;
    hr = AddEntryItems(view, reader, item, lines, source);
  }
  if (SUCCEEDED(hr) && JuxLib::HasValue(cell.attribute) &&
      cell.attribute.HasClass(*JuxRef_AggregateAttribute()).ToBoolean()) {
    item.value_form =
        reader.display || !JuxTools::IsMultipleAttribute(reader.transaction, cell.attribute);
  }
  return hr;
}

// The items of a field an entry places, inside a view: its sub-entries
// (columns of a multi-valued attribute, else items), else the children its
// attribute gives (AddAttributeChildren). Not for an item with a control of
// its own, a mirror or a nested reader.
HRESULT AddFieldItems(Item& item, const FormCell& cell, FormReader& reader,
                      const JuxLib::CJuxValue& shown, const JuxLib::CJuxValueArray& options) {
  if (reader.view == nullptr || item.HasNonListViewControl() || item.mirror || reader.nested ||
      !JuxLib::HasValue(cell.attribute)) {
    return S_OK;
  }
  if (cell.sub_entries.GetCount() == 0) {
    return AddAttributeChildren(*reader.view, item, shown, cell.attribute, options);
  }
  JuxLib::CJuxValue entries = cell.sub_entries;
  return AddEntryItems(
      *reader.view, reader, item, entries,
      {.form = cell.form,
       .object = shown,
       .default_options = options,
       .identifier_prefix = item.identifier,
       .as_columns = JuxTools::IsMultipleAttribute(reader.transaction, cell.attribute)});
}

// A cell with an attribute and a nested layout gives its item both
// column-tree roots.
HRESULT EnsureColumnTrees(Item& item, const FormCell& cell) {
  if (!JuxLib::HasValue(item.attribute)) return S_OK;
  HRESULT hr = S_OK;
  if (!cell.setup.detail.IsNull()) hr = item.EnsureColumnTreeRoot(0);
  if (SUCCEEDED(hr) && !cell.setup.simple.IsNull()) hr = item.EnsureColumnTreeRoot(1);
  return hr;
}

}  // namespace

HRESULT Item::SetupFromCell(const FormCell& cell, FormReader& reader, const CJuxValue& shown,
                            const JuxLib::CJuxValueArray& option_list,
                            const CellSetupFlags& flags) {
  layout_cell = cell.LayoutCellFlags();
  cell_setup = cell.setup;
  if (IsLayoutOnly()) {
    inline_capable = definition_changeable = mandatory = false;
  } else {
    SetupRules(*this, cell, reader, flags.rules);
  }
  display_item = cell.kind == FormCell::kDisplayItemsCell;
  if (cell.kind == FormCell::kAttributeCell || cell.kind == FormCell::kDisplayItemsCell) {
    object = shown;
    attribute = cell.attribute;
    // The node is defined by its attribute: its controls are the attribute's.
    definition = cell.attribute;
    for (std::uint32_t i = 0; i < cell.path.GetCount(); ++i) {
      if (FAILED(cell.path[i].GetResult())) continue;
      if (const HRESULT added = attribute_path.Append(JuxLib::CJuxObject::FromValue(cell.path[i]),
                                                      definition_changeable, 0);
          FAILED(added)) {
        return added;
      }
    }
  }
  if (!IsLayoutOnly()) {
    // The cell's rules (a validate rule among them) are its own, else its
    // attribute's.
    const CellSources sources{.setup = &cell.setup,
                              .entry = cell.entry,
                              .entry_settings = cell.entry_settings,
                              .attribute = cell.attribute,
                              .entry_object = cell.entry_object};
    ReadCellExpressions(*this, reader.transaction, sources, CJuxValue(), reader.search);
  }
  HRESULT result = AssignOptions(option_list, reader.transaction);
  SetNameAndIdentifier(CellName(cell, reader), reader.used_names, cell.span_copy[1]);
  caption_template = cell.Caption(reader.transaction);
  caption = caption_template;
  object_reference = JuxLib::CJuxString::ToAnsiStr(cell.NamedObject().GetReference());
  entry_identifier = cell.identifier;
  property14 = cell.property14;
  mirror = cell.span_copy[0] || cell.span_copy[1];
  search_column = flags.search_column;
  cell_flag = flags.cell_flag;
  no_mandatory = reader.no_mandatory;
  same_row = JuxLib::HasValue(cell.field) || JuxLib::HasValue(cell.entry_settings);
  new_row = cell.new_row || StartsLine(cell);
  if (!JuxLib::HasValue(cell.field)) ReadDisplaySettings(*this, cell);
  QueueNamedControl(*this, cell, reader);
  if (IsLayoutOnly()) return result;
  if (cell.kind == FormCell::kStaticCell) {
    result = SetupStaticCell(*this, cell, reader);
  } else if (cell.kind == FormCell::kDisplayItemsCell) {
    if (SUCCEEDED(result)) result = SetupDisplayItems(*this, cell, reader, shown, option_list);
  } else if (cell.kind == FormCell::kFormPageCell || cell.kind == FormCell::kSecondFormPageCell) {
    QueueCellControl(*this, reader, *JuxRef_ControlFormPage(), "Mode=formpage");
  } else if (SUCCEEDED(result)) {
    result = SetupNestedList(*this, cell, reader, shown);
    if (SUCCEEDED(result) && !layout_cell[0]) {
      result = AddFieldItems(*this, cell, reader, shown, option_list);
    }
  }
  if (SUCCEEDED(result)) result = EnsureColumnTrees(*this, cell);
  if (SUCCEEDED(result)) result = CollectCellExplanations(*this, cell, reader);
  return result;
}
