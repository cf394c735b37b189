#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxtools.h"
#include "juxlib/juxtoolsmenus.h"
#include "juxlib/juxtoolstext.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/controldefinitions/controldefinitionqueue.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itemdefinitionrecord.h"
#include "viewtree/setup/applicationbranches.h"
#include "viewtree/setup/branchtargets.h"
#include "viewtree/setup/controldefinition.h"
#include "viewtree/setup/controlparameter.h"
#include "viewtree/setup/entryvaluescope.h"
#include "viewtree/setup/itemcontrolwriter.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/tree/columnitem.h"

#include <array>

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

constexpr std::uint64_t Bit(int n) { return std::uint64_t{1} << n; }

// Properties a child takes from its parent when it has none of its own.
constexpr std::int32_t kInheritedIds[] = {38, 25, 41, 27, 64, 21, 53, 35, 2};
// Definition flag bit 1 clears the property-11 byte of an item with a
// path byte; bit 4 gives stored flag bit 55.
constexpr std::uint32_t kDefinitionFlagPathClears11 = 0x2;
constexpr std::uint32_t kDefinitionFlag55 = 0x10;
// The item mode that gives stored flag bit 45.
constexpr std::int32_t kMode45 = 2;

bool ObjectHasClass(const CJuxObject& object, JuxLib::CJuxObjectCache* class_object) {
  return object.HasClass(*class_object).ToBoolean();
}

// The kernel reference of the path element `index`.
AnsiStr ElementName(const AttributePath& path, std::uint32_t index,
                    const CJuxTransaction& transaction) {
  return JuxLib::CJuxString::ToAnsiStr(
      CJuxObject::FromValue(path.definitions[index]).GetName(transaction));
}

bool IsInherited(std::int32_t id) {
  for (const std::int32_t inherited : kInheritedIds) {
    if (inherited == id) return true;
  }
  return false;
}

// What the definition object says of the attribute.
void ReadDefinition(Item& item, const CJuxTransaction& transaction) {
  const CJuxObject& definition = item.definition;
  item.attribute =
      CJuxObject::FromValue(definition.GetAttributeValue(transaction, *JuxRef_attrtype()));
  if (definition.HasAttributeValue(transaction, *JuxRef_attrsortorder()).ToBoolean()) {
    item.enumeration = ObjectGetEnum_attrsortorder(definition, transaction);
  }
  if (definition.HasAttributeValue(transaction, *JuxRef_attrnoexpand()).ToBoolean()) {
    item.definition_boolean = ObjectGetBoolean_attrnoexpand(definition, transaction).ToBoolean();
  }
  item.structure_kind = ObjectHasClass(definition, JuxRef_IntegerAttribute()) ||
                        ObjectHasClass(definition, JuxRef_FloatAttribute()) ||
                        ObjectHasClass(definition, JuxRef_CurrencyAttribute());
}

// The multiple, unique and class switches of an item showing an attribute.
void ReadAttributeSwitches(Item& item, const CJuxTransaction& transaction) {
  const CJuxObject& definition = item.definition;
  item.multiple = JuxTools::IsMultipleAttribute(transaction, definition, item.attribute);
  item.unique = JuxTools::IsUniqueAttribute(transaction, definition, item.attribute);
  item.candidate = ObjectHasClass(definition, JuxRef_ObjectAttribute());
  if (ObjectHasClass(definition, JuxRef_AggregateAttribute())) {
    item.unique_list = ObjectGetObjectList_aggrkeyattributes(item.attribute, transaction);
    item.unique_second_list = ObjectGetObjectList_aggrattributes(item.attribute, transaction);
    item.unique = item.unique && item.unique_list.GetCount() > 0;
  } else if (item.unique) {
    DropResult("listing the unique attribute", item.unique_list.Append(definition));
  }
}

