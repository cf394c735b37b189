/*
 * Writes, reads back, groups and compares values that join an amount with a currency. Binding an
 * attribute loads the currency list, the precision and the currencies to leave out, and the later
 * operations depend on these members. Viewing and editing share one writer, which names the
 * currency control "v" and the amount control "1"; the read-back sorts posted texts by those
 * names. Attributes of type string hold an amount without a currency and are written by a shorter
 * path. Currencies are handled as enumeration numbers, with 0 standing for none in comparisons. A
 * failure while writing closes the elements already open.
 */
#include "values/xmlcurr.h"

#include "framework/controlparameters.h"
#include "framework/controltelemetry.h"
#include "h/juxrefs.h"
#include "h/menuctx.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "juxlib/juxtoolsmethod.h"
#include "juxlib/transaction.h"
#include "juxlib/valueconvert.h"
#include "query/refusedinput.h"
#include "values/enumedit.h"
#include "values/operatormenu.h"
#include "values/queryrelation.h"
#include "values/stringvaluecontext.h"
#include "values/uitextstringex.h"
#include "wytgui/cleanstr.h"
#include "wytgui/numbers.h"

#include <algorithm>
#include <optional>
#include <vector>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using CurrencyElement = CmGen::OVTZIRK_1_1001_SchemaBase::Element;
using CurrencyAttribute = CmGen::OVTZIRK_1_1001_SchemaBase::Attribute;

namespace {

// These two limits cap the padding in GetCurrencyText: a precision of 40 digits counts as 24
// there.
constexpr std::int32_t kMostAmountDigits = 24;
constexpr std::int32_t kMostAmountDecimals = 14;
// Three blanks hold the place of a missing currency in the text, so such values sort ahead of
// those with a lettered reference.
constexpr char kNoCurrency[] = "   ";

// Set: neither unset, blank, an error nor an empty reference.
bool IsSetCurrencyValue(const CJuxValue& value) {
  const CJuxValue& scalar = value.Scalar();
  if (!JuxLib::HasValue(scalar)) return false;
  return scalar.GetType() != JuxLib::CJuxType::STRING || !CJuxString::ToString(scalar).empty();
}

// An integer, enumeration or boolean as its number; anything else 0.
std::int64_t CurrencyNumber(const CJuxValue& value) {
  // Because anything else gives 0, an unset currency and a currency numbered 0 look alike here.
  // Callers that must tell them apart ask IsSetCurrencyValue first.
  const CJuxValue& scalar = value.Scalar();
  switch (scalar.GetType()) {
    case JuxLib::CJuxType::INTEGER:
    case JuxLib::CJuxType::ENUM:
    case JuxLib::CJuxType::BOOLEAN:
      return scalar.ToInteger();
    default:
      return 0;
  }
}

// A setting stored as text is not true, even the text "1", because CurrencyNumber answers 0 for
// strings.
bool IsTrueSetting(const CJuxValue& value) {
  return IsSetCurrencyValue(value) && CurrencyNumber(value) != 0;
}

// Reads the first value of the field, at index 0.
CJuxValue FieldOf(const CJuxValue& aggregate, const CJuxObject& field) {
  return CJuxAggregate::FromValue(aggregate.Scalar()).GetAttributeValue(field, 0);
}

// The amount's text when it is a decimal number.
std::optional<WytGuiBase::Number> AmountNumber(const CJuxValue& amount) {
  // Callers get nullopt both for an unset amount and for text that is no number, and then show no
  // amount at all.
  if (!IsSetCurrencyValue(amount)) return std::nullopt;
  WytGuiBase::Number number(CJuxString::ConvertToString(amount));
  if (!number.IsValid()) return std::nullopt;
  return number;
}

std::string AmountText(const WytGuiBase::Number& number, std::int32_t decimals) {
  return WytGuiBase::CleanStr(WytGuiBase::Number2Str(number, decimals));
}

CJuxValue EnvironmentSetting(const JuxLib::CJuxTransaction& transaction,
                             const CJuxObject& environment, const CJuxObject& setting) {
  return environment.GetAttributeValue(transaction, setting, 0);
}

// Whether the text is a decimal integer as a whole; its number in `number`.
bool ReadCurrencyCode(const std::string& text, std::int64_t& number) {
  std::size_t stop = 0;
  // Conversion alone is not enough: "12x" stops at position 2 of 3 and is refused, while "12"
  // stops at its end and is accepted.
  return WytGuiBase::Str2Hyper(text, number, true, 20, &stop) == 0 && stop == text.size();
}

// Closes `open` elements of `writer` and answers `failure`: a writer that
// fails leaves the page well formed.
HRESULT CloseAndFail(const CmGen::OVTZIRK_1_1001_SchemaBase& writer, int open, HRESULT failure) {
  // `open` must match the number of elements the caller has started and not closed. Failures to
  // close are only noted, so the caller returns the failure that came first.
  for (; open > 0; --open) {
    DropResult("closing an element after a failure", CmGen::CloseSchemaElement(writer));
  }
  return failure;
}

}  // namespace

