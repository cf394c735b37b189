// The column items of a list item: the list's column setting decided
// (through the column source cascade) and kept in its settings dictionary,
// and its columns turned into column items with caption, width and sort.
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/listcolumnsettings.h"
#include "h/listcolumnsource.h"
#include "h/sortentry.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/tree/columnitem.h"

#include <algorithm>
#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

constexpr std::int32_t kWidthInCharacters = 380;
constexpr std::int32_t kWidthInTenths = 381;

std::string TextOfValue(const CJuxValue& value) {
  return JuxLib::CJuxString::ConvertToString(value.Scalar());
}

}  // namespace

void ColumnItem::SetWidth(const CJuxValue& given) {
  if (!JuxLib::HasValue(given) && !default_width.IsEmpty()) {
    width = default_width;
    return;
  }
  std::int64_t number = given.Scalar().ToInteger();
  if (!JuxLib::HasValue(given)) {
    number = width_kind == kWidthInTenths       ? width_value * 70 / 100
             : width_kind == kWidthInCharacters ? width_value
                                                : 0;
  }
  width = number > 0 ? WytGuiBase::AnsiStr((std::to_string(number) + "em").c_str())
                     : WytGuiBase::AnsiStr();
}

HRESULT ColumnItem::InitFromColumn(const CJuxValueArray& path, const WytGuiBase::AnsiStr& given,
                                   const CJuxValue& given_width, std::int32_t direction,
                                   std::int32_t number, std::int32_t position, bool is_fixed,
                                   bool plain, bool is_fuzzy) {
  for (std::uint32_t i = 0; i < path.GetCount(); ++i) {
    if (const HRESULT added =
            attribute_path.Append(JuxLib::CJuxObject::FromValue(path[i]), true, 0);
        FAILED(added)) {
      return added;
    }
  }
  if (path.GetCount() > 0) definition = JuxLib::CJuxObject::FromValue(path[path.GetCount() - 1]);
  column_reference = WytGuiBase::AnsiStr(ColumnPathText(path).c_str());
  name = column_reference;
  caption = given;
  SetWidth(given_width);
  sort_direction = direction;
  sort_number = number;
  sort_position = position;
  fixed = is_fixed;
  plain_column = plain;
  fuzzy = is_fuzzy;
  return S_OK;
}

