/*
 * Turns a JuxValue element into a kernel value and fetches the XML text of a method parameter.
 * XmlToKernelValue blanks the output, picks a reader by the type code and handles plain values
 * itself; aggregates and dictionaries go to their own readers, which call back into it through
 * ReadNested for each child. The attribute being read travels down with the calls, so that an
 * error can name it and a dictionary can tell whether it stands at the top. Compound values are
 * handed over only once complete, so a failure inside leaves the output blank.
 */
#include "usecases/xmlkernelvalue.h"

#include "framework/valueoperations.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "wytgui/datetime.h"
#include "wytgui/numbers.h"
#include "wytgui/setup.h"

#include <algorithm>
#include <charconv>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using WytOssXml::CXmlNode;

namespace {

// Also the code for a missing or malformed "type", which therefore reads as a blank value and not
// as an error.
constexpr int kTypeBlank = 0;
constexpr int kTypeString = 1;
constexpr int kTypeInteger = 2;
constexpr int kTypeBoolean = 3;
constexpr int kTypeEnum = 4;
constexpr int kTypeFloat = 5;
constexpr int kTypeDateTime = 6;
constexpr int kTypeObject = 8;
constexpr int kTypeAggregate = 9;
constexpr int kTypeDictionary = 11;

// Starts with `node` itself and passes over text and comments between elements, so indented XML
// reads like compact XML. A null node ends the search.
CXmlNode ElementFrom(CXmlNode node) {
  while (!node.IsNull() && node.GetNodeType() != WytOssXml::kXmlElementNode) {
    node = node.GetNextSibling();
  }
  return node;
}
CXmlNode FirstChildElement(const CXmlNode& node) { return ElementFrom(node.GetFirstChild()); }
CXmlNode NextElement(const CXmlNode& node) { return ElementFrom(node.GetNextSibling()); }

// A missing attribute and an empty one look the same to callers.
std::string AttributeOf(const CXmlNode& node, const char* name) {
  std::string value;
  if (FAILED(node.GetAttribute(name, value))) value.clear();
  return value;
}

// The number must fill the whole attribute: "11" gives 11, but "11x" stops early and gives the
// blank code.
int TypeCode(const CXmlNode& element) {
  const std::string text = AttributeOf(element, "type");
  int code = 0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), code);
  return error == std::errc() && stop == text.data() + text.size() ? code : kTypeBlank;
}

// Sets the kernel error and returns its code, for the caller to pass on. At the top no attribute
// is set and the error carries an empty name.
HRESULT InvalidValue(const JuxLib::CJuxTransaction& transaction, const CJuxObject& attribute) {
  const JuxLib::CJuxString name =
      JuxLib::HasValue(attribute) ? attribute.GetName(transaction) : JuxLib::CJuxString();
  const char* chars = name.GetChars();
  JuxLib::CJuxResult result;
  return result.SetError(*JuxRef_ErrInvalidValue(), chars != nullptr ? chars : "");
}

// A decimal 32-bit number filling the whole text.
bool ReadLong(const std::string& text, std::int32_t& number) {
  // For "12x" `stop` is 2 while the size is 3, so the text is rejected although it begins with a
  // number.
  std::size_t stop = 0;
  return WytGuiBase::Str2Long(text, number, &stop) == 0 && stop == text.size();
}

// `holder` is an Attribute or Entry element. It must contain an element; any further ones are
// ignored.
HRESULT ReadNested(const JuxLib::CJuxTransaction& transaction, const CXmlNode& holder,
                   CJuxValue& value, const CJuxObject& attribute) {
  const CXmlNode nested = FirstChildElement(holder);
  if (nested.IsNull()) return E_FAIL;
  return XmlToKernelValue(transaction, nested, value, attribute);
}

HRESULT ReadAggregate(const JuxLib::CJuxTransaction& transaction, const CXmlNode& element,
                      CJuxValue& value) {
  const CXmlNode root = FirstChildElement(element);
  if (root.IsNull()) return E_FAIL;
  // `value` was blanked by XmlToKernelValue, so an unexpected element, like an unknown aggregate
  // type below, succeeds with a blank value.
  if (root.GetNodeName() != "JuxAggregate") return S_OK;
  const std::string type_address = AttributeOf(root, "addr");
  const CJuxObject type = JuxLib::CJuxRuntime::GetObjectA(type_address.c_str(), true);
  if (!JuxLib::HasValue(type)) return S_OK;
  JuxLib::CJuxAggregate aggregate = JuxLib::CJuxRuntime::CreateAggregate(type);
  for (CXmlNode child = FirstChildElement(root); !child.IsNull(); child = NextElement(child)) {
    if (child.GetNodeName() != "Attribute") continue;
    const std::string address = AttributeOf(child, "addr");
    const CJuxObject field = JuxLib::CJuxRuntime::GetObjectA(address.c_str(), true);
    // Unlike an unknown type, an unknown attribute is a failure. If the lookup left no failing
    // status of its own, OLE_E_BLANK stands in, so the caller cannot take the result for success.
    if (!JuxLib::HasValue(field)) {
      const HRESULT status = field.GetResult();
      return FAILED(status) ? status : OLE_E_BLANK;
    }
    CJuxValue cell;
    // `field` becomes the attribute for everything below, so an invalid number is reported under
    // this attribute's name.
    if (HRESULT hr = ReadNested(transaction, child, cell, field); FAILED(hr)) return hr;
    if (HRESULT hr = aggregate.SetAttribute(field, JuxLib::CJuxValueArray::FromValues(&cell, 1));
        FAILED(hr)) {
      return hr;
    }
  }
  // Assigned only after all children have been read; an early return leaves no half-filled
  // aggregate behind.
  value = aggregate;
  return S_OK;
}

