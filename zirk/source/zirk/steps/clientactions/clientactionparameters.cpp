#include "steps/clientactions/clientactionparameters.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "wytgui/datetext.h"
#include "wytgui/numbers.h"

#include <string>
#include <vector>

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

namespace {

using ElementText = CJuxValue (*)(const CJuxValue&);

CJuxValue Text(const std::string& text) { return CJuxString::FromCStr(text.c_str()); }

CJuxValue AsIs(const CJuxValue& value) { return value; }

// Blank for a value the kernel has no text of.
CJuxValue KernelText(const CJuxValue& value) { return CJuxString::FromValue(value); }

CJuxValue BooleanText(const CJuxValue& value) {
  return CJuxString::FromCStr(value.ToBoolean() ? "true" : "false");
}

CJuxValue DateTimeText(const CJuxValue& value) {
  WytGuiBase::DateTime date;
  JuxLib::CJuxDateTime::Unpack(value, date);
  return Text(WytGuiBase::Date2Str(date.day, date.month, date.year) + " " +
              WytGuiBase::Time2Str(date.hour, date.minute, date.second));
}

CJuxValue AddressText(const CJuxValue& value) { return CJuxObject::FromValue(value).GetAddress(); }

CJuxValue DecimalText(const CJuxValue& value) {
  return Text(WytGuiBase::Hyper2Str(value.ToInteger()));
}

CJuxValue CurrencyText(const CJuxValue& value) {
  const JuxLib::CJuxAggregate amount = JuxLib::CJuxAggregate::FromValue(value);
  const CJuxValue code = amount.GetAttributeValue(*JuxRef_currencycode(), 0);
  std::string text = JuxLib::HasValue(code) ? WytGuiBase::Hyper2Str(code.ToInteger()) : "";
  text += '|';
  text += WytGuiBase::Double2Str(
      JuxLib::ReadFloat(amount.GetAttributeValue(*JuxRef_currencyamount(), 0)),
      kCurrencyFractionDigits);
  return Text(text);
}

bool IsOneOf(const CJuxObject& type, const JuxLib::CJuxObjectCache* single,
             const JuxLib::CJuxObjectCache* list) {
  return type == *single || type == *list;
}

bool IsTypeOfClass(const CJuxObject& type, const JuxLib::CJuxObjectCache* type_class) {
  return type.GetClass().IsClass(*type_class);
}

// How each element of a parameter of `type` becomes a text.
ElementText ElementTextOf(const CJuxObject& type) {
  if (IsOneOf(type, JuxRef_String(), JuxRef_StringList())) return AsIs;
  if (IsOneOf(type, JuxRef_Integer(), JuxRef_IntegerList())) return KernelText;
  if (IsOneOf(type, JuxRef_Float(), JuxRef_FloatList())) return KernelText;
  if (IsOneOf(type, JuxRef_Boolean(), JuxRef_BooleanList())) return BooleanText;
  if (IsOneOf(type, JuxRef_DateTime(), JuxRef_DateTimeList())) return DateTimeText;
  if (IsOneOf(type, JuxRef_ObjectRef(), JuxRef_ObjectList())) return AddressText;
  if (IsTypeOfClass(type, JuxRef_EnumerationType())) return DecimalText;
  if (IsTypeOfClass(type, JuxRef_CurrencyAmountType())) return CurrencyText;
  return KernelText;
}

// The kernel's client text of the dictionary parameter: one element.
CJuxValue DictionaryTexts(const JuxLib::CJuxTransaction& transaction, bool multiple,
                          const CJuxValue& values) {
  if (values.GetValueCount() == 0) return JuxLib::CJuxValueArray();
  const CJuxValue argument = multiple ? values : JuxLib::CJuxValueArray::GetData(values)[0];
  CJuxValue text;
  ObjectCallAction_EncodeClientText(JuxLib::CJuxRuntime::GetCurrentUser(), transaction, argument,
                                    text, CJuxValue(), JuxLib::CJuxValueArray());
  return JuxLib::CJuxValueArray::FromString(text);
}

}  // namespace

CJuxValue ConvertClientActionParameter(const JuxLib::CJuxTransaction& transaction,
                                       const CJuxObject& type, bool multiple,
                                       const CJuxValue& values) {
  if (IsOneOf(type, JuxRef_Dictionary(), JuxRef_DictionaryList())) {
    return DictionaryTexts(transaction, multiple, values);
  }
  const ElementText text_of = ElementTextOf(type);
  std::vector<CJuxValue> texts;
  for (const CJuxValue* value = JuxLib::CJuxValueArray::GetData(values);
       value != JuxLib::ValueArrayEnd(values); ++value) {
    texts.push_back(text_of(*value));
  }
  return JuxLib::CJuxValueArray::FromStrings(texts.data(),
                                             static_cast<std::uint32_t>(texts.size()));
}