// Runs before any other operation, as it fills the currency list, the precision and the exclusions
// they use. The base class binds first, and its failure leaves these members untouched.
HRESULT CXMLCurr::BindAttribute(const CJuxValue* attribute, const char* name,
                                std::uint64_t reserved) {
  // The name's options are the framework's to keep.
  if (const HRESULT hr = CXMLCurrBase::BindAttribute(attribute, name, reserved); FAILED(hr)) {
    return hr;
  }
  const CJuxObject definition = CJuxObject::FromValue(attribute_definition);
  const JuxLib::CJuxTransaction transaction(1);
  attribute_type = definition.GetAttribute(transaction, *JuxRef_attrtype()).Scalar();
  layout_word_ = kLayoutValue;
  if (JuxTools::IsMultipleAttribute(transaction, attribute_definition)) {
    layout_word_ |= kLayoutMultiple;
  }
  // The same type test in WriteCurrencyValue selects the amount-only output, so the two conditions
  // have to stay in step.
  if (CJuxObject::FromValue(attribute_type) == *JuxRef_String()) layout_word_ |= kLayoutAmountOnly;
  const CJuxObject currencies = *JuxRef_Currency();
  currency_items = CJuxValueArray();
  DropResult("reading the currencies",
             currency_items.Assign(currencies.GetAttribute(transaction, *JuxRef_enumentries())));
  digits = definition.GetAttribute(transaction, *JuxRef_floatdigits()).Scalar();
  decimals = definition.GetAttribute(transaction, *JuxRef_floatdecimals()).Scalar();
  // The list is emptied first because the loops below append; a second binding would otherwise
  // keep the exclusions of the earlier attribute.
  excluded_currencies = CJuxValueArray();
  const CJuxValue never = currencies.GetAttribute(transaction, *JuxRef_enumexcluded());
  for (std::uint32_t i = 0; i < never.GetValueCount(); ++i) {
    DropResult("listing an excluded currency",
               excluded_currencies.Append(
                   JuxLib::CJuxEnum::FromInt64(EnumEntryNumber(JuxLib::GetListElement(never, i)))));
  }
  const CJuxObject configuration =
      CJuxObject::FromValue(CJuxObject::FromValue(attribute_type)
                                .GetAttributeValue(GetTransaction(), *JuxRef_currencyconfig(), 0));
  // Without a configuration nothing narrows the list, so only the general exclusions apply.
  if (!JuxLib::HasValue(configuration)) return S_OK;
  const CJuxValue first_list = configuration.GetAttribute(GetTransaction(), *JuxRef_currencylist());
  const CJuxValue second_list =
      configuration.GetAttribute(GetTransaction(), *JuxRef_offeredcurrencies());
  // A currency is offered when either configuration list names it. Entries of the first list may
  // name it directly or through a nested value, so both places are compared.
  const auto offered = [&](std::int64_t number) {
    for (std::uint32_t i = 0; i < first_list.GetValueCount(); ++i) {
      const CJuxValue entry = JuxLib::GetListElement(first_list, i);
      if (CurrencyNumber(FieldOf(entry, *JuxRef_offeredcurrency())) == number ||
          CurrencyNumber(FieldOf(FieldOf(entry, *JuxRef_offeredcurrencyvalue()),
                                 *JuxRef_currencycode())) == number) {
        return true;
      }
    }
    for (std::uint32_t i = 0; i < second_list.GetValueCount(); ++i) {
      if (CurrencyNumber(
              FieldOf(JuxLib::GetListElement(second_list, i), *JuxRef_currencyentry())) == number) {
        return true;
      }
    }
    return false;
  };
  // Turns the offered lists into exclusions. With currencies 1, 2 and 3 and a configuration that
  // offers 1 and 2, currency 3 is appended.
  for (std::uint32_t i = 0; i < currency_items.GetCount(); ++i) {
    const std::int64_t number = EnumEntryNumber(currency_items[i]);
    if (offered(number)) continue;
    // A currency already among the general exclusions is not listed twice.
    bool known = false;
    for (std::uint32_t k = 0; k < excluded_currencies.GetCount(); ++k) {
      known = known || excluded_currencies[k].ToInteger() == number;
    }
    if (!known) {
      DropResult("excluding a currency not offered",
                 excluded_currencies.Append(JuxLib::CJuxEnum::FromInt64(number)));
    }
  }
  return S_OK;
}

