#include "h/userobjectaction.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"

HRESULT CallUserObjectAction(const JuxLib::CJuxTransaction& transaction, JuxLib::CJuxValue& value,
                             const JuxLib::CJuxValue& reference) {
  JuxLib::CJuxValue named;
  JuxLib::CJuxValue* method_arguments[] = {&named};
  JuxLib::CJuxRuntime::GetCurrentUser().CallActionEx(transaction, *JuxRef_GetUserValueObject(), 1,
                                                     0b1, method_arguments);
  JuxLib::CJuxObject object;
  object.Assign(named);
  if (JuxLib::IsNullValue(object)) return S_OK;
  JuxLib::CJuxValue in = reference;
  JuxLib::CJuxValue answer;
  JuxLib::CJuxValue blank1;
  JuxLib::CJuxValue blank2;
  JuxLib::CJuxValue* arguments[] = {&in, &answer, &blank1, &blank2};
  if (SUCCEEDED(object.CallActionEx(transaction, *JuxRef_AnswerUserValue(), 4, 0b10, arguments))) {
    value = answer;
  }
  return S_OK;
}
