// The posted selection of the pick list read back: ";"-separated
// enumeration numbers or object addresses, inverted against the entries
// the page offered.
#include "framework/controltelemetry.h"
#include "framework/optiontexts.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "references/objectset.h"
#include "references/xmlpick.h"
#include "wytgui/numbers.h"
#include "wytgui/textiterator.h"

#include <string>
#include <string_view>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The longest decimal number of an enumeration value, sign included.
constexpr std::size_t kMaxNumberLength = 20;

// The kernel's error of an invalid value, without a text.
HRESULT RefusedInput() { return JuxLib::CJuxResult().SetError(*JuxRef_ErrInvalidValue(), ""); }

// A token's decimal number; 0 for a token that is no number. False for
// digits alone that make no value (too many of them).
bool ReadEnumerationToken(std::string_view token, std::int64_t& number) {
  number = 0;
  std::int64_t read = 0;
  std::size_t stop = 0;
  if (WytGuiBase::Str2Hyper(token, read, true, kMaxNumberLength, &stop) == 0 &&
      stop == token.size()) {
    number = read;
    return true;
  }
  return token.find_first_not_of("+-0123456789") != std::string_view::npos;
}

// Separators and nothing else: no client posts that for a selection, empty
// or not, so it is refused rather than read as nothing chosen.
bool HoldsSeparatorsAlone(const char* posted) {
  const std::string_view text = posted != nullptr ? posted : "";
  return !text.empty() && text.find_first_not_of(';') == std::string_view::npos;
}

}  // namespace

HRESULT CXMLPick::ReadValue(const char* posted, CJuxValue* value, CJuxValue*, const char*) {
  if (value == nullptr) return E_POINTER;
  const bool inverted = GetBooleanOption(*this, "InvertedSelect");
  DropResult("starting the read", ResetState(1, 0, nullptr, false, false));
  if (HoldsSeparatorsAlone(posted)) return RefusedInput();
  if (pick_kind == kEnumerationPick) return ReadEnumerationValues(posted, inverted, *value, value);
  if (pick_kind == kObjectPick) return ReadObjectValues(posted, inverted, value);
  return ReportControlErrorText("unknown type of pick control");
}

HRESULT CXMLPick::ReadEnumerationValues(const char* posted, bool inverted, const CJuxValue& current,
                                        CJuxValue* value) {
  CJuxValueArray values;
  WytGuiBase::SliceIterator tokens(posted != nullptr ? posted : "", ";");
  while (tokens.ToNext()) {
    const std::string_view token = tokens.GetSlice();
    if (token.empty()) continue;
    std::int64_t number = 0;
    if (!ReadEnumerationToken(token, number)) return RefusedInput();
    if (const HRESULT hr = values.Append(JuxLib::CJuxEnum::FromInt64(number)); FAILED(hr)) {
      return hr;
    }
  }
  CJuxValueArray read = values;
  if (inverted) {
    read = CJuxValueArray();
    CJuxValueArray stored;
    DropResult("listing the kept entries",
               stored.AssignOrEmpty(LoadShownEntries(CJuxValueArray(), CJuxValueArray())));
    for (std::uint32_t i = 0; i < stored.GetCount(); ++i) {
      const CJuxValue number =
          JuxLib::CJuxEnum::FromInt64(JuxLib::CJuxAggregate::FromValue(stored[i])
                                          .GetAttributeValue(*JuxRef_enumvalue(), 0)
                                          .ToInteger());
      bool posted_entry = false;
      for (std::uint32_t k = 0; k < values.GetCount() && !posted_entry; ++k) {
        posted_entry = values[k] == number;
      }
      if (posted_entry) continue;
      if (const HRESULT hr = read.Append(number); FAILED(hr)) return hr;
    }
  }
  if (current.GetType() == JuxLib::CJuxType::INTEGERARRAY) {
    CJuxValueArray integers;
    if (const HRESULT hr = integers.AssignOrEmpty(read, JuxLib::CJuxType::INTEGER); FAILED(hr)) {
      return hr;
    }
    *value = integers;
    return S_OK;
  }
  *value = JuxLib::CJuxValueArray::FromValues(read.GetData(), read.GetCount());
  if (read.GetCount() > 0) {
    CJuxValueArray typed;
    if (SUCCEEDED(typed.Assign(read, JuxLib::CJuxType::ENUM))) *value = typed;
  }
  return S_OK;
}

HRESULT CXMLPick::ReadObjectValues(const char* posted, bool inverted, CJuxValue* value) {
  CJuxValueArray values;
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  WytGuiBase::SliceIterator tokens(posted != nullptr ? posted : "", ";");
  while (tokens.ToNext()) {
    const std::string token(tokens.GetSlice());
    if (token.size() <= 3 || !token.starts_with("JUX.")) continue;
    GetContextNumber();
    const CJuxObject object = JuxLib::CJuxRuntime::GetObjectA(token.c_str(), true);
    // An object the user may not read is none to the client either.
    if (!JuxLib::HasValue(object) ||
        !object.CheckAccess(transaction, *JuxRef_AccessRead(), false).ToBoolean()) {
      return OLE_E_BLANK;
    }
    if (const HRESULT hr = values.Append(object); FAILED(hr)) return hr;
  }
  CJuxValueArray read = values;
  if (inverted) {
    CJuxValueArray path_objects;
    CJuxValueArray path_indices;
    if (const HRESULT hr = GetValuePath(&path_objects, &path_indices); FAILED(hr)) return hr;
    read = CJuxValueArray();
    CJuxValueArray stored;
    DropResult("listing the kept entries",
               stored.AssignOrEmpty(LoadShownEntries(path_objects, path_indices),
                                    JuxLib::CJuxType::OBJECT));
    const ObjectSet posted_objects(values);
    for (std::uint32_t i = 0; i < stored.GetCount(); ++i) {
      if (posted_objects.Contains(stored[i])) continue;
      if (const HRESULT hr = read.Append(stored[i]); FAILED(hr)) return hr;
    }
  }
  *value = CJuxValueArray::FromObjects(read.GetData(), read.GetCount());
  return S_OK;
}
