/*
 * Answers an entry's bubble count by evaluating the menu object's own count expression on the
 * action's target. The result goes into the method's last parameter, as one activity or as a blank
 * value; a missing or non-numeric count is blank, not an error. The registration at the end binds
 * the handler to its action id.
 */
#include "juxlib/taskbubbleaction.h"

#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/programcache.h"
#include "juxlib/store.h"
#include "juxlib/valueconvert.h"

#include <string>

namespace JuxLib {
namespace {

constexpr std::uint32_t kCountExpressionMode = 2;

// The tag decides, not the text: a string '5' is no number, an enum is one.
bool IsNumber(const CJuxValue& value) {
  const JuxTag tag = value.Scalar().GetTag();
  return tag == JuxTag::kInteger || tag == JuxTag::kEnum || tag == JuxTag::kFloat;
}

HRESULT GetTaskBubbleCount(ActionContext& call) {
  const std::uint32_t answer = GetParameterCount(call.method);
  // With fewer than three parameters the answer would overwrite an input.
  if (answer < 3) return E_INVALIDARG;
  const CJuxObject menu = CJuxObject::FromValue(GetParameterValue(call.method, 2).Scalar());
  const CJuxObject named = Store::Get().MakeObject(kTaskBubbleCountAttribute);
  CJuxValue activities;
  if (HasValue(menu) && menu.HasAttribute(call.transaction, named).ToBoolean()) {
    // Every entry of every page asks again: the parse is kept.
    const CJuxExpression expression =
        KeptProgram(menu.GetAttribute(call.transaction, named), kCountExpressionMode);
    if (expression.GetStatus() == S_OK && expression.GetImp() != nullptr) {
      const CJuxValue counted =
          GetListElement(expression.Evaluate(call.transaction, CJuxValueArray(), CJuxValueArray(),
                                             0, call.target, CJuxValue()),
                         0);
      if (IsNumber(counted)) {
        CJuxAggregate activity = CJuxAggregate::Create(Store::Get().MakeObject(kTaskActivityType));
        HRESULT hr =
            activity.SetAttributeValue(Store::Get().MakeObject(kActivityObjectAttribute), menu);
        const std::string count = std::to_string(counted.Scalar().ToInteger());
        if (SUCCEEDED(hr)) {
          hr = activity.SetAttributeValue(Store::Get().MakeObject(kActivityCountAttribute),
                                          CJuxString::FromCStr(count.c_str()));
        }
        // Returns before SetParameter, so a half-filled activity is not handed out.
        if (FAILED(hr)) return hr;
        activities = CJuxValueArray::FromAggregate(activity);
      }
    }
  }
  // Also reached without a count: writing the blank value replaces whatever the parameter held.
  return SetParameter(call.method, answer, CJuxObject(), activities);
}

}  // namespace

void RegisterTaskBubbleAction(ActionRegistry& registry) {
  registry.BindBuiltIn(kActionGetTaskBubbleCount, GetTaskBubbleCount);
}

}  // namespace JuxLib
