/*
 * Asks the kernel for a help root and compares it with the recorded one.
 */
#include "viewtree/guards/helprootguard.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "viewcache/viewprocesscontext.h"

HRESULT CheckHelpRootGuard::Evaluate(ViewProcessContext& context, JuxLib::CJuxValue* root) const {
  JuxLib::CJuxObject caller = JuxLib::CJuxObject::FromValue(context.object.Scalar());
  // The action needs an object to be called on, so the current user stands in when the context has
  // none.
  if (JuxLib::IsNullValue(caller)) caller = JuxLib::CJuxRuntime::GetCurrentUser();
  *root = start;
  // The root goes in holding the start value, so an action that sets nothing leaves that value as
  // the answer.
  ObjectCallAction_DetermineHelpRoot(caller, context.transaction, object, *root);
  return S_OK;
}

HRESULT CheckHelpRootGuard::Check(ViewProcessContext& context, Item*) {
  JuxLib::CJuxValue root;
  const HRESULT evaluated = Evaluate(context, &root);
  if (FAILED(evaluated)) return evaluated;
  const JuxLib::CJuxValue& current = root.Scalar();
  const JuxLib::CJuxValue& recorded = help_root.Scalar();
  // Decides the case of no root on either side before the values are turned into objects.
  if (JuxLib::IsNullValue(current) && JuxLib::IsNullValue(recorded)) return S_OK;
  return JuxLib::CJuxObject::FromValue(current) == JuxLib::CJuxObject::FromValue(recorded)
             ? S_OK
             : S_FALSE;
}
