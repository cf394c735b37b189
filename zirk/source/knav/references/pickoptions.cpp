// The options of the pick list: an enumeration's entries or the objects
// offered for the field, each as one PickOption, then the list attributes
// that depend on how many options count.
#include "framework/controltelemetry.h"
#include "framework/optionreaders.h"
#include "framework/optiontexts.h"
#include "framework/valuepathvariables.h"
#include "h/argumentrecord.h"
#include "h/juxrefs.h"
#include "juxlib/juxtoolsobjectsort.h"
#include "juxlib/juxtoolssort.h"
#include "juxlib/transaction.h"
#include "juxlib/valueconvert.h"
#include "references/objectset.h"
#include "references/xmlpick.h"

#include <vector>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using PickAttribute = CmGen::OVTZIRK_1_1001_SchemaPick::Attribute;

namespace {

// Flag-word bit of the context menu of an object's argument.
constexpr std::uint64_t kFlagObjectContextMenu = 1ull << 31;
// The argument's flags: the context menu, and the object information.
constexpr std::uint32_t kArgumentContextMenu = 1;
constexpr std::uint32_t kArgumentObjectInfo = 64;
constexpr const char* kOptionValuePlaceholder = "{option_value}";

bool Contains(const CJuxValueArray& list, const CJuxValue& value) {
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    if (list[i] == value) return true;
  }
  return false;
}

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

}  // namespace

HRESULT CXMLPick::WritePickOptions(const CJuxValue& value, bool edit, bool inverted) {
  std::uint32_t counted = 0;
  HRESULT hr = S_OK;
  if (pick_kind == kEnumerationPick) {
    hr = WriteEnumerationOptions(value, edit, inverted, &counted);
  } else if (pick_kind == kObjectPick) {
    hr = WriteObjectOptions(value, edit, inverted, &counted);
  } else {
    return ReportControlErrorText("unknown type of pick control");
  }
  IElementStackService* stack = CmGen::OVTZIRK_1_1001_SchemaPick::GetElementStack();
  if (SUCCEEDED(hr) && stack == nullptr) hr = E_UNEXPECTED;
  if (SUCCEEDED(hr))
    hr = stack->SetAttribute(PickAttribute::kValuetype, ElementValue::Int32(pick_kind));
  if (SUCCEEDED(hr)) {
    hr = stack->SetAttribute(PickAttribute::kColumns,
                             ElementValue::Int32(counted <= 1 ? 1 : GetColumnsOption()));
  }
  if (SUCCEEDED(hr)) {
    hr = stack->SetAttribute(
        PickAttribute::kSelectall,
        ElementValue::Boolean(edit && counted > 1 && GetBooleanOption(*this, "ShowSelectAll")));
  }
  if (SUCCEEDED(hr)) {
    hr =
        stack->SetAttribute(PickAttribute::kSingleselect,
                            ElementValue::Boolean(edit && GetBooleanOption(*this, "SingleSelect")));
  }
  return hr;
}

HRESULT CXMLPick::WriteEnumerationOptions(const CJuxValue& value, bool edit, bool inverted,
                                          std::uint32_t* counted) {
  const bool show_all = GetBooleanOption(*this, "ShowAllEntries");
  const CJuxValueArray values = MakeEnumList(value);
  CJuxValueArray candidates;
  DropResult("reading the value hints", GetValueHintValues(&candidates));
  if (candidates.GetCount() == 0) candidates = enum_entries;
  CJuxValue entries = candidates;
  const JuxLib::CJuxType kind = candidates.GetType();
  if (kind == JuxLib::CJuxType::INTEGERARRAY || kind == JuxLib::CJuxType::ENUMARRAY) {
    CJuxValueArray chosen;
    for (std::uint32_t i = 0; i < candidates.GetCount(); ++i) {
      for (std::uint32_t k = 0; k < enum_entries.GetCount(); ++k) {
        const JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::FromValue(enum_entries[k]);
        if (entry.GetAttributeValue(*JuxRef_enumvalue(), 0).ToInteger() ==
            candidates[i].ToInteger()) {
          DropResult("choosing a hinted entry", chosen.Append(enum_entries[k]));
          break;
        }
      }
    }
    entries = CJuxValueArray::FromAggregates(chosen.GetData(), chosen.GetCount());
  }
  HRESULT hr = S_OK;
  if (inverted) hr = StoreShownEntries(entries, CJuxValueArray(), CJuxValueArray());
  if (entries.GetType() != JuxLib::CJuxType::AGGREGATEARRAY) {
    *counted = edit || show_all ? 0 : values.GetCount();
    return hr;
  }
  CJuxValueArray ordered;
  DropResult("listing the entries", ordered.Assign(entries));
  if (const std::int64_t mode = SortMode(); mode != 0 && SUCCEEDED(hr)) {
    JuxTools::JuxSortEnumEntries sort(GetTransaction(), GetShowReferenceOption(*this).ToBoolean());
    hr = sort.Init(ordered);
    if (SUCCEEDED(hr)) hr = sort.Sort(mode == 1);
    if (SUCCEEDED(hr)) ordered = sort.GetSorted();
  }
  for (std::uint32_t i = 0; i < ordered.GetCount() && SUCCEEDED(hr); ++i) {
    const JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::FromValue(ordered[i]);
    const std::int64_t number = entry.GetAttributeValue(*JuxRef_enumvalue(), 0).ToInteger();
    const CJuxValue enumerated = JuxLib::CJuxEnum::FromInt64(number);
    if (Contains(excluded_values, enumerated)) continue;
    const bool checked = Contains(values, enumerated) != inverted;
    if (!edit && !checked && !show_all) continue;
    const std::string text = GetEntryText(entry);
    hr = WritePickOption(ElementValue::FromText(text), ElementValue::Int64(number),
                         ElementValue::Boolean(checked));
    if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(*this);
  }
  *counted = edit || show_all ? ordered.GetCount() : values.GetCount();
  return hr;
}

