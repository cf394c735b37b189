#include "language/jse/lookupscopeentry.h"

#include "h/juxvaluearray.h"

#include <type_traits>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

namespace {

// The entry `name` of `entries`; with `absent`, whether the dictionary does
// not hold the name at all, and then nothing more is read.
HRESULT BorrowEntry(const CJuxDictionary& entries, const char* name, CJuxValue& entry,
                    const CJuxValue*& value, bool* absent) {
  entry = entries.GetEntry(name);
  const std::uint32_t count = entry.GetValueCount();
  if (count == 0 && absent && !entries.TestEntry(name)) {
    *absent = true;
    return S_OK;
  }
  if (count > 1) {
    value = &entry;
    return S_OK;
  }
  const CJuxValue& single = count == 1 ? JuxLib::CJuxValueArray::GetData(entry)[0] : entry;
  if (single.GetTag() == JuxLib::JuxTag::kUnset) return OLE_E_BLANK;
  const HRESULT hr = single.GetResult();
  if (FAILED(hr) && hr != OLE_E_BLANK) return hr;
  if (count == 0) entry = CJuxValue();
  value = &single;
  return S_OK;
}

// Either road: `Dictionary` is a scope value or its entries taken before.
template <class Dictionary>
HRESULT Borrow(const Dictionary& dictionary, const char* name, CJuxValue& entry,
               const CJuxValue*& value, const Dictionary* second) {
  HRESULT hr = dictionary.GetResult();
  if (FAILED(hr)) return hr;
  bool absent = false;
  if constexpr (std::is_same_v<Dictionary, CJuxDictionary>) {
    hr = BorrowEntry(dictionary, name, entry, value, second ? &absent : nullptr);
  } else {
    hr = BorrowEntry(CJuxDictionary::FromValue(dictionary), name, entry, value,
                     second ? &absent : nullptr);
  }
  if (absent) return Borrow<Dictionary>(*second, name, entry, value, nullptr);
  return hr;
}

}  // namespace

HRESULT BorrowScopeEntry(const CJuxValue& dictionary, const char* name, CJuxValue& entry,
                         const CJuxValue*& value, const CJuxValue* second) {
  return Borrow(dictionary, name, entry, value, second);
}

HRESULT BorrowScopeEntry(const CJuxDictionary& entries, const char* name, CJuxValue& entry,
                         const CJuxValue*& value, const CJuxDictionary* second) {
  return Borrow(entries, name, entry, value, second);
}

HRESULT LookupScopeEntry(const CJuxValue& dictionary, const char* name, CJuxValue& value,
                         const CJuxValue* second) {
  CJuxValue entry;
  const CJuxValue* found = nullptr;
  const HRESULT hr = BorrowScopeEntry(dictionary, name, entry, found, second);
  if (SUCCEEDED(hr)) value = *found;
  return hr;
}
