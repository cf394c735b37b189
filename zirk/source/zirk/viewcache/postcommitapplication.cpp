#include "viewcache/postcommitapplication.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/privatedictionary.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "request/zirkcontrol.h"

using JuxLib::CJuxValue;

namespace {

// The entry keeps the application as it was given: an object, or the text
// of its address.
JuxLib::CJuxObject ResolveApplication(const CJuxValue& value) {
  if (value.GetTag() == JuxLib::JuxTag::kObject) return JuxLib::CJuxObject::FromValue(value);
  const char* text = JuxLib::CJuxString::GetChars(value);
  return *text != '\0' ? JuxLib::CJuxRuntime::GetObjectA(text, true) : JuxLib::CJuxObject();
}

}  // namespace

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
  application = ResolveApplication(entry.GetAttributeValue(*JuxRef_postcommituisecond(), 0));
  parameters = entry.GetAttributeValue(*JuxRef_postcommituithird(), 0);
  if (parameters.GetTag() != JuxLib::JuxTag::kDictionary) {
    parameters = NewPrivateDictionary();
  }
  return S_OK;
}