namespace {

// What a list's columns are made of for one preparation.
struct ColumnSource {
  CJuxAggregate setting;
  CJuxValue columns;
  CJuxValue fuzzy_columns;
};

bool IsColumnItem(const Item& child) { return child.construction_kind == Item::kColumnKind; }

// The column setting of the list, kept in `list_settings` by the cascade.
HRESULT LoadColumnSource(Item& item, ViewProcessContext& context, CJuxDictionary& list_settings,
                         bool simple, ColumnSource& source) {
  const std::string identification =
      TextOfValue(JuxLib::CJuxObject::FromValue(context.object.Scalar()).GetAddress());
  CJuxValue column_source = list_settings.GetEntryValue("columnsource");
  ListColumnRequest request;
  request.column_template = list_settings.GetEntryValue("columntempl");
  if (!JuxLib::HasValue(column_source)) {
    ReadStoredColumnSource(context.transaction, item.name.View(), identification, column_source,
                           request.column_template);
  }
  CJuxValue definition_object;
  CJuxValue defined_columns;
  if (JuxLib::HasValue(item.full_column_definition) ||
      JuxLib::HasValue(item.simple_column_definition)) {
    item.SyncDefinedColumns(context, column_source, definition_object, defined_columns, simple);
  }
  if (item.column_items) {
    if (simple && defined_columns.GetValueCount() > 0) {
      DropResult(
          "showing the simple columns",
          list_settings.SetEntryValue("usesimplecolumns", JuxLib::CJuxBoolean::FromBool(true)));
    } else {
      DropResult("showing the full columns", list_settings.ClearEntry("usesimplecolumns"));
    }
  }
  request.owner = JuxLib::CJuxObject::FromValue(context.object.Scalar());
  request.attribute = item.definition;
  request.list_name = item.name.View();
  // The key the sort is read under too: the run's steps may set it.
  request.settings_key = GetStringVariable(context, "sys_settingskey");
  request.other = item.field_definition;
  request.definition_object = definition_object;
  request.default_off = item.column_items;
  request.validate = defined_columns.GetValueCount() == 0;
  const HRESULT loaded =
      LoadListColumnSettings(context.transaction, request, list_settings, column_source,
                             source.setting, source.fuzzy_columns);
  const std::string key = TextOfValue(request.settings_key);
  CopyStoredTableBasedFlag(context.transaction, list_settings, item.name.View(),
                           key.empty() ? identification : key, "ox");
  source.columns = source.setting.GetAttribute(*JuxRef_viewcolumns());
  return loaded;
}

// The setting the list's settings dictionary kept when the page was
// written: a view read back reads the columns it showed, and computes no
// other source.
void LoadStoredSource(const Item& item, const ViewProcessContext& context,
                      const CJuxDictionary& list_settings, ColumnSource& source) {
  source.setting =
      SelectStoredColumnSetting(context.transaction, list_settings, "", item.definition);
  source.columns = source.setting.GetAttribute(*JuxRef_viewcolumns());
  GetStoredColumns(context.transaction, list_settings, "columnsfuzzy", item.definition,
                   source.fuzzy_columns);
}

// The setting the user keeps for the list of `attribute` and the current
// object (JUX.1.1001.1.380853), kept in `list_settings` as its only one.
// Without an attribute nothing is asked and nothing changes.
HRESULT LoadUserAttributeSource(const JuxLib::CJuxObject& attribute,
                                const ViewProcessContext& context, CJuxDictionary& list_settings,
                                ColumnSource& source) {
  if (!JuxLib::HasValue(attribute)) return S_OK;
  CJuxValue settings;
  const HRESULT read = ObjectCallAction_ReadFedListSettings(JuxLib::CJuxRuntime::GetCurrentUser(),
                                                            context.transaction, attribute,
                                                            context.object.Scalar(), settings);
  // A user without such settings (the action unbound) shows the columns
  // the list's items give.
  if (FAILED(read)) return S_OK;
  source.setting = SelectColumnSetting(context.transaction, settings, attribute, true);
  if (!JuxLib::HasValue(source.setting)) return S_OK;
  source.columns = source.setting.GetAttribute(*JuxRef_viewcolumns());
  return list_settings.SetEntry("columns", CJuxValueArray::FromValue(source.setting));
}

// The columns of one preparation: those kept while a posted view is read
// back, the user's for a fed list or the attribute the call asks for, else
// the column source cascade's.
HRESULT LoadListSource(Item& item, ViewProcessContext& context, CJuxDictionary& list_settings,
                       bool simple, ColumnSource& source) {
  const bool fed = item.HasFeededListControl();
  if (!fed && context.read_back && context.read_values.GetCount() > 0) {
    LoadStoredSource(item, context, list_settings, source);
    return S_OK;
  }
  if (!fed && !context.special_view) {
    return LoadColumnSource(item, context, list_settings, simple, source);
  }
  const JuxLib::CJuxObject attribute =
      fed ? item.definition : GetObjectVariable(context, "attrdef");
  return LoadUserAttributeSource(attribute, context, list_settings, source);
}

// Every column item of `item` whose path is the column's takes its width
// and caption, the first column last.
void ApplyColumnsToDefinedItems(Item& item, const CJuxValue& columns,
                                const JuxLib::CJuxTransaction& transaction) {
  for (std::uint32_t i = columns.GetValueCount(); i-- > 0;) {
    const CJuxAggregate column = CJuxAggregate::FromValue(JuxLib::GetListElement(columns, i));
    const CJuxValueArray path = AggregateGetObjectList_columnpath(column);
    for (auto* node = item.children.GetHead(); node != nullptr; node = node->next) {
      if (!IsColumnItem(*node->element)) continue;
      auto* child = static_cast<ColumnItem*>(node->element);
      if (!SameAttributePath(child->attribute_path.definitions, path, transaction)) continue;
      child->SetWidth(column.GetAttributeValue(*JuxRef_columnwidth(), 0));
      child->setting_caption =
          JuxLib::CJuxString::ToAnsiStr(column.GetStr(transaction, *JuxRef_fieldlabel()));
    }
  }
}

// The defined column items shown: as the continuation is reported, unless
// their layout hides them: a mirror or a layout-only cell while no rows
// remain beyond those written (`more`), one without its own continuation
// while the `simple` set is shown.
void ShowDefinedItems(Item& item, bool reported, bool more, bool simple) {
  for (auto* node = item.children.GetHead(); node != nullptr; node = node->next) {
    if (!IsColumnItem(*node->element)) continue;
    auto* child = static_cast<ColumnItem*>(node->element);
    const bool hidden = (!more && (child->mirror || child->IsLayoutOnly())) ||
                        (simple && !child->stored_continuation);
    const bool alternative = (child->column_flags & ColumnItem::kAlternativeColumn) != 0;
    const bool offered = (child->column_flags & ColumnItem::kOfferedColumn) != 0;
    child->shown = !hidden && (reported ? alternative : !alternative && offered);
  }
}

// How a column made from a column setting is set up: under the list, as
// its field's other columns are, its control found for its attribute.
ItemSetupArguments ColumnSetupUnder(Item& list, ViewProcessContext& context) {
  ItemSetupArguments arguments;
  arguments.context = &context;
  arguments.transaction = context.transaction;
  arguments.parent = &list;
  arguments.parent_identifier_path = list.identifier_path;
  arguments.parent_reference_path = list.reference_path;
  arguments.parent_definition = list.definition;
  arguments.parent_properties = &list.properties;
  arguments.parent_definition_flags = list.definition_flags;
  arguments.parent_entries = &list.parent_entries;
  return arguments;
}

// Moves the last child to the front.
void MoveLastToFront(ItemContainer& children) {
  auto* previous = children.GetHead();
  if (previous == nullptr || previous->next == nullptr) return;
  while (previous->next->next != nullptr) previous = previous->next;
  children.MoveToHead(previous, previous->next);
}

}  // namespace