// Returns the reference of the first entry with this number, or an empty string if the bound list
// has no such entry.
std::string CXMLCurr::CurrencyReference(std::int64_t number) const {
  for (std::uint32_t i = 0; i < currency_items.GetCount(); ++i) {
    if (EnumEntryNumber(currency_items[i]) != number) continue;
    return CJuxString::ToString(
        AggregateGetString_enumreference(CJuxAggregate::FromValue(currency_items[i])));
  }
  return {};
}

// The plain form, currency then space then amount, is for showing. The padded form is for
// CompareTexts, where numbers have to end at the same column. A value that is no aggregate is
// converted to text as it is.
std::string CXMLCurr::GetCurrencyText(const CJuxValue& value, bool padded) const {
  if (value.Scalar().GetType() != JuxLib::CJuxType::AGGREGATE) {
    return CJuxString::ConvertToString(value);
  }
  const CJuxValue currency = FieldOf(value, *JuxRef_currencycode());
  // A missing currency gives three blanks, but a set currency that is not in the list gives an
  // empty text.
  std::string text =
      IsSetCurrencyValue(currency) ? CurrencyReference(CurrencyNumber(currency)) : kNoCurrency;
  const std::optional<WytGuiBase::Number> amount =
      AmountNumber(FieldOf(value, *JuxRef_currencyamount()));
  if (!amount) return text;
  const std::string number = AmountText(*amount, Decimals());
  if (!padded) return text + " " + number;
  // With 12 digits and 2 decimals the column is 16 wide, so a number of 5 characters gets 11
  // blanks in front. Shorter numbers thus compare before longer ones, since a blank precedes a
  // digit. A number as wide as the column or wider gets none.
  const std::int64_t width = std::min(Digits(), kMostAmountDigits) +
                             std::min(Decimals(), kMostAmountDecimals) + 2 -
                             static_cast<std::int64_t>(number.size());
  if (width > 0) text.append(static_cast<std::size_t>(width), ' ');
  return text + number;
}

HRESULT CXMLCurr::ViewValue(const CJuxValue* value) {
  ControlOperationEvents events(kControlEventViewValue, "CXMLCurr");
  DropResult("starting the view", ResetState(0, 0, nullptr, false, true));
  // A null value shows nothing, not even an empty control; EditValue in contrast writes a blank
  // input for it.
  if (value == nullptr || JuxLib::IsNullValue(value->Scalar())) return S_OK;
  return WriteCurrencyValue(*value);
}

HRESULT CXMLCurr::EditValue(const CJuxValue* value, const char* field_name) {
  ControlOperationEvents events(kControlEventEditValue, "CXMLCurr");
  DropResult("starting the edit", ResetState(1, 0, field_name, false, true));
  return WriteCurrencyValue(value != nullptr ? *value : CJuxValue());
}

// Handles string attributes, whose value is the amount itself and has no currency field.
HRESULT CXMLCurr::WriteAmountOnly(const CJuxValue& value) {
  if (!JuxLib::HasValue(digits)) {
    CJuxValueArray path;
    CJuxValueArray indices;
    // If the attribute has no precision of its own, it is taken from the second-to-last object of
    // the value path, which needs at least two entries. The result is kept in the members, so it
    // also serves later calls to Digits() and Decimals().
    if (SUCCEEDED(GetValuePath(&path, &indices)) && path.GetCount() >= 2) {
      const CJuxObject owner = CJuxObject::FromValue(path[path.GetCount() - 2]);
      digits = owner.GetAttribute(GetTransaction(), *JuxRef_floatdigits()).Scalar();
      decimals = owner.GetAttribute(GetTransaction(), *JuxRef_floatdecimals()).Scalar();
    }
  }
  return UITextNumber(*this, *this, attribute_definition, true, Digits(), Decimals())
      .FormatValueAs(value, false);
}