HRESULT CXMLPick::GatherObjectEntries(const CJuxValueArray& values, CJuxValueArray* entries,
                                      CJuxValueArray* path_objects, CJuxValueArray* path_indices) {
  // The path comes first in every case: the post builds the entries' key
  // from it, so the page must too.
  const HRESULT hr = GetValuePath(path_objects, path_indices);
  DropResult("reading the value hints", GetValueHintValues(entries));
  if (entries->GetCount() == 0) {
    const CJuxValue& current = GetCurrentObject();
    const CJuxObject target =
        CJuxObject::FromValue(JuxLib::HasValue(current) ? current : attribute_definition);
    const JuxLib::CJuxTransaction& transaction = GetTransaction();
    DropResult("setting the value path",
               SetValuePathVariables(transaction, *path_objects, *path_indices));
    const CJuxValue kind = JuxLib::CJuxEnum::FromInt64(2);
    CJuxValue offered = CJuxValueArray();
    CJuxValue filtered;
    if (SUCCEEDED(ObjectCallAction_GetSelectableObjects(
            target, transaction, attribute_definition, kind, CJuxValue(), offered, CJuxValue(),
            CJuxValue(), CJuxValue(), CJuxValue(), CJuxValue())) &&
        SUCCEEDED(ObjectCallAction_FilterSelectableObjects(
            target, transaction, attribute_definition, kind, offered, filtered, CJuxValue(),
            CJuxValue(), CJuxValue(), CJuxValue()))) {
      DropResult("taking the offered objects", entries->AssignOrEmpty(offered));
    }
    DropResult("clearing the value path",
               SetValuePathVariables(transaction, CJuxValueArray(), CJuxValueArray()));
  }
  // A chosen object the entries lack goes in front, once.
  const ObjectSet chosen(values);
  std::vector<bool> offered(values.GetCount(), false);
  for (std::uint32_t i = 0; i < entries->GetCount(); ++i) {
    if (const std::int64_t k = chosen.Find((*entries)[i]); k >= 0) offered[k] = true;
  }
  std::uint32_t front = 0;
  for (std::uint32_t k = 0; k < values.GetCount(); ++k) {
    const std::int64_t first = chosen.Find(values[k]);
    if (offered[k] || (first >= 0 && first < k)) continue;
    DropResult("adding a chosen object", entries->Insert(front++, values[k]));
  }
  return hr;
}

