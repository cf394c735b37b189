/*
 * Binds a pick list to an attribute and writes it as a Pick element for editing or viewing.
 * BindAttribute settles the kind, the entries and the defaults for sort order and input type, and
 * the option readers fall back on those defaults when the page gives no option. EditValue and
 * ViewValue then follow the same path: reset the state, open the element, set its attributes, let
 * WritePickOptions fill it and close it. The first failure on that path ends the writing and is
 * returned.
 */
#include "references/xmlpick.h"

#include "framework/changeoption.h"
#include "framework/controltelemetry.h"
#include "framework/optionreaders.h"
#include "framework/optiontexts.h"
#include "h/juxrefs.h"
#include "juxlib/transaction.h"
#include "juxlib/valueconvert.h"

#include <algorithm>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using PickAttribute = CmGen::OVTZIRK_1_1001_SchemaPick::Attribute;
using PickElement = CmGen::OVTZIRK_1_1001_SchemaPick::Element;

namespace {

constexpr std::int32_t kMaxColumns = 10;

// The status of a definition or type read for the binding.
HRESULT StatusOf(const CJuxValue& value) {
  // A failed read arrives as a status value, so its own error is returned before the value is
  // tested for being blank.
  if (value.GetTag() == JuxLib::JuxTag::kStatus && FAILED(value.GetResult())) {
    return value.GetResult();
  }
  return JuxLib::HasValue(value) ? S_OK : OLE_E_BLANK;
}

}  // namespace

// The order is read only when the type has one set. Otherwise the blank result lets BindAttribute
// fall back to 0.
CJuxValue ObjectGetEnum_1_152(const CJuxValue& object, const JuxLib::CJuxTransaction& transaction) {
  const CJuxObject type = CJuxObject::FromValue(object);
  if (!type.HasAttributeValue(transaction, *JuxRef_enumsortorder()).ToBoolean()) return {};
  return ObjectGetEnum_enumsortorder(type, transaction);
}

CJuxValueArray MakeEnumList(const CJuxValue& value) {
  CJuxValueArray list;
  // A value that does not convert gives an empty list, not one filled halfway.
  if (FAILED(list.AssignOrEmpty(value, JuxLib::CJuxType::ENUM))) list = CJuxValueArray();
  return list;
}

HRESULT CXMLPick::BindAttribute(const CJuxValue* attribute, const char* name,
                                std::uint64_t reserved) {
  // The base result is only logged or dropped here, since a failed read of the definition shows up
  // in attribute_definition, which is checked below. The kind is reset first, so a binding that
  // fails leaves kUnsupported and not the kind of an earlier one.
  DropResult("binding the pick list", CXMLPickBase::BindAttribute(attribute, name, reserved));
  pick_kind = kUnsupported;
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const CJuxObject definition = CJuxObject::FromValue(attribute_definition);
  const CJuxValue type = JuxLib::HasValue(definition)
                             ? definition.GetAttributeValue(transaction, *JuxRef_attrtype())
                             : CJuxValue();
  HRESULT hr = StatusOf(attribute_definition);
  if (SUCCEEDED(hr)) hr = StatusOf(type);
  if (SUCCEEDED(hr)) {
    const CJuxObject type_object = CJuxObject::FromValue(type);
    if (definition.HasClass(*JuxRef_EnumAttribute()).ToBoolean()) {
      pick_kind = kEnumerationPick;
      default_sort_mode = ObjectGetEnum_1_152(type, transaction);
      enum_entries = ObjectGetAggregateList_enumentries(type_object, transaction);
      // Cleared first because the loop only appends, and a second binding would otherwise keep the
      // exclusions of the first.
      excluded_values = CJuxValueArray();
      const CJuxValue excluded = type_object.GetAttribute(transaction, *JuxRef_enumexcluded());
      for (std::uint32_t i = 0; i < excluded.GetValueCount(); ++i) {
        const JuxLib::CJuxAggregate entry =
            JuxLib::CJuxAggregate::FromValue(JuxLib::GetListElement(excluded, i));
        DropResult("listing an excluded value",
                   excluded_values.Append(JuxLib::CJuxEnum::FromInt64(
                       entry.GetAttributeValue(*JuxRef_enumvalue(), 0).ToInteger())));
      }
    } else if (definition.HasClass(*JuxRef_ObjectAttribute()).ToBoolean()) {
      pick_kind = kObjectPick;
    } else {
      hr = ReportControlError(WytGuiBase::AnsiStr(
          ("no builtin support for " + JuxLib::CJuxString::ToString(definition.GetReference()))
              .c_str()));
    }
  }
  if (!JuxLib::HasValue(default_sort_mode)) default_sort_mode = JuxLib::CJuxEnum::FromInt64(0);
  // The attribute's own choice, when set, wins over the type's, even when it is false: false on
  // the attribute and true on the type gives "radio".
  const CJuxValue own_choice =
      JuxLib::HasValue(definition)
          ? definition.GetAttributeValue(transaction, *JuxRef_multiplechoice())
          : CJuxValue();
  const bool multiple = JuxLib::HasValue(own_choice)
                            ? own_choice.ToBoolean()
                            : CJuxObject::FromValue(type)
                                  .GetAttributeValue(transaction, *JuxRef_typemultiple())
                                  .ToBoolean();
  default_input_type = JuxLib::CJuxString::FromCStr(multiple ? "checkbox" : "radio");
  return hr;
}

