#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "lists/settingskey.h"
#include "lists/xmllistview.h"

#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

std::string SortCommandText(const CJuxValue& value) { return CJuxString::ConvertToString(value); }

CJuxString SortCommandString(std::string_view text) {
  CJuxString value;
  value.AssignSubStr(text);
  return value;
}

// The index of the user's list-setting entry of the three texts; -1 when
// there is none.
std::int64_t FindListSettingEntry(const CJuxValueArray& entries, std::string_view branch_field,
                                  std::string_view settings_key, std::string_view setting_name) {
  for (std::uint32_t i = 0, count = entries.GetCount(); i < count; ++i) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(entries[i]);
    if (SortCommandText(AggregateGetString_columninfoview(entry)) == branch_field &&
        SortCommandText(AggregateGetString_columninfokey(entry)) == settings_key &&
        SortCommandText(AggregateGetString_columninfodata(entry)) == setting_name) {
      return i;
    }
  }
  return -1;
}

CJuxAggregate NewListSettingEntry(std::string_view branch_field, std::string_view settings_key,
                                  std::string_view setting_name) {
  CJuxAggregate entry = CJuxAggregate::Create(*JuxRef_ColumnInfo());
  DropResult("naming the list of a new list-setting entry",
             AggregateSet_columninfoview(entry, SortCommandString(branch_field)));
  DropResult("naming the key of a new list-setting entry",
             AggregateSet_columninfokey(entry, SortCommandString(settings_key)));
  DropResult("naming a new list-setting entry",
             AggregateSet_columninfodata(entry, SortCommandString(setting_name)));
  return entry;
}

}  // namespace

HRESULT CXMLListView::HandleSortCommand(const CJuxDictionary&, const CJuxValue&, std::string_view,
                                        std::string_view) {
  return E_NOTIMPL;
}

HRESULT CXMLListView::WriteSortMenu(const CJuxDictionary&, const CJuxValue&) { return E_NOTIMPL; }

HRESULT CXMLListView::SaveListSettings(const CJuxDictionary& request,
                                       const CJuxValue& customization) {
  const CJuxDictionary settings = CJuxDictionary::FromValue(customization);
  if (!JuxLib::HasValue(settings)) return S_OK;
  CJuxDictionary copy = settings.Copy();
  if (HRESULT hr = copy.SetEntryValue("firstrow", CJuxValue()); FAILED(hr)) return hr;
  const CJuxValue branch_field = request.GetEntryValue("sys_branchfield");
  CJuxValue key;
  if (HRESULT hr = GetSettingsKey(&key, *this, request); FAILED(hr)) return hr;
  if (!JuxLib::HasValue(branch_field) || !JuxLib::HasValue(key)) return S_OK;
  CJuxObject owner = CJuxObject::FromValue(GetCurrentObject());
  if (!JuxLib::HasValue(owner)) {
    GetContextNumber();
    owner = JuxLib::CJuxRuntime::GetCurrentUser();
  }
  return ObjectCallAction_SaveUserSettings(owner, GetTransaction(), JuxLib::CJuxEnum::FromInt64(0),
                                           copy, branch_field, key, CJuxValue(), CJuxValue());
}

HRESULT CXMLListView::StoreUserListSetting(const CJuxTransaction& transaction,
                                           std::string_view branch_field,
                                           std::string_view settings_key,
                                           std::string_view setting_name, const CJuxValue& values) {
  if (branch_field.empty() || settings_key.empty()) return S_OK;
  const CJuxObject environment = JuxLib::CJuxRuntime::GetCurrentUserEnvironment();
  CJuxValue read;
  DropResult("reading the user's list-setting entries",
             ObjectCallAction_ReadColumnInfo(environment, transaction, *JuxRef_ColumnInfo(), read));
  CJuxValueArray entries = CJuxValueArray::FromValue(read);
  const std::int64_t found =
      FindListSettingEntry(entries, branch_field, settings_key, setting_name);
  CJuxAggregate entry =
      found < 0 ? NewListSettingEntry(branch_field, settings_key, setting_name)
                : CJuxAggregate::FromValue(entries[static_cast<std::uint32_t>(found)]).Copy();
  DropResult("keeping the values of a list-setting entry",
             AggregateSet_columninfovalues(entry, CJuxValueArray::FromValue(values)));
  DropResult(
      "placing a list-setting entry",
      found < 0 ? entries.Append(entry) : entries.Set(static_cast<std::uint32_t>(found), entry));
  DropResult(
      "writing the user's list-setting entries",
      ObjectCallAction_WriteColumnInfo(environment, transaction, *JuxRef_ColumnInfo(), entries));
  return S_OK;
}
