/*
 * Binds a field control to an attribute definition and writes its values as view or input
 * elements. BindAttribute has to come first: it settles the value kind, the layout word and the
 * members the writers read later. ViewValue and EditValue set the mode and hand over to
 * WriteValue, which chooses between formatting by the value's own type, the attribute's default
 * and the value as given. WriteByKind then picks the writer for the bound kind, and the text
 * formatters receive the control itself as both context and writer.
 */
#include "values/xmlbase.h"

#include "framework/changeoption.h"
#include "framework/contentfileoptions.h"
#include "framework/controltelemetry.h"
#include "framework/optionreaders.h"
#include "h/elementvalue.h"
#include "h/juxrefs.h"
#include "juxlib/juxtools.h"
#include "juxlib/transaction.h"
#include "values/uitextnumeric.h"
#include "values/uitextstringex.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using Attribute = CmGen::OVTZIRK_1_1001_SchemaBase::Attribute;
using Element = CmGen::OVTZIRK_1_1001_SchemaBase::Element;

namespace {

// The transaction's boolean variables that ask for booleans as text: the
// engine's slot 14, and the controls' slot 31, which asks for a selection
// box in edit mode as well.
constexpr std::int32_t kBooleanTextSlot = 14;
constexpr std::int32_t kBooleanSelectSlot = 31;

bool TransactionSwitch(const JuxLib::CJuxTransaction& transaction, const CJuxObject& component,
                       std::int32_t slot) {
  return transaction.GetVariable(component, slot, *JuxRef_Boolean()).ToBoolean();
}

// What a missing value is written as; referred to, so that a given value
// is written without a copy.
const CJuxValue kMissingValue;

// Ties an attribute class to a value kind and its layout bits. The class is held as a getter, so
// it is fetched when a field is bound and not while this table is initialized.
struct KindRow {
  JuxLib::CJuxObjectCache* (*definition_class)();
  CXMLBase::ValueKind kind;
  std::uint32_t layout;
};

// BindAttribute scans the rows in order and the first class that matches wins. An integer gets 4 |
// 0x40 = 0x44; content adds no bits, so a single content field has the layout word 0.
const KindRow kKinds[] = {
    {JuxRef_StringAttribute, CXMLBase::kString, CXMLBase::kLayoutValue},
    {JuxRef_IntegerAttribute, CXMLBase::kInteger, CXMLBase::kLayoutValue | CXMLBase::kLayoutScalar},
    {JuxRef_FloatAttribute, CXMLBase::kFloat, CXMLBase::kLayoutValue | CXMLBase::kLayoutScalar},
    {JuxRef_BooleanAttribute, CXMLBase::kBoolean, CXMLBase::kLayoutValue | CXMLBase::kLayoutScalar},
    {JuxRef_ContentAttribute, CXMLBase::kContent, 0},
    {JuxRef_EnumAttribute, CXMLBase::kEnumeration, CXMLBase::kLayoutValue},
    {JuxRef_ObjectAttribute, CXMLBase::kObject, CXMLBase::kLayoutValue},
};

// The list of numbers of the excluded-entry aggregates.
CJuxValueArray ExcludedNumbers(const CJuxValue& excluded) {
  CJuxValueArray entries;
  DropResult("reading the excluded entries", entries.Assign(excluded));
  CJuxValueArray numbers;
  for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
    DropResult("listing an excluded entry",
               numbers.Append(JuxLib::CJuxEnum::FromInt64(EnumEntryNumber(entries[i]))));
  }
  return numbers;
}

// The attribute of a definition that holds the default of `kind`; null
// for no kind.
const CJuxObject* DefaultAttribute(std::int32_t kind) {
  // The null for any other kind makes DefaultValue return a blank value without reading the
  // definition.
  switch (kind) {
    case CXMLBase::kString:
      return JuxRef_defaultstring();
    case CXMLBase::kInteger:
      return JuxRef_defaultinteger();
    case CXMLBase::kFloat:
      return JuxRef_defaultfloat();
    case CXMLBase::kBoolean:
      return JuxRef_defaultboolean();
    case CXMLBase::kContent:
      return JuxRef_defaultcontent();
    case CXMLBase::kEnumeration:
      return JuxRef_defaultenum();
    case CXMLBase::kObject:
      return JuxRef_defaultobject();
    default:
      return nullptr;
  }
}

}  // namespace

