#include "envshared/kernelcalls.h"
#include "envshared/kernelvalues.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/listcolumnsettings.h"
#include "h/listcolumnsource.h"
#include "h/sortentry.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "listsettings/appearanceusecases.h"
#include "listsettings/settingslevels.h"

#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The attribute definition of the last step of segment `segment`.
CJuxObject LastStepAttribute(const CJuxValueArray& path, std::uint32_t segment) {
  const CJuxValueArray steps =
      AggregateGetAggregateList_pathelements(CJuxAggregate::FromValue(path[segment]));
  if (steps.GetCount() == 0) return CJuxObject();
  return AggregateGetObject_pathattribute(CJuxAggregate::FromValue(steps[steps.GetCount() - 1]));
}

struct ListPath {
  CJuxValueArray segments;
  bool given = false;
};

ListPath ReadListPath(const CJuxMethod& method, std::uint32_t path_index,
                      std::uint32_t indices_index) {
  ListPath path;
  DropResult("reading a list's path",
             path.segments.AssignOrEmpty(JuxLib::GetParameter(method, path_index)));
  path.given = path.segments.GetCount() > 0 &&
               JuxLib::GetParameter(method, indices_index).GetValueCount() > 0;
  return path;
}

// The list's name from the path: the JUX.1.1.1.126 of each segment's last
// step, joined by "_".
std::string PathListName(const CJuxTransaction& transaction, const CJuxValueArray& path) {
  std::string name;
  for (std::uint32_t i = 0; i < path.GetCount(); ++i) {
    if (i > 0) name += '_';
    name += JuxLib::CJuxString::ConvertToString(
        ObjectGetString_langcode(LastStepAttribute(path, i), transaction));
  }
  return name;
}

bool IsSearchResultList(const std::string& name) {
  return name == "mosk_searchresult" || name == "mosk_resultsave";
}

// The caller's choice of source and template for the list, when it holds one.
void ReadSourceChoice(const CJuxDictionary& choices, const std::string& key,
                      const std::string& name, CJuxValue& column_source,
                      CJuxValue& column_template) {
  const CJuxDictionary entry = CJuxDictionary::FromValue(choices.GetEntryValue(key.c_str()));
  if (!JuxLib::HasValue(entry)) return;
  const CJuxDictionary named = CJuxDictionary::FromValue(entry.GetEntryValue(name.c_str()));
  if (!JuxLib::HasValue(named)) return;
  column_source = named.GetEntryValue("columnsource");
  const CJuxValue stored_template = named.GetEntryValue("columntempl");
  if (stored_template.GetTag() == JuxLib::JuxTag::kObject) column_template = stored_template;
}

// The view with its columns and sort, as the cascade answers it.
struct CurrentView {
  CJuxAggregate view;
  CJuxValueArray columns;
  CJuxValueArray sort;
  CJuxObject companion;
};

HRESULT ComputeView(const CJuxTransaction& transaction, const ListColumnRequest& request,
                    CJuxDictionary& list_settings, CJuxValue& column_source, CurrentView& out) {
  CJuxValue extra;
  HRESULT hr =
      LoadListColumnSettings(transaction, request, list_settings, column_source, out.view, extra);
  if (FAILED(hr)) return hr;
  if (FAILED(hr = out.columns.AssignOrEmpty(out.view.GetAttribute(*JuxRef_viewcolumns())))) {
    return hr;
  }
  for (std::uint32_t i = 0; i < extra.GetValueCount(); ++i) {
    if (FAILED(hr = out.columns.Append(JuxLib::GetListElement(extra, i)))) return hr;
  }
  if (extra.GetValueCount() > 0) {
    if (FAILED(hr = AggregateSet_viewcolumns(out.view, out.columns))) return hr;
  }
  out.companion = AggregateGetObject_filterobject(out.view);
  return OrderSortCriteria(out.sort, out.columns);
}

}  // namespace