HRESULT CXMLCurr::WriteCurrencyChoice(const CJuxValue& currency) {
  // ReadValue takes a posted text under this name as the currency, because it is not "1".
  SetControlName("v");
  StringValueContext values(*this, *this, currency_items, excluded_currencies, false, true, 0);
  return WriteEnumEdit(values, currency, true);
}

// Shared by writing and reading, so a posted amount is parsed with the precision it was shown
// with.
UITextNumber CXMLCurr::AmountInput() {
  return UITextNumber(*this, *this, attribute_definition, true, Digits(), Decimals());
}

HRESULT CXMLCurr::WriteAmountInput(const CJuxValue& amount) {
  // ReadValue recognises the amount by this name; changing one requires changing the other.
  SetControlName("1");
  return AmountInput().FormatValue(amount);
}

// Writes one currency control holding the optional currency choice, the amount and the optional
// reference amount, in that order. The user's environment decides whether the currency is hidden
// and whether a reference currency is shown; the configuration and the attribute can rule the
// latter out.
HRESULT CXMLCurr::WriteCurrencyValue(const CJuxValue& value) {
  if (CJuxObject::FromValue(attribute_type) == *JuxRef_String()) return WriteAmountOnly(value);
  CJuxValue currency = FieldOf(value, *JuxRef_currencycode());
  const CJuxValue amount = FieldOf(value, *JuxRef_currencyamount());
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  GetContextNumber();
  const CJuxObject environment = JuxLib::CJuxRuntime::GetCurrentUserEnvironment();
  const CJuxValue default_currency =
      EnvironmentSetting(transaction, environment, *JuxRef_envdefaultcurrency());
  const bool hide =
      IsTrueSetting(EnvironmentSetting(transaction, environment, *JuxRef_envhidecurrency()));
  const CJuxValue reference =
      EnvironmentSetting(transaction, environment, *JuxRef_envrefcurrency());
  const bool omit =
      IsTrueSetting(EnvironmentSetting(transaction, environment, *JuxRef_envomitrefcurrency()));
  const CJuxObject configuration =
      CJuxObject::FromValue(CJuxObject::FromValue(attribute_type)
                                .GetAttributeValue(transaction, *JuxRef_currencyconfig(), 0));
  // Three conditions must hold: the user has a reference currency, the type has a configuration to
  // convert with, and the attribute does not turn the display off.
  const bool show_reference =
      IsSetCurrencyValue(reference) && JuxLib::HasValue(configuration) &&
      !IsTrueSetting(CJuxObject::FromValue(attribute_definition)
                         .GetAttributeValue(transaction, *JuxRef_norefcurrency(), 0));
  const bool edit = IsEditState();
  // Only an empty value being edited takes the default. A stored value without a currency stays
  // without one, so viewing or editing it does not make up a currency.
  if (edit && JuxLib::IsEmptyValue(value) && IsSetCurrencyValue(default_currency)) {
    currency = JuxLib::CJuxEnum::FromInt64(CurrencyNumber(default_currency));
  }
  // Hiding applies only when nothing is lost by it. With hiding on and default currency 2, a value
  // in currency 2 or in none shows no currency, but a value in currency 3 still does.
  const bool hidden = hide && (!IsSetCurrencyValue(currency) ||
                               (IsSetCurrencyValue(default_currency) &&
                                CurrencyNumber(default_currency) == CurrencyNumber(currency)));
  if (const HRESULT hr =
          WriteElement(CurrencyElement::kCurrencyControl, nullptr,
                       {{CurrencyAttribute::kWithcurrency, ElementValue::Int32(hidden ? 0 : 1)},
                        {CurrencyAttribute::kIsedit, ElementValue::Boolean(edit)}});
      FAILED(hr)) {
    return hr;
  }
  if (!hidden) {
    // From here on the currency control is open, so each failure must close that one element
    // before returning.
    if (const HRESULT hr = WriteCurrencyChoice(currency); FAILED(hr)) {
      return CloseAndFail(*this, 1, hr);
    }
  }
  if (const HRESULT hr = WriteAmountInput(amount); FAILED(hr)) return CloseAndFail(*this, 1, hr);
  if (show_reference) {
    if (const HRESULT hr = WriteReferenceAmount(value, reference, configuration, omit);
        FAILED(hr)) {
      return CloseAndFail(*this, 1, hr);
    }
  }
  return CmGen::CloseSchemaElement(*this);
}

