// The bubble counts of a task entry: the activities the model's method
// counts for the entry's menu object on the shown object.
#include "h/lazystatic.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "references/xmltask.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

constexpr std::uint32_t kBubbleExpressionMode = 2;

CJuxValue BubbleFailure(HRESULT code) {
  CJuxValue failed;
  JuxLib::SetStatusValue(failed, code);
  return failed;
}

// An object as the method's argument: blank for no object.
CJuxValue BubbleArgument(const CJuxObject& object) {
  return JuxLib::HasValue(object) ? CJuxValue(object) : CJuxValue();
}

}  // namespace

CJuxValue EvaluateTaskBubbleCount(const JuxLib::CJuxTransaction& transaction,
                                  const CJuxObject& object, const CJuxObject& class_object,
                                  const CJuxObject& menu_object) {
  // One parse for every entry: the class and the menu object reach the
  // model's method as variables, never as text of the expression.
  const JuxLib::CJuxExpression& expression = LazyStatic("OVTKNAV (TaskBubbleCountExpression)", [] {
    return JuxLib::CJuxExpression::Parse(
        "juxobj.OVTMOSKUI@1.1001:CPGetTaskBubbleCnt(LOCAL.taskclass, LOCAL.taskmenu)",
        kBubbleExpressionMode);
  });
  if (FAILED(expression.GetStatus()) || expression.GetImp() == nullptr) {
    return BubbleFailure(FAILED(expression.GetStatus()) ? expression.GetStatus() : E_FAIL);
  }
  JuxLib::CJuxDictionary arguments = JuxLib::CJuxRuntime::CreateDictionary();
  HRESULT hr = arguments.SetEntryValue("taskclass", BubbleArgument(class_object));
  if (SUCCEEDED(hr)) hr = arguments.SetEntryValue("taskmenu", BubbleArgument(menu_object));
  if (FAILED(hr)) return BubbleFailure(hr);
  const CJuxValue answer =
      expression.Evaluate(transaction, JuxLib::CJuxValueArray::FromValue(arguments),
                          JuxLib::CJuxValueArray(), 0, object, CJuxValue());
  if (!JuxLib::HasValue(answer)) {
    const HRESULT code = answer.GetResult();
    return BubbleFailure(FAILED(code) ? code : OLE_E_BLANK);
  }
  switch (answer.GetType()) {
    case JuxLib::CJuxType::EMPTY:
    case JuxLib::CJuxType::VALUEARRAY:
      return JuxLib::CJuxValueArray();
    case JuxLib::CJuxType::AGGREGATE:
    case JuxLib::CJuxType::AGGREGATEARRAY:
      return JuxLib::CJuxValueArray::FromValue(JuxLib::GetListElement(answer, 0));
    default:
      return BubbleFailure(DISP_E_TYPEMISMATCH);
  }
}
