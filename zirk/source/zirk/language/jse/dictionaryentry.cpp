#include "language/jse/dictionaryentry.h"

#include "h/juxvaluearray.h"

namespace {

HRESULT SetEntryOf(JuxLib::CJuxDictionary& entries, const char* name,
                   const JuxLib::CJuxValue& value, const JuxLib::CJuxObject* definition) {
  JuxLib::CJuxValueArray list;
  HRESULT hr = list.Append(value);
  if (FAILED(hr)) return hr;
  hr = entries.SetEntry(name, list);
  if (SUCCEEDED(hr) && definition) hr = entries.SetTypeOrAttributeDefinition(name, *definition);
  return hr;
}

}  // namespace

HRESULT SetDictionaryEntry(const JuxLib::CJuxValue& dictionary, const char* name,
                           const JuxLib::CJuxValue& value, const JuxLib::CJuxObject* definition) {
  HRESULT hr = dictionary.GetResult();
  if (FAILED(hr)) return hr;
  auto entries = JuxLib::CJuxDictionary::FromValue(dictionary);
  return SetEntryOf(entries, name, value, definition);
}

HRESULT SetTakenDictionaryEntry(JuxLib::CJuxDictionary& entries, const JuxLib::CJuxEntryKey& name,
                                const JuxLib::CJuxValue& value, std::uint32_t* hint) {
  HRESULT hr = entries.GetResult();
  if (FAILED(hr)) return hr;
  return hint ? entries.SetEntryToValue(name, value, *hint) : entries.SetEntryToValue(name, value);
}
