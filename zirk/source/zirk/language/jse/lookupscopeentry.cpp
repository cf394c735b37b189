#include "language/jse/lookupscopeentry.h"

#include "h/juxvaluearray.h"

using JuxLib::CJuxValue;

HRESULT LookupScopeEntry(const CJuxValue& dictionary, const char* name, CJuxValue& value,
                         const CJuxValue* second) {
  HRESULT hr = dictionary.GetResult();
  if (FAILED(hr)) return hr;
  auto entries = JuxLib::CJuxDictionary::FromValue(dictionary);
  CJuxValue entry = entries.GetEntry(name);
  const std::uint32_t count = entry.GetValueCount();
  if (count == 0 && second && !entries.TestEntry(name)) {
    return LookupScopeEntry(*second, name, value, nullptr);
  }
  if (count > 1) {
    value = std::move(entry);
    return S_OK;
  }
  const CJuxValue& single = count == 1 ? JuxLib::CJuxValueArray::GetData(entry)[0] : entry;
  if (single.GetTag() == JuxLib::JuxTag::kUnset) return OLE_E_BLANK;
  hr = single.GetResult();
  if (FAILED(hr) && hr != OLE_E_BLANK) return hr;
  value = count == 1 ? single : CJuxValue();
  return S_OK;
}
