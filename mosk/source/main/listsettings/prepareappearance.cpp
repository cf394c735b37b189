#include "envshared/kernelcalls.h"
#include "envshared/kernelvalues.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/sortentry.h"
#include "h/userlistsetting.h"
#include "juxlib/method.h"
#include "listsettings/appearanceusecases.h"
#include "listsettings/settingslevels.h"

#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The list's entries with the view as its columns and their sort texts,
// which are kept as the user's sort record too.
HRESULT KeepView(const JuxLib::CJuxTransaction& transaction, const CJuxAggregate& view,
                 const std::string& name, const std::string& key, CJuxDictionary& named) {
  CJuxValueArray sort;
  HRESULT hr = OrderSortCriteria(sort, AggregateGetAggregateList_viewcolumns(view));
  if (SUCCEEDED(hr)) hr = named.SetEntry("columns", CJuxValueArray::FromValue(view));
  if (SUCCEEDED(hr)) hr = named.SetEntry("sort", sort);
  if (SUCCEEDED(hr)) hr = StoreUserListSetting(transaction, name, key, "sort", sort);
  return hr;
}

}  // namespace

OVT_MOSK_USE_CASE(OVTMOSKPrepareSaveAppearance) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  const CJuxAggregate view = CJuxAggregate::FromValue(JuxLib::GetParameterValue(*method, 1));
  CJuxDictionary copy = CJuxDictionary::FromValue(JuxLib::GetParameterValue(*method, 2));
  const std::string name =
      JuxLib::CJuxString::ConvertToString(EnvShared::ReadTextParameter(*method, 4));
  const std::string key =
      MoskListSettings::ListKey(EnvShared::ReadTextParameter(*method, 5), *object);
  const bool reset = JuxLib::GetParameterFlag(*method, 6, false);
  HRESULT hr = MoskListSettings::CheckListTexts(name, key);
  if (SUCCEEDED(hr) && !reset && view.GetTypeDefinition() != *JuxRef_DisplayView()) {
    hr = E_INVALIDARG;
  }
  if (FAILED(hr)) return hr;
  const bool given = JuxLib::HasValue(copy);
  copy = given ? copy.Copy() : CJuxDictionary();
  CJuxDictionary entry = MoskListSettings::OwnLevel(copy, key, hr);
  CJuxDictionary named = MoskListSettings::OwnLevel(entry, name, hr);
  if (SUCCEEDED(hr)) {
    hr = reset ? named.SetEntry("columns", CJuxValueArray::FromValue(CJuxValue()))
               : KeepView(*transaction, view, name, key, named);
  }
  MoskListSettings::StoreLevel(entry, name, named, hr);
  if (given) MoskListSettings::StoreLevel(copy, key, entry, hr);
  if (SUCCEEDED(hr)) {
    hr = EnvShared::WriteSingleParameter(*method, 3, *JuxRef_Dictionary(), named);
  }
  if (SUCCEEDED(hr) && given) {
    hr = EnvShared::WriteSingleParameter(*method, 2, *JuxRef_Dictionary(), copy);
  }
  return hr;
}