HRESULT CXMLPick::WriteObjectOptions(const CJuxValue& value, bool edit, bool inverted,
                                     std::uint32_t* counted) {
  const bool show_all = GetBooleanOption(*this, "ShowAllEntries");
  const std::string thumbnail = GetTextOption("ShowThumbnail");
  IElementStackService* stack = CmGen::OVTZIRK_1_1001_SchemaPick::GetElementStack();
  if (stack == nullptr) return E_UNEXPECTED;
  HRESULT hr = S_OK;
  if (!thumbnail.empty())
    hr = stack->SetAttribute(PickAttribute::kTn, ElementValue::FromText(thumbnail));
  if (SUCCEEDED(hr) && GetBooleanOption(*this, "Enhanced")) {
    hr = stack->SetAttribute(PickAttribute::kEnhanced, ElementValue::Boolean(true));
  }
  if (FAILED(hr)) return hr;
  CJuxValueArray values;
  DropResult("listing the value's objects", values.AssignOrEmpty(value, JuxLib::CJuxType::OBJECT));
  CJuxValueArray entries;
  if (edit || inverted || show_all) {
    CJuxValueArray path_objects;
    CJuxValueArray path_indices;
    hr = GatherObjectEntries(values, &entries, &path_objects, &path_indices);
    if (inverted && SUCCEEDED(hr)) {
      hr = StoreShownEntries(CJuxValueArray::FromObjects(entries.GetData(), entries.GetCount()),
                             path_objects, path_indices);
    }
  }
  const ObjectSet chosen(values);
  CJuxValueArray shown;
  if (edit || show_all) {
    shown = entries;
    if (const std::int64_t mode = SortMode(); mode != 0) {
      const bool by_reference = GetShowReferenceOption(*this).ToBoolean() ||
                                (GetFlags() & CXMLPick::kFlagShowReference) != 0;
      DropResult("sorting the offered objects",
                 by_reference
                     ? JuxTools::JuxSortByReference(shown, nullptr, mode == 1)
                     : JuxTools::JuxSortByName(GetTransaction(), shown, nullptr, mode == 1, false));
    }
  } else if (inverted) {
    for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
      if (!chosen.Contains(entries[i])) {
        DropResult("listing an unchosen object", shown.Append(entries[i]));
      }
    }
  } else {
    shown = values;
  }
  const ObjectOptions options = ReadObjectOptions(edit);
  for (std::uint32_t i = 0; i < shown.GetCount() && SUCCEEDED(hr); ++i) {
    const bool checked = chosen.Contains(shown[i]) != inverted;
    hr = WriteObjectOption(shown[i], (edit || show_all) && checked, options);
  }
  *counted = shown.GetCount();
  return hr;
}

CXMLPick::ObjectOptions CXMLPick::ReadObjectOptions(bool edit) {
  ObjectOptions options;
  options.enhanced = GetBooleanOption(*this, "Enhanced");
  options.show_reference =
      GetShowReferenceOption(*this).ToBoolean() || (GetFlags() & kFlagShowReference) != 0;
  options.show_icon = GetBooleanOption(*this, "ShowIcon");
  const bool info = GetBooleanOption(*this, "ShowObjectInfo", true);
  const bool menu = GetBooleanOption(*this, "ObjectContextMenu", true);
  options.with_argument = info || menu;
  std::uint32_t flags = 0;
  if (menu && (GetFlags() & kFlagObjectContextMenu) != 0) flags += kArgumentContextMenu;
  if (info) flags += kArgumentObjectInfo;
  // The fields after the identification are the same for every object.
  ArgumentRecord record;
  if (!edit) record.edit_mark = ArgumentRecord::kNotEditable;
  record.context_field7 = WytGuiBase::AnsiStr("0");
  record.flags = WytGuiBase::AnsiStr(std::to_string(flags).c_str());
  options.argument_tail = JoinKeyParts(record).GetChars();
  options.friendly_template = GetTextOption("ShowFriendlyUrl");
  return options;
}

HRESULT CXMLPick::WriteObjectOption(const CJuxValue& value, bool checked,
                                    const ObjectOptions& options) {
  // An object is read in place: a copy of each option's handle would count
  // a reference. Anything else is converted as the kernel converts it.
  const CJuxValue& scalar = value.Scalar();
  const bool in_place = scalar.GetTag() == JuxLib::JuxTag::kObject;
  const CJuxObject converted = in_place ? CJuxObject() : CJuxObject::FromValue(value);
  const CJuxObject& object = in_place ? static_cast<const CJuxObject&>(scalar) : converted;
  const ObjectDisplay display = GetObjectDisplay(object, options);
  const bool valid = JuxLib::HasValue(object);
  // The identification is the address, with "@v" and the version for a
  // version object: one text gives both.
  const std::string identification =
      valid ? JuxLib::CJuxString::ToString(object.GetIdentification()) : std::string();
  const std::string address = identification.substr(0, identification.find("@v"));
  const std::string argument =
      valid && options.with_argument ? identification + options.argument_tail : std::string();
  const std::string friendly =
      options.friendly_template.empty()
          ? std::string()
          : Replaced(options.friendly_template, kOptionValuePlaceholder, address);
  HRESULT hr = WritePickOption(
      ElementValue::FromText(display.text), ElementValue::FromText(address),
      checked ? ElementValue::Boolean(true) : ElementValue(), ElementValue::FromText(display.icon),
      ElementValue::FromText(display.image_url), ElementValue::FromText(argument),
      ElementValue::FromText(display.class_name), ElementValue::FromText(friendly));
  if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(*this);
  return hr;
}