HRESULT Item::AddColumnItemFromSetting(ViewProcessContext& context, const CJuxAggregate& column,
                                       bool is_fuzzy) {
  const CJuxValueArray path = AggregateGetObjectList_columnpath(column);
  const WytGuiBase::AnsiStr given_caption =
      JuxLib::CJuxString::ToAnsiStr(column.GetStr(context.transaction, *JuxRef_fieldlabel()));
  const CJuxValue position = column.GetAttributeValue(*JuxRef_fieldlayout(), 0);
  return AddColumnItem(
      context, path, given_caption, column.GetAttributeValue(*JuxRef_columnwidth(), 0),
      static_cast<std::int32_t>(AggregateGetEnum_columnsort(column).ToInteger()),
      static_cast<std::int32_t>(AggregateGetEnum_columngroup(column).ToInteger()),
      JuxLib::HasValue(position) ? static_cast<std::int32_t>(position.ToInteger()) : -1,
      AggregateGetBoolean_columnfixed(column).ToBoolean(),
      AggregateGetObjectList_fieldobjects(column), is_fuzzy,
      AggregateGetBoolean_fieldplain(column).ToBoolean());
}

HRESULT Item::AddColumnItem(ViewProcessContext& context, const CJuxValueArray& path,
                            const WytGuiBase::AnsiStr& given_caption, const CJuxValue& given_width,
                            std::int32_t direction, std::int32_t number, std::int32_t position,
                            bool is_fixed, const CJuxValueArray& objects, bool is_fuzzy,
                            bool no_plain) {
  auto* previous = static_cast<ItemContainer::Node*>(nullptr);
  // A new column is set up from the first offered column of its path (an
  // in-place edit item, whose control it takes), with the field object of
  // the first offered column up to it that has one, else the list's.
  ColumnItem* pattern = nullptr;
  JuxLib::CJuxObject field_object;
  for (auto* node = children.GetHead(); node != nullptr; previous = node, node = node->next) {
    auto* child = dynamic_cast<ColumnItem*>(node->element);
    if (child == nullptr || (child->column_flags & ColumnItem::kOfferedColumn) == 0) continue;
    const bool same =
        SameAttributePath(child->attribute_path.definitions, path, context.transaction);
    if (pattern == nullptr) {
      if (!JuxLib::HasValue(field_object)) field_object = child->field_definition;
      if (same) pattern = child;
    }
    if (!same || !IsColumnItem(*child)) continue;
    children.MoveToHead(previous, node);
    child->shown = true;
    child->caption = given_caption;
    if (child->caption.IsEmpty() && path.GetCount() > 0) {
      child->caption = JuxLib::CJuxString::ToAnsiStr(
          JuxLib::CJuxObject::FromValue(path[path.GetCount() - 1]).GetName(context.transaction));
    }
    child->SetWidth(given_width);
    child->sort_direction = direction;
    child->sort_number = number;
    child->sort_position = position;
    child->fixed = is_fixed;
    child->plain_column = !no_plain;
    child->fuzzy = is_fuzzy;
    child->RegisterColumnObjects(objects, column_objects);
    return S_OK;
  }
  // The particle allocator answers null when it runs out.
  auto* added = new ColumnItem(0);
  if (added == nullptr) return E_OUTOFMEMORY;
  added->parent = this;
  added->field_definition = JuxLib::HasValue(field_object) ? field_object : field_definition;
  const HRESULT initialised = added->InitFromColumn(
      path, given_caption, given_width, direction, number, position, is_fixed, !no_plain, is_fuzzy);
  if (!children.Append(added)) {
    delete added;
    return E_OUTOFMEMORY;
  }
  MoveLastToFront(children);
  added->RegisterColumnObjects(objects, column_objects);
  if (FAILED(initialised)) return initialised;
  ItemSetupArguments arguments = ColumnSetupUnder(*this, context);
  arguments.source = pattern;
  return added->Setup(arguments);
}