HRESULT CXMLPick::GetLayout(std::uint32_t* layout) {
  // A null pointer is accepted, but then the layout word is not recorded either.
  if (layout == nullptr) return S_OK;
  layout_word_ = kLayout;
  *layout = kLayout;
  return S_OK;
}

std::string CXMLPick::GetTextOption(const char* name) {
  CJuxValue option;
  GetControlParameter(*this, &option, WytGuiBase::AnsiStr(name));
  return JuxLib::CJuxString::ToString(JuxLib::CJuxString::FromValue(option.Scalar()));
}

std::int32_t CXMLPick::GetColumnsOption() {
  const std::int64_t columns = GetIntegerOption(*this, "Columns", 1);
  // Clamped while still 64 bits wide, so the narrowing cannot overflow: 0 becomes 1 and 25 becomes
  // 10.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(columns, 1, kMaxColumns));
}

std::string CXMLPick::GetWidthOption() {
  const std::string width = GetTextOption("Width");
  const std::int32_t columns = GetColumnsOption();
  // Whole-number division rounds down, so three columns get "33%" each. With a single column the
  // "*" is passed on as it is.
  if (width == "*" && columns > 1) return std::to_string(100 / columns) + "%";
  return width;
}

std::int64_t CXMLPick::SortMode() {
  return GetIntegerOption(*this, "SortMode", default_sort_mode.ToInteger());
}

HRESULT CXMLPick::OpenPick() {
  const std::string width = GetWidthOption();
  std::string input_type = GetTextOption("InputType");
  // An InputType option overrides the check box or radio choice made at binding.
  if (input_type.empty()) input_type = JuxLib::CJuxString::ToString(default_input_type);
  const std::string height = GetTextOption("Height");
  return WriteElement(PickElement::kPick, nullptr,
                      {{PickAttribute::kWidth, ElementValue::FromText(width)},
                       {PickAttribute::kInptype, ElementValue::FromText(input_type)},
                       {PickAttribute::kHeight, ElementValue::FromText(height)}});
}

HRESULT CXMLPick::EditValue(const CJuxValue* value, const char* field_name) {
  const bool inverted = GetBooleanOption(*this, "InvertedSelect");
  DropResult("starting the edit", ResetState(1, 0, field_name, false, true));
  if (HRESULT hr = OpenPick(); FAILED(hr)) return hr;
  IElementStackService* stack = CmGen::OVTZIRK_1_1001_SchemaPick::GetElementStack();
  const WytGuiBase::AnsiStr change = GetChangeOption(*this);
  // These attributes belong to the Pick element just opened, so they are set before any option is
  // written inside it.
  HRESULT hr = stack->SetAttribute(PickAttribute::kIsedit, ElementValue::Boolean(true));
  if (SUCCEEDED(hr))
    hr = stack->SetAttribute(PickAttribute::kChangeop, ElementValue::FromAnsiStr(change));
  if (SUCCEEDED(hr)) hr = WritePickOptions(value != nullptr ? *value : CJuxValue(), true, inverted);
  if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(*this);
  return hr;
}

HRESULT CXMLPick::ViewValue(const CJuxValue* value) {
  const bool inverted = GetBooleanOption(*this, "InvertedSelect");
  const bool show_all = GetBooleanOption(*this, "ShowAllEntries");
  DropResult("starting the view", ResetState(0, 0, nullptr, false, true));
  const CJuxValue shown = value != nullptr ? *value : CJuxValue();
  // An empty value still needs the element when inverted, because the options missing from the
  // value are the checked ones, which is then every offered option.
  if (JuxLib::IsEmptyValue(shown) && !inverted && !show_all) return S_OK;
  if (HRESULT hr = OpenPick(); FAILED(hr)) return hr;
  HRESULT hr = CmGen::OVTZIRK_1_1001_SchemaPick::GetElementStack()->SetAttribute(
      PickAttribute::kShowallentries, ElementValue::Boolean(show_all));
  if (SUCCEEDED(hr)) hr = WritePickOptions(shown, false, inverted);
  if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(*this);
  return hr;
}
