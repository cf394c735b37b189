#include "language/jse/lookupscopeentry.h"

#include "h/juxvaluearray.h"

using JuxLib::CJuxValue;

HRESULT BorrowScopeEntry(const CJuxValue& dictionary, const char* name, CJuxValue& entry,
                         const CJuxValue*& value, const CJuxValue* second) {
  HRESULT hr = dictionary.GetResult();
  if (FAILED(hr)) return hr;
  auto entries = JuxLib::CJuxDictionary::FromValue(dictionary);
  entry = entries.GetEntry(name);
  const std::uint32_t count = entry.GetValueCount();
  if (count == 0 && second && !entries.TestEntry(name)) {
    return BorrowScopeEntry(*second, name, entry, value, nullptr);
  }
  if (count > 1) {
    value = &entry;
    return S_OK;
  }
  const CJuxValue& single = count == 1 ? JuxLib::CJuxValueArray::GetData(entry)[0] : entry;
  if (single.GetTag() == JuxLib::JuxTag::kUnset) return OLE_E_BLANK;
  hr = single.GetResult();
  if (FAILED(hr) && hr != OLE_E_BLANK) return hr;
  if (count == 0) entry = CJuxValue();
  value = &single;
  return S_OK;
}

HRESULT LookupScopeEntry(const CJuxValue& dictionary, const char* name, CJuxValue& value,
                         const CJuxValue* second) {
  CJuxValue entry;
  const CJuxValue* found = nullptr;
  const HRESULT hr = BorrowScopeEntry(dictionary, name, entry, found, second);
  if (SUCCEEDED(hr)) value = *found;
  return hr;
}
