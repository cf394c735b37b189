#include "language/jse/lookupscopeentry.h"

#include "h/juxvaluearray.h"

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

namespace {

const CJuxValue kBlank;

// The value of an entry's list `list` (null when the entry is missing).
HRESULT EntryValue(const CJuxValue* list, const CJuxValue*& value) {
  if (!list) list = &kBlank;
  const std::uint32_t count = list->GetValueCount();
  if (count > 1) {
    value = list;
    return S_OK;
  }
  const CJuxValue& single = count == 1 ? JuxLib::CJuxValueArray::GetData(*list)[0] : *list;
  const JuxLib::JuxTag tag = single.GetTag();
  if (tag == JuxLib::JuxTag::kUnset) return OLE_E_BLANK;
  if (count == 1 && tag != JuxLib::JuxTag::kStatus && !single.IsNullReference()) {
    // A set value, as GetResult would find it.
    value = &single;
    return S_OK;
  }
  const HRESULT hr = single.GetResult();
  if (FAILED(hr) && hr != OLE_E_BLANK) return hr;
  value = count == 1 ? &single : &kBlank;
  return S_OK;
}

// The entry `name` of `entries`, or of `second` when `entries` does not
// hold the name at all.
HRESULT PeekEntry(const CJuxDictionary& entries, const JuxLib::CJuxEntryKey& name,
                  const CJuxValue*& value, const CJuxDictionary* second, std::uint32_t* hint) {
  // A dictionary's word answers S_OK unless it is a null reference.
  if (!entries.IsDictionary() || entries.IsNullReference()) {
    if (const HRESULT hr = entries.GetResult(); FAILED(hr)) return hr;
  }
  const CJuxValue* list = hint ? entries.PeekEntry(name, *hint) : entries.PeekEntry(name);
  if (!list && second) return PeekEntry(*second, name, value, nullptr, nullptr);
  return EntryValue(list, value);
}

// A scope value's entry, copied out of it: the scope may give another
// dictionary at each read.
HRESULT Borrow(const CJuxValue& dictionary, const char* name, CJuxValue& entry,
               const CJuxValue*& value, const CJuxValue* second) {
  HRESULT hr = dictionary.GetResult();
  if (FAILED(hr)) return hr;
  const CJuxDictionary entries = CJuxDictionary::FromValue(dictionary);
  const CJuxValue* list = entries.PeekEntry(JuxLib::CJuxEntryKey(name ? name : ""));
  if (!list && second) return Borrow(*second, name, entry, value, nullptr);
  entry = list ? *list : CJuxValue();
  hr = EntryValue(&entry, value);
  if (SUCCEEDED(hr) && value == &kBlank) {
    entry = CJuxValue();
    value = &entry;
  }
  return hr;
}

}  // namespace

HRESULT BorrowScopeEntry(const CJuxValue& dictionary, const char* name, CJuxValue& entry,
                         const CJuxValue*& value, const CJuxValue* second) {
  return Borrow(dictionary, name, entry, value, second);
}

HRESULT BorrowScopeEntry(const CJuxDictionary& entries, const JuxLib::CJuxEntryKey& name,
                         const CJuxValue*& value, const CJuxDictionary* second,
                         std::uint32_t* hint) {
  return PeekEntry(entries, name, value, second, hint);
}

HRESULT LookupScopeEntry(const CJuxValue& dictionary, const char* name, CJuxValue& value,
                         const CJuxValue* second) {
  CJuxValue entry;
  const CJuxValue* found = nullptr;
  const HRESULT hr = BorrowScopeEntry(dictionary, name, entry, found, second);
  if (SUCCEEDED(hr)) value = *found;
  return hr;
}
