/*
 * Stores the values of one list setting in the current user's column info. StoreUserListSetting
 * reads the entries through the user environment, looks for the one whose view, key and data texts
 * all match, replaces its values or appends a new entry, and writes the whole list back. The first
 * failing step ends the work with its result, so nothing is written unless every earlier step
 * succeeded.
 */
#include "h/userlistsetting.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"

#include <cstdint>
#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

bool NamesText(const CJuxString& stored, std::string_view text) {
  return CJuxString::ConvertToString(stored) == text;
}

// The index of the entry of the three texts; -1 when there is none.
std::int64_t FindEntry(const CJuxValueArray& entries, std::string_view list_name,
                       std::string_view settings_key, std::string_view setting_name) {
  for (std::uint32_t i = 0, count = entries.GetCount(); i < count; ++i) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(entries[i]);
    if (NamesText(AggregateGetString_columninfoview(entry), list_name) &&
        NamesText(AggregateGetString_columninfokey(entry), settings_key) &&
        NamesText(AggregateGetString_columninfodata(entry), setting_name)) {
      // The first match wins. The signed 64-bit result holds any 32-bit index and leaves -1 free
      // for "none".
      return i;
    }
  }
  return -1;
}

CJuxString EntryText(std::string_view text) {
  CJuxString value;
  value.AssignSubStr(text);
  return value;
}

// Fills in the three texts that FindEntry compares, so a later store finds this entry again. The
// values are set by the caller.
HRESULT NewEntry(std::string_view list_name, std::string_view settings_key,
                 std::string_view setting_name, CJuxAggregate& entry) {
  entry = CJuxAggregate::Create(*JuxRef_ColumnInfo());
  if (!JuxLib::HasValue(entry)) return E_OUTOFMEMORY;
  HRESULT hr = AggregateSet_columninfoview(entry, EntryText(list_name));
  if (SUCCEEDED(hr)) hr = AggregateSet_columninfokey(entry, EntryText(settings_key));
  if (SUCCEEDED(hr)) hr = AggregateSet_columninfodata(entry, EntryText(setting_name));
  return hr;
}

}  // namespace

HRESULT StoreUserListSetting(const JuxLib::CJuxTransaction& transaction, std::string_view list_name,
                             std::string_view settings_key, std::string_view setting_name,
                             const CJuxValue& values) {
  // Without a list name or key nothing is read or written, and the call counts as a success. An
  // empty setting name is accepted.
  if (list_name.empty() || settings_key.empty()) return S_OK;
  const JuxLib::CJuxObject environment = JuxLib::CJuxRuntime::GetCurrentUserEnvironment();
  CJuxValue read;
  if (HRESULT hr =
          ObjectCallAction_ReadColumnInfo(environment, transaction, *JuxRef_ColumnInfo(), read);
      FAILED(hr)) {
    return hr;
  }
  CJuxValueArray entries;
  if (HRESULT hr = entries.AssignOrEmpty(read); FAILED(hr)) return hr;
  const std::int64_t found = FindEntry(entries, list_name, settings_key, setting_name);
  CJuxAggregate entry;
  HRESULT hr = found < 0 ? NewEntry(list_name, settings_key, setting_name, entry) : S_OK;
  // An existing entry is changed as a copy, which Set then puts back at its index.
  if (found >= 0)
    entry = CJuxAggregate::FromValue(entries[static_cast<std::uint32_t>(found)]).Copy();
  if (SUCCEEDED(hr)) {
    hr = AggregateSet_columninfovalues(entry, CJuxValueArray::FromValue(values));
  }
  if (SUCCEEDED(hr)) {
    // With three entries, found = 1 replaces the second, while found = -1 appends a fourth.
    hr = found < 0 ? entries.Append(entry) : entries.Set(static_cast<std::uint32_t>(found), entry);
  }
  if (SUCCEEDED(hr)) {
    hr = ObjectCallAction_WriteColumnInfo(environment, transaction, *JuxRef_ColumnInfo(), entries);
  }
  return hr;
}
