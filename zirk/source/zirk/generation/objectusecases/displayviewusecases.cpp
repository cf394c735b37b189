#include "generation/objectusecases/displayviewusecases.h"

#include "h/juxrefs.h"
#include "h/listcolumnsource.h"
#include "juxlib/juxruntime.h"
#include "lists/query/querycolumns.h"
#include "lists/query/querytextparser.h"
#include "viewtree/scopes/queryterms.h"

#include <string>

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;

OVT_EXPORT HRESULT OVTZIRKGetCurrentDisplayViewList(CJuxObject* object,
                                                    CJuxTransaction* transaction,
                                                    CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  ListColumnRequest request;
  request.owner = *object;
  request.attribute = JuxLib::GetParameterValue(*method, 1, *JuxRef_ObjectRef());
  request.check_found = true;
  PrepareListSource(*transaction, *object, request.attribute, request.settings_key, request.other);
  JuxLib::CJuxDictionary list_settings;
  JuxLib::CJuxValue column_source;
  JuxLib::CJuxValue fuzzy_columns;
  JuxLib::CJuxAggregate display_view;
  if (const HRESULT hr = LoadListColumnSettings(*transaction, request, list_settings, column_source,
                                                display_view, fuzzy_columns);
      FAILED(hr)) {
    return hr;
  }
  return JuxLib::SetParameter(*method, 2, *JuxRef_DisplayView(),
                              JuxLib::CJuxValueArray::FromValues(&display_view, 1));
}

OVT_EXPORT HRESULT OVTZIRKGetQueryColumns(CJuxObject*, CJuxTransaction* transaction,
                                          CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  // A named local: the text's characters are read while the value lives.
  const JuxLib::CJuxValue text = JuxLib::GetParameterValue(*method, 1, *JuxRef_String());
  const char* chars = JuxLib::CJuxString::GetChars(text);
  QueryTextTerms terms = InitObjectContext(S_OK, *transaction, JuxLib::CJuxValue());
  if (const HRESULT hr = ParseQueryText(terms, WytGuiBase::AnsiStr(chars != nullptr ? chars : ""));
      FAILED(hr)) {
    return hr;
  }
  JuxLib::CJuxValueArray views;
  if (const HRESULT hr = GetQueryColumnsResult(terms, views); FAILED(hr)) return hr;
  return JuxLib::SetParameter(*method, 2, *JuxRef_DisplayView(), views);
}