// The parent's path, "." and the kernel reference of each path element.
void BuildReferencePath(Item& item, const AnsiStr& parent_path,
                        const CJuxTransaction& transaction) {
  item.reference_path = parent_path;
  for (std::uint32_t i = 0; i < item.attribute_path.GetCount(); ++i) {
    item.reference_path.AppendChar('.');
    item.reference_path.AppendAnsiStr(ElementName(item.attribute_path, i, transaction));
  }
}

// The parent's identifier path, "_" when it is not empty, the own name.
void BuildIdentifierPath(Item& item, const AnsiStr& parent_path) {
  item.identifier_path = parent_path;
  if (!parent_path.IsEmpty()) item.identifier_path.AppendChar('_');
  item.identifier_path.AppendAnsiStr(item.name);
}

// Whether some child carries its marker, and whether all do.
void MarkChildren(Item& item) {
  item.any_child = false;
  item.all_children = true;
  if (item.children.GetCount() > 0 && !item.flat) {
    for (auto* node = item.children.GetHead(); node != nullptr; node = node->next) {
      if (node->element->marker) {
        item.any_child = true;
      } else {
        item.all_children = false;
      }
    }
  }
  if (!item.any_child) item.all_children = false;
  item.marked_child = item.any_child;
}

std::uint64_t ComputeStoredFlags(const Item& item, const ItemDefinitionRecord* record) {
  const bool path_bytes = item.property14 || item.bit49_marker;
  std::uint64_t flags = 1;
  if (path_bytes || record == nullptr || !record->scope_path_needs_property) flags |= Bit(62);
  if (path_bytes) flags |= Bit(49);
  if (item.bit6_byte) flags |= Bit(6);
  if (item.builds_reference_path) flags |= Bit(3);
  if (item.bit8_byte) flags |= Bit(8);
  if ((item.definition_flags & kDefinitionFlag55) != 0) flags |= Bit(55);
  if (item.item_mode == kMode45) flags |= Bit(45);
  return flags;
}