// Converts the value into the user's reference currency and writes the result in its own element.
// On failure it closes just that element; the caller closes the surrounding control.
HRESULT CXMLCurr::WriteReferenceAmount(const CJuxValue& value, const CJuxValue& reference,
                                       const CJuxObject& configuration, bool omit_reference_text) {
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  if (const HRESULT hr = WriteElement(CurrencyElement::kViewRefCurrency, nullptr, {}); FAILED(hr)) {
    return hr;
  }
  const std::int64_t reference_number = CurrencyNumber(reference);
  // The attribute's own decimals apply unless the configuration has an entry for the reference
  // currency; the first match wins.
  std::int32_t reference_decimals = Decimals();
  const CJuxValue precisions = configuration.GetAttribute(transaction, *JuxRef_offeredcurrencies());
  for (std::uint32_t i = 0; i < precisions.GetValueCount(); ++i) {
    const CJuxValue entry = JuxLib::GetListElement(precisions, i);
    if (CurrencyNumber(FieldOf(entry, *JuxRef_currencyentry())) != reference_number) continue;
    reference_decimals =
        static_cast<std::int32_t>(FieldOf(entry, *JuxRef_currencyentrydecimals()).ToInteger());
    break;
  }
  // The parameters are numbered from 1: the target currency, the value to convert and the
  // decimals. The second also carries the result back.
  JuxTools::JuxMethodEngineCall conversion(transaction, *JuxRef_ConvertCurrency(), configuration);
  HRESULT hr =
      conversion.SetParameter(1, *JuxRef_Currency(), JuxLib::CJuxEnum::FromInt64(reference_number));
  if (SUCCEEDED(hr)) {
    // The call returns its result through this parameter, so it gets a copy and the value being
    // displayed keeps its amount.
    hr = conversion.SetParameter(2, *JuxRef_SingleAggregateAttribute(),
                                 CJuxAggregate::FromValue(value.Scalar()).Copy());
  }
  if (SUCCEEDED(hr)) {
    hr = conversion.SetParameter(3, *JuxRef_Integer(),
                                 JuxLib::CJuxInteger::FromInt64(reference_decimals));
  }
  if (FAILED(hr)) return CloseAndFail(*this, 1, hr);
  // A conversion that fails shows no converted amount; it is no error.
  const CJuxValue converted =
      SUCCEEDED(conversion.Run())
          ? conversion.GetParameterValue(2, *JuxRef_SingleAggregateAttribute())
          : CJuxValue();
  if (!omit_reference_text) {
    const std::string text = CurrencyReference(reference_number);
    const ElementValue content = ElementValue::FromText(text);
    if (FAILED(hr = WriteElement(CurrencyElement::kViewString, &content, {})) ||
        FAILED(hr = CmGen::CloseSchemaElement(*this))) {
      return CloseAndFail(*this, 1, hr);
    }
  }
  // A failed conversion leaves nothing to parse, so the element then holds the currency text at
  // most.
  if (const std::optional<WytGuiBase::Number> amount =
          AmountNumber(FieldOf(converted, *JuxRef_currencyamount()))) {
    const std::string text = AmountText(*amount, reference_decimals);
    const ElementValue content = ElementValue::FromText(text);
    if (FAILED(hr = WriteElement(CurrencyElement::kViewNumber, &content, {})) ||
        FAILED(hr = CmGen::CloseSchemaElement(*this))) {
      return CloseAndFail(*this, 1, hr);
    }
  }
  return CmGen::CloseSchemaElement(*this);
}

