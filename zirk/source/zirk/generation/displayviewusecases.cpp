#include "generation/displayviewusecases.h"

#include "generation/querytextparser.h"
#include "h/juxrefs.h"

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;

OVT_EXPORT HRESULT OVTZIRKGetQueryColumns(CJuxObject*, CJuxTransaction* transaction,
                                          CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  // A named local: the text's characters are read while the value lives.
  const JuxLib::CJuxValue text = JuxLib::GetParameterValue(*method, 1, *JuxRef_String());
  const char* chars = JuxLib::CJuxString::GetChars(text);
  QueryTextTerms terms(*transaction);
  if (const HRESULT hr = ParseQueryText(terms, WytGuiBase::AnsiStr(chars != nullptr ? chars : ""));
      FAILED(hr)) {
    return hr;
  }
  JuxLib::CJuxValueArray views;
  if (const HRESULT hr = GetQueryColumnsResult(terms, views); FAILED(hr)) return hr;
  return JuxLib::SetParameter(*method, 2, *JuxRef_DisplayView(), views);
}
