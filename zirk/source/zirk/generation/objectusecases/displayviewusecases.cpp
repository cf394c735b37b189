#include "generation/objectusecases/displayviewusecases.h"

#include "generation/objectusecases/listcolumnsource.h"
#include "generation/objectusecases/querycolumns.h"
#include "generation/objectusecases/querytextparser.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"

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
  const JuxLib::CJuxString name =
      ObjectGetString_langcode(CJuxObject::FromValue(request.attribute), *transaction);
  const std::string list_name = name.GetChars() != nullptr ? name.GetChars() : "";
  const JuxLib::CJuxString address = object->GetAddress();
  const std::string identification = address.GetChars() != nullptr ? address.GetChars() : "";
  request.list_name = list_name;
  request.identification = identification;
  request.validate = true;
  PrepareListSource(*transaction, *object, request.attribute, request.settings_key, request.other);
  const CJuxObject environment = JuxLib::CJuxRuntime::GetCurrentUserEnvironment();
  const JuxLib::CJuxValue settings =
      JuxLib::HasValue(environment)
          ? environment.GetAttributeValue(*transaction, *JuxRef_envsettings(), 0)
          : JuxLib::CJuxValue();
  JuxLib::CJuxAggregate display_view;
  if (const HRESULT hr = ReadListColumnSettings(*transaction, request, settings, display_view);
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