// Collects an optional currency text and an amount text, either from one combined text or from the
// separate controls, then builds the value from them. `value` is both input and output: an
// existing aggregate is the basis for the new one, and it is replaced only once everything has
// succeeded.
HRESULT CXMLCurr::ReadValue(const char* posted, CJuxValue* value, CJuxValue*,
                            const char* sub_field) {
  ControlOperationEvents events(kControlEventReadValue, "CXMLCurr");
  DropResult("starting the read", ResetState(1, 0, nullptr, false, true));
  GetContextNumber();
  const CJuxValue default_currency =
      EnvironmentSetting(GetTransaction(), JuxLib::CJuxRuntime::GetCurrentUserEnvironment(),
                         *JuxRef_envdefaultcurrency());
  std::optional<std::string> currency_text;
  std::optional<std::string> amount_text;
  // The combined form is used only when no sub-field is addressed.
  const bool single_text =
      (GetFlags() & kFlagSingleText) != 0 && (sub_field == nullptr || *sub_field == '\0');
  if (single_text) {
    const std::string text = posted != nullptr ? posted : "";
    const std::size_t bar = text.find('|');
    // Text without a bar is an amount alone, so the currency remains unnamed.
    if (!text.empty() && bar == std::string::npos) {
      amount_text = text;
    } else if (!text.empty()) {
      // "2|12.50" gives currency 2 and amount 12.50, and "|12.50" gives the amount alone. Anything
      // after a second bar is ignored, and "2|" has no amount and is refused further down.
      const std::string first = text.substr(0, bar);
      const std::size_t next = text.find('|', bar + 1);
      const std::string second =
          text.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
      if (!first.empty()) currency_text = first;
      if (!second.empty()) amount_text = second;
    }
  } else {
    CJuxValueArray texts;
    CJuxValueArray names;
    if (const HRESULT hr = ReadValuesEx(&texts, &names, 0); FAILED(hr)) return hr;
    for (std::uint32_t i = 0; i < texts.GetCount(); ++i) {
      const std::string text = CJuxString::ConvertToString(texts[i]);
      // A lone text is the amount whatever its name, which covers the form written without a
      // currency choice. Otherwise the name "1" marks the amount and any other name the currency.
      if (texts.GetCount() == 1 || CJuxString::ConvertToString(names[i]) == "1") {
        amount_text = text;
      } else {
        currency_text = text;
      }
    }
  }
  // A missing amount is refused, but an amount control posted empty is not: its text is present,
  // just blank.
  if (!amount_text) return RefusePostedText();
  // The default holds unless the post names a currency. A currency posted as empty text clears it,
  // which is different from posting none.
  CJuxValue currency = default_currency;
  if (currency_text) {
    std::int64_t number = 0;
    if (currency_text->empty()) {
      currency = CJuxValue();
    } else if (!ReadCurrencyCode(*currency_text, number)) {
      // The currency is no code: refused, rather than taken as currency 0.
      return RefusePostedText();
    } else {
      currency = JuxLib::CJuxEnum::FromInt64(number);
    }
  }
  CJuxValue number;
  // Parsing comes before any change to the value, so a refused amount leaves the caller's value as
  // it was.
  if (const HRESULT hr = AmountInput().ParseText(amount_text->c_str(), &number); FAILED(hr)) {
    return hr;
  }
  // An empty amount with nothing but the default currency is what an untouched control posts, so
  // the result is no value. Two unset currencies also compare equal, as both count as 0.
  if (amount_text->empty() && CurrencyNumber(currency) == CurrencyNumber(default_currency)) {
    *value = CJuxValue();
    return S_OK;
  }
  // The work is done on a copy, so a failure in one of the steps below does not leave the caller
  // with a half-changed value.
  CJuxAggregate aggregate = CJuxAggregate::FromValue(value->Scalar()).Copy();
  const bool created = !JuxLib::HasValue(aggregate);
  if (created) {
    aggregate = JuxLib::CJuxRuntime::CreateAggregate(CJuxObject::FromValue(attribute_definition));
  }
  // With neither a copy nor a new aggregate, a null input is answered as blank and any other input
  // with the result it carries.
  if (!JuxLib::HasValue(aggregate)) {
    return JuxLib::IsNullValue(value->Scalar()) ? OLE_E_BLANK : value->GetResult();
  }
  // A new value takes the default currency when the post names none.
  if (currency_text || (created && IsSetCurrencyValue(currency))) {
    // The attribute takes a list: one entry for a set currency, an empty list to clear it. An
    // existing value whose post named no currency does not come here and keeps its own.
    if (const HRESULT hr = aggregate.SetAttribute(
            *JuxRef_currencycode(), IsSetCurrencyValue(currency)
                                        ? CJuxValue(CJuxValueArray::FromValues(&currency, 1))
                                        : CJuxValue(CJuxValueArray()));
        FAILED(hr)) {
      return hr;
    }
  }
  if (!amount_text->empty()) {
    if (const HRESULT hr = aggregate.SetAttributeValue(*JuxRef_currencyamount(), number);
        FAILED(hr)) {
      return hr;
    }
  }
  *value = aggregate;
  return S_OK;
}

