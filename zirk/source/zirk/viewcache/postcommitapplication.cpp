#include "viewcache/postcommitapplication.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/valueconvert.h"
#include "request/zirkcontrol.h"

using JuxLib::CJuxValue;

HRESULT TakePostCommitApplication(CZIRKControl* request, const JuxLib::CJuxTransaction&,
                                  JuxLib::CJuxObject& application, CJuxValue& parameters) {
  if (request == nullptr) return E_POINTER;
  CJuxValue& queue = request->PostCommitUIList();
  if (!request->IsPostCommitApplication() || JuxLib::IsEmptyValueList(queue)) return S_FALSE;
  const JuxLib::CJuxAggregate entry =
      JuxLib::CJuxAggregate::FromValue(JuxLib::GetListElement(queue, 0));
  JuxLib::CJuxValueArray rest;
  HRESULT result = rest.Assign(queue);
  if (SUCCEEDED(result)) result = rest.Delete(0);
  if (FAILED(result)) return result;
  queue = rest;
  application =
      JuxLib::CJuxObject::FromValue(entry.GetAttributeValue(*JuxRef_postcommituisecond(), 0));
  parameters = entry.GetAttributeValue(*JuxRef_postcommituithird(), 0);
  if (!JuxLib::HasValue(parameters)) {
    JuxLib::CJuxDictionary fresh = JuxLib::CJuxDictionary::Create();
    fresh.Split();
    parameters = fresh;
  }
  return S_OK;
}