OVT_MOSK_USE_CASE(OVTMOSKReadCurrentView) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  std::string name = JuxLib::CJuxString::ConvertToString(EnvShared::ReadTextParameter(*method, 3));
  const CJuxDictionary choices = CJuxDictionary::FromValue(JuxLib::GetParameterValue(*method, 4));
  CJuxObject attribute = CJuxObject::FromValue(JuxLib::GetParameterValue(*method, 5));
  const CJuxValue other = JuxLib::GetParameterValue(*method, 6);
  std::string key = JuxLib::CJuxString::ConvertToString(EnvShared::ReadTextParameter(*method, 9));
  const ListPath path = ReadListPath(*method, 10, 11);
  if (HRESULT hr = MoskListSettings::CheckListTexts(name, key); FAILED(hr)) return hr;
  if (path.given) attribute = LastStepAttribute(path.segments, path.segments.GetCount() - 1);
  if (name.empty()) {
    name = path.given ? PathListName(*transaction, path.segments)
                      : JuxLib::CJuxString::ConvertToString(
                            ObjectGetString_langcode(attribute, *transaction));
  }
  CJuxValue column_source;
  CJuxValue column_template;
  if (!name.empty() && choices.GetEntryCount() > 0) {
    if (key.empty()) {
      key = JuxLib::CJuxString::ConvertToString(object->GetAddress());
      if (IsSearchResultList(name)) key = "search_" + key;
    }
    ReadSourceChoice(choices, key, name, column_source, column_template);
  }
  ListColumnRequest request;
  request.owner = *object;
  request.attribute = attribute;
  request.list_name = name;
  request.settings_key = JuxLib::CJuxString::FromCStr(key.c_str());
  request.other = other;
  request.column_template = column_template;
  CJuxDictionary stored_settings;  // the cascade reads the user's own
  CurrentView current;
  HRESULT hr = ComputeView(*transaction, request, stored_settings, column_source, current);
  if (SUCCEEDED(hr)) hr = JuxLib::SetParameter(*method, 1, *JuxRef_DisplayView(), current.view);
  if (SUCCEEDED(hr))
    hr = JuxLib::SetParameter(*method, 2, *JuxRef_ColumnSetting(), current.columns);
  if (SUCCEEDED(hr)) {
    hr = EnvShared::WriteSingleParameter(*method, 3, *JuxRef_String(),
                                         JuxLib::CJuxString::FromCStr(name.c_str()));
  }
  if (SUCCEEDED(hr)) hr = JuxLib::SetParameter(*method, 7, *JuxRef_StringList(), current.sort);
  if (SUCCEEDED(hr)) {
    hr = EnvShared::WriteSingleParameter(*method, 8, *JuxRef_ObjectRef(), current.companion);
  }
  return hr;
}

OVT_MOSK_USE_CASE(OVTMOSKLoadDisplayColumnListWeb) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  ListColumnRequest request;
  request.owner = *object;
  request.attribute = JuxLib::GetParameterValue(*method, 1);
  CJuxDictionary list_settings = CJuxDictionary::FromValue(JuxLib::GetParameterValue(*method, 2));
  const bool given_settings = JuxLib::HasValue(list_settings);
  if (given_settings) list_settings = list_settings.Copy();
  const std::string name =
      JuxLib::CJuxString::ConvertToString(EnvShared::ReadTextParameter(*method, 3));
  if (HRESULT hr = MoskListSettings::CheckListTexts(name, {}); FAILED(hr)) return hr;
  request.list_name = name;
  request.definition_object = JuxLib::GetParameterValue(*method, 4);
  CJuxValue column_source = JuxLib::GetParameterValue(*method, 7);
  const CJuxValue column_template = JuxLib::GetParameterValue(*method, 8);
  if (column_template.GetTag() == JuxLib::JuxTag::kObject) {
    request.column_template = column_template;
  }
  CurrentView current;
  HRESULT hr = ComputeView(*transaction, request, list_settings, column_source, current);
  if (SUCCEEDED(hr) && given_settings) {
    hr = EnvShared::WriteSingleParameter(*method, 2, *JuxRef_Dictionary(), list_settings);
  }
  if (SUCCEEDED(hr))
    hr = JuxLib::SetParameter(*method, 5, *JuxRef_ColumnSetting(), current.columns);
  return hr;
}