HRESULT CXMLBase::BindAttribute(const CJuxValue* attribute, const char* name,
                                std::uint64_t reserved) {
  // A failure here does not stop the binding: the kind and the members are still read below, and
  // the result stays S_OK.
  DropResult("binding the field", CXMLBaseBase::BindAttribute(attribute, name, reserved));
  const auto definition = CJuxObject::FromValue(attribute_definition);
  const JuxLib::CJuxTransaction transaction(1);
  attribute_type = definition.GetAttribute(transaction, *JuxRef_attrtype());
  // Starts again from no kind, so that a definition matching no row does not keep the kind of an
  // earlier binding.
  value_kind = kNone;
  // Whether the attribute is a list is independent of its kind: a list of strings ends up as 2 | 4
  // = 6, and a list of a type without a kind as 2.
  layout_word_ = JuxTools::IsMultipleAttribute(transaction, attribute_definition, attribute_type)
                     ? kLayoutMultiple
                     : 0;
  for (const KindRow& row : kKinds) {
    if (!definition.HasClass(*row.definition_class()).ToBoolean()) continue;
    value_kind = row.kind;
    layout_word_ |= row.layout;
    break;
  }
  switch (value_kind) {
    case kString:
      digits = definition.GetAttribute(transaction, *JuxRef_attrdigits());
      break;
    case kInteger:
      is_signed = definition.GetAttribute(transaction, *JuxRef_attrsigned());
      digits = definition.GetAttribute(transaction, *JuxRef_attrdigits());
      break;
    case kFloat:
      is_signed = definition.GetAttribute(transaction, *JuxRef_attrsigned());
      float_digits = definition.GetAttribute(transaction, *JuxRef_floatdigits());
      decimals = definition.GetAttribute(transaction, *JuxRef_floatdecimals());
      break;
    case kEnumeration: {
      const auto type = CJuxObject::FromValue(attribute_type);
      enum_entries = CJuxValueArray();
      // The entries were emptied just before, so a type that could not be read leaves the field
      // without entries instead of with those of an earlier binding.
      if (FAILED(attribute_type.GetResult())) break;
      enum_sort_order = type.GetAttribute(transaction, *JuxRef_enumsortorder());
      DropResult("reading the entries",
                 enum_entries.Assign(type.GetAttribute(transaction, *JuxRef_enumentries())));
      excluded_enum_values =
          ExcludedNumbers(type.GetAttribute(transaction, *JuxRef_enumexcluded()));
      // A type without a sort order gets 0, which leaves the entries in the order the type lists
      // them.
      if (!JuxLib::HasValue(enum_sort_order)) enum_sort_order = JuxLib::CJuxEnum::FromInt64(0);
      break;
    }
    case kObject:
      object_option = definition.GetAttribute(transaction, *JuxRef_objectoption());
      break;
    default:
      break;
  }
  return S_OK;
}

HRESULT CXMLBase::GetLayout(std::uint32_t* layout) {
  // A null pointer is accepted: nothing is stored and the call still succeeds.
  if (layout == nullptr) return S_OK;
  *layout = IsReadOnly() ? 0 : layout_word_;
  return S_OK;
}

HRESULT CXMLBase::GetDataLayout(std::uint32_t* layout) {
  if (layout == nullptr) return S_OK;
  *layout = value_kind == kContent && !IsReadOnly() ? 3 : 1;
  return S_OK;
}

HRESULT CXMLBase::EndPageElement(std::uint64_t, std::uint64_t) {
  DropResult("ending the page", ResetState(0, 0, nullptr, true, true));
  if (value_kind == kObject) {
    // The status S_FALSE stands for "not loaded", which differs from the empty array set by the
    // constructor, that is, a list that is loaded and has no classes.
    JuxLib::SetStatusValue(class_list_cache, S_FALSE);
  }
  return S_OK;
}

HRESULT CXMLBase::ViewValue(const CJuxValue* value) {
  ControlOperationEvents events(kControlEventViewValue, "CXMLBase");
  // The first argument selects the mode, 0 for view and 1 in EditValue. The reset has to precede
  // WriteValue, because the writers ask IsEditState to choose their element.
  DropResult("starting the view", ResetState(0, 0, nullptr, false, true));
  return WriteValue(value != nullptr ? *value : kMissingValue);
}