void ColumnItem::RegisterColumnObjects(const CJuxValueArray& objects,
                                       std::vector<Item::ColumnObjects>& registry) {
  if (no_registration) return;
  has_objects = false;
  for (std::uint32_t i = 0; i < objects.GetCount(); ++i) {
    const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(objects[i]);
    auto node =
        std::find_if(registry.begin(), registry.end(),
                     [&](const Item::ColumnObjects& entry) { return entry.object == object; });
    if (node == registry.end()) node = registry.insert(registry.end(), {object, {}});
    node->columns.insert(node->columns.begin(), this);
    has_objects = true;
  }
}

HRESULT Item::PrepareColumnItems(ViewProcessContext& context) {
  CJuxValue state;
  if (const HRESULT read = GetState(&context, &state); FAILED(read)) return read;
  CJuxDictionary list_settings = CJuxDictionary::FromValue(state.Scalar());
  if (!JuxLib::HasValue(list_settings)) return S_OK;
  bool more = false;
  bool simple = false;
  const bool reported = GetContinuationFlags(context, &more, &simple);
  ColumnSource source;
  HRESULT result = LoadListSource(*this, context, list_settings, simple, source);
  if (column_items) {
    if (NeedsAttributeColumns()) result = AddAggregateAttributeColumns(context);
    ShowDefinedItems(*this, reported, more, simple);
    if (source.columns.GetValueCount() > 0 && SUCCEEDED(result)) {
      ApplyColumnsToDefinedItems(*this, source.columns, context.transaction);
    }
    return result;
  }
  if (source.columns.GetValueCount() == 0) {
    for (auto* node = children.GetHead(); node != nullptr; node = node->next) {
      if (!IsColumnItem(*node->element)) continue;
      auto* child = static_cast<ColumnItem*>(node->element);
      child->shown = (child->column_flags & ColumnItem::kOfferedColumn) != 0;
    }
    return result;
  }
  for (auto* node = children.GetHead(); node != nullptr; node = node->next) {
    node->element->shown = false;
  }
  for (ColumnObjects& registered : column_objects) registered.columns.clear();
  // Each column item moves to the front: backwards they end in order, the
  // fuzzy columns after the columns.
  for (const auto& [columns, is_fuzzy] :
       {std::pair{source.fuzzy_columns, true}, std::pair{source.columns, false}}) {
    for (std::uint32_t i = columns.GetValueCount(); i-- > 0 && SUCCEEDED(result);) {
      result = AddColumnItemFromSetting(
          context, CJuxAggregate::FromValue(JuxLib::GetListElement(columns, i)), is_fuzzy);
    }
  }
  return result;
}