// A blank marker with status OLE_E_BLANK is kept as it is; any other key is replaced by an empty
// value.
HRESULT CXMLCurr::GetGroupKey(CJuxValue* key) {
  if (key->GetTag() != JuxLib::JuxTag::kStatus || key->GetResult() != OLE_E_BLANK) {
    *key = CJuxValue();
  }
  return S_OK;
}

// Labels the group with the currency and amount of its first value. Missing groups or an index
// past the end write nothing and succeed.
HRESULT CXMLCurr::GroupValues(const CJuxValueArray*, const CJuxValueArray* groups,
                              std::uint32_t first, std::uint32_t, std::int32_t mode,
                              CJuxValue* text) {
  if (groups == nullptr || first >= groups->GetCount()) return S_OK;
  std::string label = GetCurrencyText((*groups)[first], false);
  // Cut before both uses, so the text returned to the caller equals the label on the page.
  if (mode == UITextStringEx::kGroupByFirstCharacter) label = FirstCharacter(label.c_str());
  if (text != nullptr) *text = CJuxString::FromCStr(label.c_str());
  const ElementValue content = ElementValue::FromText(label);
  if (const HRESULT hr = WriteElement(CurrencyElement::kViewString, &content, {}); FAILED(hr)) {
    return hr;
  }
  return CmGen::CloseSchemaElement(*this);
}

// Orders by text where both values have one, and by type otherwise. It is the whole comparison for
// groups and the fallback for CompareValues.
std::int32_t CXMLCurr::CompareTexts(const CJuxValue& first, const CJuxValue& second,
                                    std::int32_t mode) const {
  const auto text_of = [this](const CJuxValue& value) -> std::optional<std::string> {
    if (value.Scalar().GetType() == JuxLib::CJuxType::AGGREGATE) {
      return GetCurrencyText(value, true);
    }
    if (value.Scalar().GetType() == JuxLib::CJuxType::STRING) {
      return CJuxString::ToString(value.Scalar());
    }
    return std::nullopt;
  };
  const std::optional<std::string> a = text_of(first);
  const std::optional<std::string> b = text_of(second);
  // If either side has no text, the type codes are subtracted. An aggregate counts as a string
  // here because it has a text, so aggregates and strings fall together against, say, an integer.
  if (!a || !b) {
    const auto type_code = [&](const CJuxValue& value, bool is_text) {
      return is_text ? static_cast<std::int32_t>(JuxLib::CJuxType::STRING)
                     : static_cast<std::int32_t>(value.Scalar().GetType());
    };
    return type_code(first, a.has_value()) - type_code(second, b.has_value());
  }
  // Must match the cut made in GroupValues: values whose first characters are equal belong to the
  // same group.
  if (mode == UITextStringEx::kGroupByFirstCharacter) {
    return WytGuiBase::AnsiStr::NCompare(*a, *b, 1, true);
  }
  return WytGuiBase::AnsiStr::Compare(*a, *b);
}

// Asks the kernel's comparison method first, since amounts in different currencies cannot be
// ordered by their text. If a parameter or the call fails, or the answer is none of the three
// known ones, the texts decide.
std::int32_t CXMLCurr::CompareValues(const JuxLib::CJuxTransaction& transaction,
                                     const CJuxValue& first, const CJuxValue& second) {
  JuxTools::JuxMethodEngineCall compare(transaction, *JuxRef_CompareCurrency(),
                                        *JuxRef_SingleAggregateAttribute());
  HRESULT hr = compare.SetParameter(1, *JuxRef_SingleAggregateAttribute(),
                                    CJuxValueArray::FromValues(&first.Scalar(), 1));
  if (SUCCEEDED(hr)) {
    hr = compare.SetParameter(2, *JuxRef_SingleAggregateAttribute(),
                              CJuxValueArray::FromValues(&second.Scalar(), 1));
  }
  if (SUCCEEDED(hr)) hr = compare.Run();
  if (SUCCEEDED(hr)) {
    // Translates the method's answer to the usual sign: 1 means equal, 3 that the first is smaller
    // and 4 that it is greater.
    switch (compare.GetParameterValue(3, *JuxRef_CurrencyComparison()).ToInteger()) {
      case 1:
        return 0;
      case 3:
        return -1;
      case 4:
        return 1;
      default:
        break;
    }
  }
  return CompareTexts(first, second, 0);
}

