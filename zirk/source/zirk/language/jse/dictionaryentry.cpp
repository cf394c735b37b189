#include "language/jse/dictionaryentry.h"

#include "h/juxvaluearray.h"

HRESULT SetDictionaryEntry(const JuxLib::CJuxValue& dictionary, const char* name,
                           const JuxLib::CJuxValue& value, const JuxLib::CJuxObject* definition) {
  HRESULT hr = dictionary.GetResult();
  if (FAILED(hr)) return hr;
  JuxLib::CJuxValueArray list;
  hr = list.Append(value);
  if (FAILED(hr)) return hr;
  auto entries = JuxLib::CJuxDictionary::FromValue(dictionary);
  hr = entries.SetEntry(name, list);
  if (SUCCEEDED(hr) && definition) hr = entries.SetTypeOrAttributeDefinition(name, *definition);
  return hr;
}