// The applicable properties (own list, then inherited ones), routed.
HRESULT AddProperties(Item& item, const ItemSetupArguments& arguments) {
  const char* name = item.name.GetChars();
  const char* path = item.identifier_path.GetChars();
  if (arguments.properties != nullptr) {
    for (auto* node = arguments.properties->GetHead(); node != nullptr; node = node->next) {
      ItemProperty& entry = *node->element;
      if (entry.target_count != 0 &&
          !IsBranchTargetApplicable(entry.targets, item.object, name, path)) {
        continue;
      }
      const HRESULT hr = RouteItemProperty(item, entry);
      if (FAILED(hr)) return hr;
    }
  }
  if (arguments.parent_properties == nullptr) return S_OK;
  for (auto* node = arguments.parent_properties->GetHead(); node != nullptr; node = node->next) {
    ItemProperty& entry = *node->element;
    if (!IsInherited(entry.Id()) || FindProperty(item.properties, entry.Id()) != nullptr) continue;
    const HRESULT hr = RouteItemProperty(item, entry);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

// Takes the source item's lists and applies its properties again.
HRESULT CopyFromSource(Item& item, const Item& source) {
  for (auto* node = source.properties.GetHead(); node != nullptr; node = node->next) {
    const HRESULT hr = RouteItemProperty(item, *node->element);
    if (FAILED(hr)) return hr;
  }
  if (!item.branch_names.AppendList(source.branch_names) ||
      !item.branch_entries.AppendList(source.branch_entries) ||
      !item.parent_entries.AppendList(source.parent_entries) ||
      !item.own_entries.AppendList(source.own_entries)) {
    return E_OUTOFMEMORY;
  }
  item.control_writer = source.control_writer;
  return S_OK;
}

// The aggregates of the record's target holders that name the item.
HRESULT AddBranchTargets(Item& item, const ItemDefinitionRecord& record) {
  for (auto* node = record.branch_targets.GetHead(); node != nullptr; node = node->next) {
    const TargetHolder& holder = *node->element;
    if (!IsBranchTargetApplicable(holder.targets, item.object, item.name.GetChars(),
                                  item.identifier_path.GetChars())) {
      continue;
    }
    const HRESULT hr = item.branch_targets.Append(holder.aggregate);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

// Files one applicable entry: as an own entry, or under each branch name
// it applies by (`names`); and once more for the parent when it says so.
bool FileBranchEntry(Item& item, TemplateBranchEntry* entry, const WytGuiBase::Queue& names) {
  if (entry->own) {
    if (!item.own_entries.Append(entry)) return false;
  } else {
    for (auto* name = names.GetHead(); name != nullptr; name = name->next) {
      if (!item.branch_names.Append(name->element) || !item.branch_entries.Append(entry)) {
        return false;
      }
    }
  }
  return !entry->for_parent || item.parent_entries.Append(entry);
}

HRESULT AddBranchEntries(Item& item, const WytGuiBase::LinkedList<TemplateBranchEntry*>& entries) {
  for (auto* node = entries.GetHead(); node != nullptr; node = node->next) {
    TemplateBranchEntry* entry = node->element;
    WytGuiBase::Queue names;
    if (!IsBranchEntryApplicable(entry->targets, item.object, item.name.GetChars(),
                                 item.identifier_path.GetChars(), nullptr, nullptr, names)) {
      continue;
    }
    if (!FileBranchEntry(item, entry, names)) return E_OUTOFMEMORY;
  }
  return S_OK;
}

// The branch entries and properties of the definition that apply to the
// item.
HRESULT AddDefinitionEntries(Item& item, const ItemSetupArguments& arguments) {
  if (arguments.branch_entries != nullptr) {
    const HRESULT hr = AddBranchEntries(item, *arguments.branch_entries);
    if (FAILED(hr)) return hr;
  }
  return AddProperties(item, arguments);
}

// The values of the control parameters that apply to the item; blank
// without parameters.
CJuxValue CollectParameters(const Item& item, const ItemSetupArguments& arguments) {
  if (arguments.control_parameters == nullptr) return CJuxValue();
  return CollectControlParameters(*arguments.control_parameters, item.object, item.name.GetChars(),
                                  item.identifier_path.GetChars());
}

// The value of the writer's first list-view control; blank when none.
CJuxValue ListViewControl(const VCControlWriter& writer) {
  for (auto* node = writer.definitions.GetHead(); node != nullptr; node = node->next) {
    if (node->element->prog_id.View() == kListViewWriterProgId) {
      return node->element->control_object;
    }
  }
  return CJuxValue();
}

void SetContainerControl(VC& container, const CJuxObject& definition, const AnsiStr& control_id,
                         const CJuxValue& value) {
  container.attribute = definition;
  container.control_id = control_id;
  container.control_object = value;
}

// The containers of an item with children: a flat view, or a list view
// and, for a multiple object attribute shown without a reference path, a
// menubar bound to the menu the attribute gives its bar (none without one).
void SetupContainers(Item& item, const AnsiStr& control_id, const CJuxTransaction& transaction) {
  if (item.flat) {
    SetContainerControl(item.flat_view, item.definition, control_id, CJuxValue());
    return;
  }
  SetContainerControl(item.list_view, item.definition, control_id,
                      ListViewControl(item.control_writer));
  if (!item.builds_reference_path && item.candidate && item.multiple) {
    const CJuxObject menu = JuxTools::GetMenu(transaction, CJuxValue(), item.definition,
                                              CJuxValue(), JuxTools::kMenuTypeBar);
    SetContainerControl(item.menubar, item.definition, AnsiStr(),
                        JuxLib::HasValue(menu) ? CJuxValue(menu) : CJuxValue());
  }
}

HRESULT SetupApplicationBranches(Item& item, const CJuxTransaction& transaction) {
  JuxLib::CJuxValueArray apps;
  if (const HRESULT hr = item.GetBranchApps(transaction, apps); FAILED(hr)) return hr;
  if (apps.GetCount() == 0) return S_OK;
  item.branch_apps = apps;
  return CollectItemApplicationBranches(item, transaction, apps);
}

// JUX.1.1.1.164 of the definition: true unless it holds the boolean false.
bool ReadListed(const CJuxObject& definition, const CJuxTransaction& transaction) {
  const CJuxValue listed = definition.GetAttributeValue(transaction, *JuxRef_attrlisted());
  return listed.GetTag() != JuxLib::JuxTag::kBoolean || listed.ToBoolean();
}

// `arguments` with `parent` handing down its paths, definition,
// properties, flags and parent entries.
ItemSetupArguments UnderParent(const ItemSetupArguments& arguments, Item& parent) {
  ItemSetupArguments under = arguments;
  under.parent_identifier_path = parent.identifier_path;
  under.parent_reference_path = parent.reference_path;
  under.parent = &parent;
  under.parent_definition = parent.definition;
  under.parent_properties = &parent.properties;
  under.parent_definition_flags = parent.definition_flags;
  under.parent_entries = &parent.parent_entries;
  return under;
}

HRESULT SetupChildren(Item& item, const ItemSetupArguments& arguments) {
  ItemSetupArguments child = UnderParent(arguments, item);
  child.source = nullptr;
  for (auto* node = item.children.GetHead(); node != nullptr; node = node->next) {
    const HRESULT hr = node->element->Setup(child);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

// The control definitions of the shown attribute, kept as long as the item;
// they list the client files of the request's dispatcher.
void QueueItemControls(Item& item, const ItemSetupArguments& arguments) {
  AttributeDefinitionQuery query;
  query.attribute_definition = item.definition;
  query.template_name = item.control_writer.template_name;
  if (arguments.context != nullptr) query.dispatcher = arguments.context->view_object;
  QueueAttributeDefinitions(item.control_writer, item.control_definitions, arguments.transaction,
                            query);
}

bool HoldsFixedValue(const Item& item) { return JuxLib::HasValue(item.fixed_value); }

// The bytes and scope switches the set-up ends with.
void SetFinalSwitches(Item& item, const ItemSetupArguments& arguments) {
  const bool path_bytes = item.property14 || item.bit49_marker;
  const ItemDefinitionRecord* record = item.setup_record;
  if ((record != nullptr && !record->keeps_property11) ||
      ((item.definition_flags & kDefinitionFlagPathClears11) != 0 && path_bytes)) {
    item.property11 = false;
  }
  if (!HoldsFixedValue(item)) {
    item.flag2_without_reference_path = arguments.flag2 && !item.builds_reference_path;
    if (record != nullptr && record->asks_bit6) item.bit6_byte = true;
    item.listed = ReadListed(item.definition, arguments.transaction);
  }
  item.switch_flag1 = arguments.flag1;
  item.switch_property_byte = item.property11;
  item.switch_candidate_class = item.candidate;
  item.switch_children_without_text =
      arguments.flag1 && !item.candidate
          ? item.any_child
          : item.children.GetCount() > 0 && item.control_writer.template_name.IsEmpty();
  item.switch_definition_bit0 = (item.definition_flags & 0x1) != 0;
  item.switch_bit8 = item.bit8_byte;
}

}  // namespace

HRESULT Item::Setup(const ItemSetupArguments& arguments) {
  const CJuxTransaction& transaction = arguments.transaction;
  definition_flags = arguments.parent_definition_flags;
  // The controls these containers create belong to the parent's container.
  for (VC* container :
       {static_cast<VC*>(&flat_view), static_cast<VC*>(&list_view), static_cast<VC*>(&base_list),
        static_cast<VC*>(&control_writer), static_cast<VC*>(&menubar)}) {
    container->owner_tag = arguments.container_context;
  }
  parent = arguments.parent;
  object_reference =
      JuxLib::CJuxString::ToAnsiStr(CJuxObject::FromValue(object).GetName(transaction));
  ReadDefinition(*this, transaction);
  if (attribute_path.GetCount() == 0) {
    const HRESULT hr = attribute_path.Append(definition, true, 0);
    if (FAILED(hr)) return hr;
    ClassifySingleObject(attribute_path);
  }
  if (!HoldsFixedValue(*this)) {
    ReadAttributeSwitches(*this, transaction);
    // A search field files its condition under its reference path.
    if (builds_reference_path || search_item) {
      BuildReferencePath(*this, arguments.parent_reference_path, transaction);
    }
  }
  BuildIdentifierPath(*this, arguments.parent_identifier_path);
  MarkChildren(*this);
  stored_flags = ComputeStoredFlags(*this, arguments.definition_record);

  setup_record = arguments.definition_record;
  if (setup_record != nullptr) {
    const HRESULT hr = AddBranchTargets(*this, *setup_record);
    if (FAILED(hr)) return hr;
  }

  const HRESULT hr = arguments.source != nullptr ? CopyFromSource(*this, *arguments.source)
                                                 : AddDefinitionEntries(*this, arguments);
  if (FAILED(hr)) return hr;
  const AnsiStr control_id = setup_record != nullptr ? setup_record->control_id : AnsiStr();
  SetupItemControlWriter(
      control_writer, definition, control_id, CollectParameters(*this, arguments),
      setup_record != nullptr ? setup_record->control_values : std::array<CJuxValue, 2>{});
  QueueItemControls(*this, arguments);
  if (children.GetCount() > 0) SetupContainers(*this, control_id, transaction);
  const HRESULT apps_hr = SetupApplicationBranches(*this, transaction);
  if (FAILED(apps_hr)) return apps_hr;
  const HRESULT children_hr = SetupChildren(*this, arguments);
  if (FAILED(children_hr)) return children_hr;

  SetFinalSwitches(*this, arguments);
  return S_OK;
}

HRESULT Item::SetupFrom(const ItemSetupArguments& arguments, Item& source) {
  ItemSetupArguments from = UnderParent(arguments, source);
  from.flag1 = source.switch_flag1;
  from.flag2 = source.switch_flag1;
  from.source = &source;
  return Setup(from);
}

HRESULT ColumnItem::Setup(const ItemSetupArguments& arguments) {
  const HRESULT hr = Item::Setup(arguments);
  if (FAILED(hr)) return hr;
  // A column made from a column setting keeps the reference it was given.
  const bool given_reference = !column_reference.IsEmpty();
  const std::uint32_t count = attribute_path.GetCount();
  for (std::uint32_t i = 0; i < count; ++i) {
    const AnsiStr element = ElementName(attribute_path, i, arguments.transaction);
    if (!given_reference) {
      if (!column_reference.IsEmpty()) column_reference.AppendChar(',');
      column_reference.AppendAnsiStr(element);
    }
    if (count > 1) {
      caption_path.AppendChar('[');
      caption_path.AppendAnsiStr(element);
      caption_path.AppendChar(']');
    }
    if (JuxTools::IsMultipleAttribute(arguments.transaction, attribute_path.definitions[i])) {
      multiple_path = true;
    }
  }
  if (third_text.IsEmpty()) third_text = name;
  return S_OK;
}

HRESULT Item::ValidateValue(ViewProcessContext* context, const CJuxValue& value,
                            std::int32_t skip) {
  if (skip != 0) return S_OK;
  if (context == nullptr) return E_POINTER;
  EntryValueScope scope;
  CJuxObject attribute_definition = definition;
  PrepareEntryValueScope(scope, *context, *this, value, attribute_definition, true);
  if (scope.changeable) return S_OK;
  const JuxLib::CJuxString name =
      CJuxObject::FromValue(context->object).GetName(context->transaction);
  return JuxTools::ErrorSub(*JuxRef_ErrNotPermitted(), name.GetChars());
}
