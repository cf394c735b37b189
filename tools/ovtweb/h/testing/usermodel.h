// Test support: the current user's model scripted for the user-object
// action call (userobjectaction.h). The test resets the action registry.
#pragma once

#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/method.h"

// The user's method names `answering` (blank: no object) and that object's
// action answers `value` for every reference.
inline void ScriptUserModelAnswer(const JuxLib::CJuxObject& answering,
                                  const JuxLib::CJuxValue& value) {
  JuxLib::ActionRegistry::Get().Script(
      JuxId_GetUserValueObject, [answering](JuxLib::ActionContext& call) {
        return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(), answering);
      });
  JuxLib::ActionRegistry::Get().Script(JuxId_AnswerUserValue, [value](JuxLib::ActionContext& call) {
    return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(), value);
  });
}