HRESULT CXMLBase::EditValue(const CJuxValue* value, const char* field_name) {
  ControlOperationEvents events(kControlEventEditValue, "CXMLBase");
  DropResult("starting the edit", ResetState(1, 0, field_name, false, true));
  return WriteValue(value != nullptr ? *value : kMissingValue);
}

bool CXMLBase::BooleanOption(const char* name) {
  if (!HasParameters()) return false;
  CJuxValue option;
  GetControlParameter(*this, &option, WytGuiBase::AnsiStr(name));
  // An option that was not given converts to false, so each switch read this way is off by
  // default.
  return option.ToBoolean();
}

bool CXMLBase::GetNotNullOption() { return BooleanOption("NotNull"); }
bool CXMLBase::GetDigitGroupingOption() { return BooleanOption("DigitGrouping"); }
bool CXMLBase::GetShowReferenceOption() {
  // Bit 6 of the flag word turns references on even when the option itself is off.
  return ::GetShowReferenceOption(*this).ToBoolean() || (GetFlags() & (1ull << 6)) != 0;
}
CJuxString CXMLBase::GetDescriptionOption() {
  CJuxValue option;
  GetControlParameter(*this, &option, WytGuiBase::AnsiStr("Description"));
  return CJuxString::FromValue(option.Scalar());
}

HRESULT CXMLBase::WriteValue(const CJuxValue& value) {
  // The option counts in view mode only; an input keeps the attribute's kind, so that the posted
  // text is read as that kind. In a view it also takes precedence over NotNull, since the default
  // is not consulted on this path.
  if (BooleanOption("IgnoreAttrdef") && !IsEditState()) return WriteByType(value);
  // The default replaces a missing value only. A field of no kind is left out because it has no
  // default attribute.
  if (value_kind != kNone && GetNotNullOption() && !JuxLib::HasValue(value)) {
    return WriteByKind(DefaultValue());
  }
  return WriteByKind(value);
}

HRESULT CXMLBase::WriteByType(const CJuxValue& value) {
  // Value types other than these three write nothing and still succeed, a date-time for example.
  switch (value.Scalar().GetType()) {
    case JuxLib::CJuxType::STRING:
      return UITextStringEx(*this, *this, UITextStringEx::kDefaultMaxLength, nullptr)
          .FormatValue(value);
    case JuxLib::CJuxType::INTEGER:
      // Unsigned and without a digit limit, so -2 appears as 18446744073709551614.
      return UITextInteger(*this, *this, attribute_definition, false, 0, false).FormatValue(value);
    case JuxLib::CJuxType::FLOAT:
      // Signed with two decimals, so 1.5 appears as 1.50.
      return UITextFloat(*this, *this, attribute_definition, true, 0, 2).FormatValue(value);
    default:
      return S_OK;
  }
}

CJuxValue CXMLBase::DefaultValue() {
  // Each kind keeps its default in an attribute of its own, so the kind has to be bound before
  // this lookup.
  const CJuxObject* attribute = DefaultAttribute(value_kind);
  if (attribute == nullptr) return CJuxValue();
  const CJuxValue read =
      CJuxObject::FromValue(attribute_definition).GetAttribute(GetTransaction(), *attribute);
  // An attribute without a default reads as an empty list.
  const CJuxValue stored = read.GetValueCount() == 1 ? read.Scalar() : CJuxValue();
  switch (value_kind) {
    case kBoolean:
      // A boolean always gets a definite default: without a stored one the result is false, not
      // blank.
      return JuxLib::CJuxBoolean::FromBool(stored.ToBoolean());
    case kEnumeration:
      // The stored number is wrapped as an enumeration value. Without a stored default the value
      // stays blank, and the choice is left to WriteEnumeration.
      return JuxLib::HasValue(stored) ? JuxLib::CJuxEnum::FromInt64(stored.ToInteger())
                                      : CJuxValue();
    default:
      return stored;
  }
}

