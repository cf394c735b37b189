#include "shell/userobjectaction.h"

#include "h/kernelobject.h"
#include "juxlib/juxruntime.h"

namespace {

constexpr JuxLib::ObjectId kUserObjectMethod = JuxLib::MakeId(1001, 325756);
constexpr JuxLib::ObjectId kAnswerAction = JuxLib::MakeId(1, 18768);

}  // namespace

HRESULT CallUserObjectAction(const JuxLib::CJuxTransaction& transaction, JuxLib::CJuxValue& value,
                             const JuxLib::CJuxValue& reference) {
  JuxLib::CJuxValue named;
  JuxLib::CJuxValue* methodArguments[] = {&named};
  JuxLib::CJuxRuntime::GetCurrentUser().CallActionEx(
      transaction, CachedKernelObject<kUserObjectMethod>(), 1, 0b1, methodArguments);
  JuxLib::CJuxObject object;
  object.Assign(named);
  if (JuxLib::IsNullValue(object)) return S_OK;
  JuxLib::CJuxValue in = reference;
  JuxLib::CJuxValue answer;
  JuxLib::CJuxValue blank1;
  JuxLib::CJuxValue blank2;
  JuxLib::CJuxValue* arguments[] = {&in, &answer, &blank1, &blank2};
  if (SUCCEEDED(object.CallActionEx(transaction, CachedKernelObject<kAnswerAction>(), 4, 0b10,
                                    arguments))) {
    value = answer;
  }
  return S_OK;
}
