/*
 * Adapts the list controls' calls to the shared column cascade: each request is copied, its
 * switches are set the list controls' way, and the foundation's function does the search or the
 * loading. Preparing builds on the loading call, and reading the columns builds on preparing, so
 * both work on the same customisation dictionary and column source. Nothing is kept here between
 * calls; results live in the caller's arguments.
 */
#include "lists/columnsettings.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"

#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The list controls' choices over the shared cascade.
ListColumnRequest ListControlColumnRequest(const ListColumnRequest& given) {
  // The switches are set on a copy, so values the caller gave for them are overruled without
  // changing its request.
  ListColumnRequest request = given;
  request.personal_off = false;
  request.validate = false;
  request.check_found = false;
  request.definition_columns_off = true;
  return request;
}

}  // namespace

CJuxAggregate CreateColumnSettings(const CJuxValue& attribute) {
  DropResult("column settings: kernel start", JuxLib::CJuxRuntime::BootStatic());
  CJuxAggregate settings = CJuxAggregate::Create(*JuxRef_DisplayView());
  if (JuxLib::HasValue(settings) && JuxLib::HasValue(attribute) &&
      FAILED(settings.SetAttribute(*JuxRef_viewattribute(), attribute))) {
    // A record that could not take its attribute is dropped, so a caller sees blank and not
    // settings without an owner.
    return CJuxAggregate();
  }
  return settings;
}

CJuxAggregate ResolveColumnSettings(const CJuxTransaction& transaction,
                                    const ListColumnRequest& request, CJuxDictionary& list_settings,
                                    CJuxValue& column_source, const CJuxObject& cls, bool finish,
                                    bool search) {
  const std::string key = JuxLib::CJuxString::ConvertToString(request.settings_key.Scalar());
  return GetListColumnSetting(transaction, ListControlColumnRequest(request), list_settings,
                              column_source, key, cls, finish, search);
}

HRESULT PrepareColumnSettings(const CJuxTransaction& transaction, const ListColumnRequest& request,
                              CJuxDictionary& list_settings, CJuxValue& column_source,
                              CJuxAggregate& settings, CJuxValue& fuzzy_columns, bool object_list) {
  ListColumnRequest list = ListControlColumnRequest(request);
  // The flag is the inverse of object_list and is set just on this path; ResolveColumnSettings
  // passes on the caller's default_off.
  list.default_off = !object_list;
  return LoadListColumnSettings(transaction, list, list_settings, column_source, settings,
                                fuzzy_columns);
}

HRESULT GetPreparedColumns(const CJuxTransaction& transaction, const ListColumnRequest& request,
                           CJuxDictionary& list_settings, CJuxValue& column_source,
                           CJuxValueArray& columns, CJuxValue& fuzzy_columns, bool object_list) {
  CJuxAggregate settings;
  HRESULT hr = PrepareColumnSettings(transaction, request, list_settings, column_source, settings,
                                     fuzzy_columns, object_list);
  // Blank settings can come with success or failure, so hr is handed on as it is and columns stays
  // untouched.
  if (!JuxLib::HasValue(settings)) return hr;
  CJuxValueArray prepared;
  // Read into a local array first, so a failed assignment cannot leave the caller's columns half
  // changed.
  const HRESULT assigned = prepared.AssignOrEmpty(settings.GetAttribute(*JuxRef_viewcolumns()),
                                                  JuxLib::CJuxType::AGGREGATE);
  if (SUCCEEDED(assigned)) columns = prepared;
  // The earlier failure wins over the assignment's result; columns may then still have been filled
  // from the settings that came out.
  return SUCCEEDED(hr) ? assigned : hr;
}