HRESULT CXMLBase::WriteByKind(const CJuxValue& value) {
  switch (value_kind) {
    case kString:
      // When the definition gives no digits, the number passed is not above 0 and the constructor
      // replaces it with 254.
      return UITextStringEx(*this, *this, IntegerMember(digits), nullptr).FormatValue(value);
    case kInteger:
      return UITextInteger(*this, *this, attribute_definition, is_signed.ToBoolean(),
                           IntegerMember(digits), GetDigitGroupingOption())
          .FormatValue(value);
    case kFloat:
      return UITextFloat(*this, *this, attribute_definition, is_signed.ToBoolean(),
                         IntegerMember(float_digits), IntegerMember(decimals))
          .FormatValue(value);
    case kBoolean:
      return WriteBoolean(value, GetNotNullOption());
    case kContent:
      // The content itself is not passed on, only whether there is any.
      return WriteContentFileOptions({*this, *this, CJuxObject::FromValue(attribute_definition)},
                                     JuxLib::IsEmptyValue(value));
    case kEnumeration:
      return WriteEnumeration(value);
    case kObject:
      return WriteObject(value);
    default:
      return S_OK;
  }
}

HRESULT CXMLBase::WriteBoolean(const CJuxValue& value, bool must_be_defined) {
  // Kept apart from `state`, because a missing value and false both convert to false.
  const bool is_null = JuxLib::IsNullValue(value);
  const bool state = value.ToBoolean();
  const std::uint64_t flags = GetFlags();
  // NotNull makes the field mandatory outright. The mandatory flag does so only while the
  // optional-anyway flag is clear.
  const bool mandatory =
      must_be_defined || ((flags & StringValueContext::kFlagMandatory) != 0 &&
                          (flags & StringValueContext::kFlagOptionalAnyway) == 0);
  const bool use_radio = BooleanOption("UseRadio");
  // A read-only field counts as a selection box as well, which by `as_text` below makes its view
  // plain text.
  const bool use_select_box =
      BooleanOption("UseCombo") || IsReadOnly() ||
      TransactionSwitch(GetTransaction(), *JuxRef_TxVarControls(), kBooleanSelectSlot);
  const CJuxString description = GetDescriptionOption();
  const ElementValue state_value = is_null ? ElementValue() : ElementValue::Boolean(state);
  const ElementValue description_value = ElementValue::FromString(description);
  if (IsEditState()) {
    const WytGuiBase::AnsiStr change = ::GetChangeOption(*this);
    if (const HRESULT hr =
            WriteEditBool(state_value, ElementValue::Boolean(mandatory), description_value,
                          ElementValue::FromAnsiStr(change), ElementValue::Boolean(use_radio),
                          ElementValue::Boolean(use_select_box));
        FAILED(hr)) {
      return hr;
    }
    return CmGen::CloseSchemaElement(*this);
  }
  // The input styles matter in view mode too: a field that would be edited by selection box or
  // radio buttons shows Yes or No as text instead of a ViewBool.
  const bool as_text = use_select_box || use_radio || (flags & kFlagBooleanAsText) != 0 ||
                       TransactionSwitch(GetTransaction(), *JuxRef_TxVarEngine(), kBooleanTextSlot);
  if (!as_text) {
    if (const HRESULT hr = WriteElement(
            Element::kViewBool, nullptr,
            {{Attribute::kBoolvalue, state_value}, {Attribute::kBooldesc, description_value}});
        FAILED(hr)) {
      return hr;
    }
    return CmGen::CloseSchemaElement(*this);
  }
  // As text a missing value writes nothing at all, while the ViewBool above is still written,
  // without its boolvalue.
  if (is_null) return S_OK;
  const CJuxString text = (state ? JuxStringRef_StrYes() : JuxStringRef_StrNo())->GetString();
  const ElementValue content = ElementValue::FromString(text);
  if (const HRESULT hr = WriteElement(Element::kViewString, &content, {}); FAILED(hr)) return hr;
  return CmGen::CloseSchemaElement(*this);
}

StringValueContext CXMLBase::EnumerationValues(std::int64_t sort_order) {
  // Made anew for each call, so the options are read at the time of the call and not at binding.
  return StringValueContext(*this, *this, enum_entries, excluded_enum_values, GetNotNullOption(),
                            GetShowReferenceOption(), sort_order);
}

// The empty value takes the usual path, so the current mode and the field's options apply here as
// well.
HRESULT CXMLBase::WriteBlankInput() { return WriteValue(CJuxValue()); }
