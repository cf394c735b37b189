#include "h/userobjectaction.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"

HRESULT CallUserObjectAction(const JuxLib::CJuxTransaction& transaction, JuxLib::CJuxValue& value,
                             const JuxLib::CJuxValue& reference) {
  JuxLib::CJuxValue named;
  JuxLib::CJuxValue* method_arguments[] = {&named};
  // Without an object to ask, `value` stays as it was.
  DropResult("asking for the user's value object",
             JuxLib::CJuxRuntime::GetCurrentUser().CallActionEx(
                 transaction, *JuxRef_GetUserValueObject(), 1, 0b1, method_arguments));
  const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(named);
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
