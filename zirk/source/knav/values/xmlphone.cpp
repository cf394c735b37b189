/*
 * Converts between one stored phone text and the three inputs of a form. Editing runs the text
 * through SplitPhoneNumber and writes the parts; reading back collects the posted parts by control
 * name and joins them with ComposePhoneNumber. A search uses the same join but keeps the parts as
 * typed, so that wildcards survive. View and edit output both go through WritePhone, and each of
 * these operations calls ResetState before it reads or writes.
 */
#include "values/xmlphone.h"

#include "framework/changeoption.h"
#include "h/juxvaluearray.h"
#include "values/wholeelement.h"
#include "values/xmltimespan.h"
#include "wytgui/cleanstr.h"
#include "wytgui/escape.h"

#include <string>
#include <string_view>

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using PhoneAttribute = CmGen::OVTZIRK_1_1001_PhoneControl::Attribute;

namespace {

// A string value may hand out a null pointer for its characters; it is turned into empty text
// here, since a std::string must not be built from null.
std::string PhoneText(const CJuxValue& value) {
  const CJuxString text = CJuxString::FromValue(value);
  const char* chars = text.GetChars();
  return chars != nullptr ? chars : "";
}

// Keeps the ASCII digits in their order and drops the rest, so "(0)30-1" becomes "0301".
std::string ExtractDigits(std::string_view text) {
  std::string digits;
  for (const char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

CJuxString StringOf(const std::string& text) { return CJuxString::FromCStr(text.c_str()); }

}  // namespace

HRESULT CXMLPhone::BindAttribute(const CJuxValue* attribute, const char* name,
                                 std::uint64_t reserved) {
  const HRESULT bound = CXMLPhoneBase::BindAttribute(attribute, name, reserved);
  // The layout word depends on the bound attribute; with a null attribute it stays as the base
  // binding left it.
  if (attribute != nullptr)
    layout_word_ = CXMLTimeSpan::ValueLayoutWord(GetTransaction(), *attribute);
  return bound;
}

// Works from left to right and cuts the country code off before it looks for the area code. "+49
// (30) 1234" gives country "49", leaves " (30) 1234", then gives area "30" and passes " 1234" to
// CleanStr for the local number. A part that is not found is returned as empty text.
HRESULT CXMLPhone::SplitPhoneNumber(const CJuxValue& value, CJuxString* country, CJuxString* area,
                                    CJuxString* local) {
  std::string text = PhoneText(value);
  std::string country_code;
  std::string area_code;
  std::string local_number;
  if (const std::size_t plus = text.find('+'); plus != std::string::npos) {
    const std::size_t end = text.find_first_of(" (", plus + 1);
    // When no blank or "(" follows, `end` is npos and is passed on as the length, which takes the
    // rest of the text: "+49" gives "49" and leaves nothing for the other parts.
    country_code = text.substr(plus + 1, end == std::string::npos ? end : end - plus - 1);
    // With nothing between the "+" and the delimiter, as in "+ 30", the text is kept whole, the
    // plus included, and goes on to the area and local steps.
    if (!country_code.empty()) text = text.substr(plus + 1 + country_code.size());
  }
  if (const std::size_t open = text.find('('); open != std::string::npos) {
    const std::size_t close = text.find(')', open + 1);
    if (close == std::string::npos) {
      // Without a closing bracket everything after "(" counts as area code, and the local number
      // stays empty.
      area_code = text.substr(open + 1);
    } else {
      area_code = text.substr(open + 1, close - open - 1);
      local_number = WytGuiBase::CleanStr(std::string_view(text).substr(close + 1));
    }
  } else {
    local_number = WytGuiBase::CleanStr(text);
  }
  *country = StringOf(country_code);
  *area = StringOf(area_code);
  *local = StringOf(local_number);
  return S_OK;
}

// Reduces, brackets and joins the parts. With `keep` false, "+49", "(30)" and "1234" become "49",
// "30" and the text "+49 (30) 1234", so marks typed by the user are not doubled.
HRESULT CXMLPhone::ComposePhoneNumber(const CJuxValue& country, const CJuxValue& area,
                                      const CJuxValue& local, CJuxValue* result, bool keep) {
  const std::string local_number = WytGuiBase::CleanStr(PhoneText(local));
  const std::string country_code = keep ? PhoneText(country) : ExtractDigits(PhoneText(country));
  const std::string area_code = keep ? PhoneText(area) : ExtractDigits(PhoneText(area));
  std::string text;
  if (!country_code.empty()) text += "+" + country_code + " ";
  if (!area_code.empty()) text += "(" + area_code + ") ";
  text += local_number;
  // An empty result is stored as a blank status value and not as an empty string, which lets
  // callers tell the two apart by the tag.
  if (text.empty()) {
    JuxLib::SetStatusValue(*result, OLE_E_BLANK);
  } else {
    *result = StringOf(text);
  }
  return S_OK;
}

HRESULT CXMLPhone::WritePhone(bool edit, const char* first, const char* second, const char* third,
                              const char* change) {
  // Null and empty texts both become a default ElementValue, so a view that passes one text and an
  // edit with missing parts can share this call.
  const auto text = [](const char* chars) {
    return chars != nullptr && *chars != '\0' ? ElementValue::Text(chars) : ElementValue();
  };
  return WriteWholeElement(*this, CmGen::OVTZIRK_1_1001_PhoneControl::Element::kPhoneControl,
                           nullptr,
                           {{PhoneAttribute::kIsedit, ElementValue::Boolean(edit)},
                            {PhoneAttribute::kValue1, text(first)},
                            {PhoneAttribute::kValue2, text(second)},
                            {PhoneAttribute::kValue3, text(third)},
                            {PhoneAttribute::kChangeop, text(change)}});
}

HRESULT CXMLPhone::ViewValue(const CJuxValue* value) {
  if (value == nullptr) return E_POINTER;
  DropResult("starting the view", ResetState(0, 0, nullptr, false, true));
  const std::string text = PhoneText(*value);
  DropResult("writing the phone number",
             WritePhone(false, text.c_str(), nullptr, nullptr, nullptr));
  return S_OK;
}

HRESULT CXMLPhone::EditValue(const CJuxValue* value, const char* field_name) {
  if (value == nullptr) return E_POINTER;
  DropResult("starting the edit", ResetState(1, 0, field_name, false, true));
  CJuxString country;
  CJuxString area;
  CJuxString local;
  DropResult("splitting the phone number", SplitPhoneNumber(*value, &country, &area, &local));
  // The change text is held in a local because WritePhone takes bare character pointers, which
  // must stay valid until it returns.
  const WytGuiBase::AnsiStr change = GetChangeOption(*this);
  DropResult("writing the phone inputs", WritePhone(true, country.GetChars(), area.GetChars(),
                                                    local.GetChars(), change.GetChars()));
  return S_OK;
}

HRESULT CXMLPhone::ReadValue(const char*, CJuxValue* value, CJuxValue* result, const char*) {
  if (value == nullptr) return E_POINTER;
  CJuxValue* out = result != nullptr ? result : value;
  DropResult("starting the read-back", ResetState(1, 0, nullptr, false, false));
  JuxLib::CJuxValueArray texts;
  JuxLib::CJuxValueArray names;
  // This return comes before anything is written to `out`, so a failed fetch cannot replace the
  // stored number with a blank.
  if (const HRESULT hr = ReadValuesEx(&texts, &names, 0); FAILED(hr)) return hr;
  CJuxValue parts[3];
  for (std::uint32_t i = 0; i < names.GetCount() && i < texts.GetCount(); ++i) {
    const std::string name = PhoneText(names[i]);
    // The comparison admits just these three one-character names, so the index is 0, 1 or 2. A
    // later entry of the same name overwrites the earlier one.
    if (name == "1" || name == "2" || name == "3") parts[name[0] - '1'] = texts[i];
  }
  return ComposePhoneNumber(parts[0], parts[1], parts[2], out, false);
}

HRESULT CXMLPhone::ReadQuery(const char*, const char*, WytGuiBase::AnsiStr* query, const char*) {
  if (query == nullptr) return E_POINTER;
  DropResult("starting the query read-back", ResetState(1, 1, nullptr, false, false));
  JuxLib::CJuxValueArray texts;
  JuxLib::CJuxValueArray names;
  // Entries that cannot be fetched are none posted.
  DropResult("fetching the posted phone parts", ReadValuesEx(&texts, &names, 0));
  CJuxValue parts[3];
  for (std::uint32_t i = 0; i < names.GetCount() && i < texts.GetCount(); ++i) {
    const std::string name = PhoneText(names[i]);
    if (name == "1" || name == "2" || name == "3") parts[name[0] - '1'] = texts[i];
  }
  // Nothing posted means no condition, so the caller's query must not be touched; the check has to
  // come before composing, which would turn three empty parts into a blank.
  if (!JuxLib::HasValue(parts[0]) && !JuxLib::HasValue(parts[1]) && !JuxLib::HasValue(parts[2])) {
    return S_OK;
  }
  CJuxValue number;
  // The parts are kept as typed: a country of "4*" gives a text that starts with "+4* ", where
  // reducing it to digits would lose the wildcard.
  DropResult("composing the searched number",
             ComposePhoneNumber(parts[0], parts[1], parts[2], &number, true));
  // A composed result that is not a string, such as the blank status, is searched as empty text.
  const std::string text = number.GetTag() == JuxLib::JuxTag::kString ? PhoneText(number) : "";
  const bool pattern = text.find_first_of("*%?_") != std::string::npos;
  *query = WytGuiBase::AnsiStr((pattern ? "$ LIKE " : "$ = ") + WytGuiBase::ExtendedQuote(text));
  return S_OK;
}
