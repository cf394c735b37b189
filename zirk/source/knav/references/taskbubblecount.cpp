// The bubble counts of a task entry: the activities the model's method
// counts for the entry's menu object on the shown object.
#include "juxlib/valueconvert.h"
#include "references/xmltask.h"

#include <fmt/format.h>

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

namespace {

constexpr std::uint32_t kBubbleExpressionMode = 2;

CJuxValue BubbleFailure(HRESULT code) {
  CJuxValue failed;
  JuxLib::SetStatusValue(failed, code);
  return failed;
}

std::string BubbleAddress(const CJuxObject& object) {
  return JuxLib::HasValue(object) ? CJuxString::ToString(object.GetAddress()) : std::string();
}

}  // namespace

CJuxValue EvaluateTaskBubbleCount(const JuxLib::CJuxTransaction& transaction,
                                  const CJuxObject& object, const CJuxObject& class_object,
                                  const CJuxObject& menu_object) {
  // Addresses are "JUX." and digits: nothing in them reads as expression
  // syntax.
  const std::string text = fmt::format("juxobj.OVTMOSKUI@1.1001:CPGetTaskBubbleCnt({},{})",
                                       BubbleAddress(class_object), BubbleAddress(menu_object));
  const JuxLib::CJuxExpression expression =
      JuxLib::CJuxExpression::Parse(text, kBubbleExpressionMode);
  if (FAILED(expression.GetStatus()) || expression.GetImp() == nullptr) {
    return BubbleFailure(FAILED(expression.GetStatus()) ? expression.GetStatus() : E_FAIL);
  }
  const CJuxValue answer = expression.Evaluate(transaction, JuxLib::CJuxValueArray(),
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