std::int32_t CXMLCurr::CompareGroups(const JuxLib::CJuxTransaction&, const CJuxValue& first,
                                     const CJuxValue& second, std::int32_t mode) {
  return CompareTexts(first, second, mode);
}

// Serves the operator menu and the change of operator. Other verbs, or no request at all, succeed
// without output.
HRESULT CXMLCurr::HandleRequest(const JuxLib::CJuxDictionary* request, const CJuxValue*,
                                std::uint8_t*) {
  DropResult("starting the request", ResetState(1, 0, nullptr, false, true));
  if (request == nullptr) return S_OK;
  WytGuiBase::AnsiStr verb;
  WytGuiBase::AnsiStr argument;
  if (const HRESULT hr = ReadBranchExpression(*request, verb, argument); FAILED(hr)) return hr;
  if (verb.View() == "IV_SHOWQR") {
    CMenuCtx writer(*this, false);
    OperatorMenu menu{*this, writer, "Currency"};
    return WriteDateOperatorMenu(menu);
  }
  if (verb.View() != "CHANGEQR") return S_OK;
  std::int64_t mode = 0;
  // An argument that is no number counts as mode 0, which writes an empty query term; the reset
  // discards whatever the failed conversion left in `mode`.
  if (!ReadCurrencyCode(std::string(argument.View()), mode)) mode = 0;
  if (const HRESULT hr = WriteElement(CurrencyElement::kQueryTerm, nullptr, {}); FAILED(hr)) {
    return hr;
  }
  const CJuxValue blank;
  UITextNumber amount(*this, *this, attribute_definition, true, Digits(), Decimals());
  // Mode 1 writes the first value, mode 2 the maximum and mode 3 both, as for a range. The two
  // inputs get the separate names "2" and "3" so that their posted texts can be told apart.
  if (mode == 1 || mode == 3) {
    SetControlName("2");
    HRESULT hr = WriteElement(CurrencyElement::kQueryValue, nullptr, {});
    if (FAILED(hr)) return CloseAndFail(*this, 1, hr);
    hr = WriteElement(CurrencyElement::kCurrencyControl, nullptr,
                      {{CurrencyAttribute::kWithcurrency, ElementValue::Int32(0)},
                       {CurrencyAttribute::kIsedit, ElementValue::Boolean(true)}});
    if (FAILED(hr)) return CloseAndFail(*this, 2, hr);
    // Three elements are open at this point: the query term, the query value and the currency
    // control. The count passed on failure follows that nesting.
    if (FAILED(hr = amount.FormatValueAs(blank, true))) return CloseAndFail(*this, 3, hr);
    StringValueContext values(*this, *this, currency_items, excluded_currencies, false, true, 0);
    if (FAILED(hr = WriteEnumEdit(values, blank, true))) return CloseAndFail(*this, 3, hr);
    if (FAILED(hr = CmGen::CloseSchemaElement(*this)) ||
        FAILED(hr = CmGen::CloseSchemaElement(*this))) {
      return CloseAndFail(*this, 1, hr);
    }
  }
  // The upper bound has an amount input only; the currency choice is written with the first value.
  if (mode == 2 || mode == 3) {
    SetControlName("3");
    HRESULT hr = WriteElement(CurrencyElement::kQueryValueMax, nullptr, {});
    if (FAILED(hr)) return CloseAndFail(*this, 1, hr);
    if (FAILED(hr = amount.FormatValueAs(blank, true))) return CloseAndFail(*this, 2, hr);
    if (FAILED(hr = CmGen::CloseSchemaElement(*this))) return CloseAndFail(*this, 1, hr);
  }
  // Closes the query term, which is the only element still open in every mode.
  return CmGen::CloseSchemaElement(*this);
}