HRESULT ReadDictionary(const JuxLib::CJuxTransaction& transaction, const CXmlNode& element,
                       CJuxValue& value, const CJuxObject& attribute) {
  const CXmlNode root = FirstChildElement(element);
  if (root.IsNull()) return E_FAIL;
  if (root.GetNodeName() != "JuxDictionary") return S_OK;
  JuxLib::CJuxDictionary dictionary = JuxLib::CJuxRuntime::CreateDictionary();
  for (CXmlNode child = FirstChildElement(root); !child.IsNull(); child = NextElement(child)) {
    if (child.GetNodeName() != "Entry") continue;
    const std::string key = AttributeOf(child, "key");
    if (key.empty()) {
      // Inside an aggregate's attribute a keyless entry is skipped; at the
      // top it ends the reading.
      if (!JuxLib::HasValue(attribute)) return OLE_E_BLANK;
      continue;
    }
    CJuxValue entry;
    // The enclosing attribute is passed on unchanged, so a dictionary nested in this one follows
    // the same rule for keyless entries.
    if (HRESULT hr = ReadNested(transaction, child, entry, attribute); FAILED(hr)) return hr;
    if (HRESULT hr = dictionary.SetEntryValue(key.c_str(), entry); FAILED(hr)) return hr;
  }
  value = dictionary;
  return S_OK;
}

}  // namespace

HRESULT XmlToKernelValue(const JuxLib::CJuxTransaction& transaction, const CXmlNode& element,
                         CJuxValue& value, const CJuxObject& attribute) {
  JuxLib::CJuxRuntime::BootStatic();
  if (element.GetNodeName() != "JuxValue") return S_OK;
  const std::string text = element.GetText();
  // Cleared before the type is looked at, so every later failure leaves a blank value and not the
  // caller's old one.
  value = CJuxValue();
  switch (TypeCode(element)) {
    case kTypeBlank:
      return S_OK;
    case kTypeString:
      if (!text.empty()) value = JuxLib::CJuxString::FromCStr(text.c_str());
      return S_OK;
    case kTypeInteger:
    case kTypeEnum: {
      if (text.empty()) return S_OK;
      std::int32_t number = 0;
      const bool read = ReadLong(text, number);
      // Both types share the parser but differ on bad text: "x" is 0 as an enum and an error as an
      // integer.
      if (TypeCode(element) == kTypeEnum) {
        value = JuxLib::CJuxEnum::FromInt64(read ? number : 0);
        return S_OK;
      }
      if (!read) return InvalidValue(transaction, attribute);
      value = JuxLib::CJuxInteger::FromInt64(number);
      return S_OK;
    }
    case kTypeBoolean:
      if (text == "1" || text == "0") value = JuxLib::CJuxBoolean::FromBool(text == "1");
      return S_OK;
    case kTypeFloat: {
      if (text.empty()) return S_OK;
      // The format writes "."; the reader takes the base library's separator.
      std::string local = text;
      // With ',' set as the separator, "2.5" becomes "2,5" before it is parsed; with '.' the text
      // stays as it is.
      std::replace(local.begin(), local.end(), '.', WytGuiBase::Setup::GetComma());
      double number = 0;
      std::size_t stop = 0;
      if (WytGuiBase::Str2Double(local, number, true, 15, 15, &stop) != 0 || stop != local.size()) {
        return InvalidValue(transaction, attribute);
      }
      SetFloatValue(value, number);
      return S_OK;
    }
    case kTypeDateTime: {
      WytGuiBase::DateTime date_time;
      if (WytGuiBase::ISOStr2DateTime(text, date_time) != 0) {
        return InvalidValue(transaction, attribute);
      }
      value = JuxLib::CJuxDateTime::FromDateTime(date_time);
      return S_OK;
    }
    case kTypeObject:
      // The lookup's outcome is not checked here: the call succeeds, and callers must test the
      // value themselves.
      if (!text.empty()) value = JuxLib::CJuxRuntime::GetObjectA(text.c_str(), true);
      return S_OK;
    case kTypeAggregate:
      return ReadAggregate(transaction, element, value);
    case kTypeDictionary:
      return ReadDictionary(transaction, element, value, attribute);
    default:
      return E_FAIL;
  }
}

// Callers cannot tell an empty text from a value of another type; both give an empty string, which
// is no XML document.
std::string ReadXmlParameterText(const JuxLib::CJuxTransaction& transaction,
                                 const CJuxValue& value) {
  const CJuxValue& scalar = value.Scalar();
  if (scalar.GetTag() == JuxLib::JuxTag::kString) {
    const char* chars = JuxLib::CJuxString::GetChars(scalar);
    return chars != nullptr ? chars : "";
  }
  if (scalar.GetTag() == JuxLib::JuxTag::kContent) {
    const JuxLib::CJuxString text =
        JuxLib::CJuxContent::FromValue(scalar).GetContent(transaction, 1, 65001);
    const char* chars = text.GetChars();
    return chars != nullptr ? chars : "";
  }
  return {};
}
