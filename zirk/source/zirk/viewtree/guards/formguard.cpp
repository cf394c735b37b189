/*
 * Asks the kernel which form applies to the context's object and compares the answer with the
 * recorded one. Evaluate is more than a question: it updates the guard's in/out values and may set
 * the context's form result. Check builds on it and looks at the object's class only when the form
 * is the same.
 */
#include "viewtree/guards/formguard.h"

#include "h/juxrefs.h"
#include "viewcache/viewprocesscontext.h"
#include "wytgui/trace.h"

namespace {

bool IsNonNullScalar(const JuxLib::CJuxValue& value) {
  return !JuxLib::IsNullValue(value.Scalar());
}

// No form, recorded and answered again, is the same answer.
bool SameForm(const JuxLib::CJuxValue& a, const JuxLib::CJuxValue& b) {
  const JuxLib::CJuxObject first = JuxLib::CJuxObject::FromValue(a.Scalar());
  const JuxLib::CJuxObject second = JuxLib::CJuxObject::FromValue(b.Scalar());
  if (!JuxLib::HasValue(first) || !JuxLib::HasValue(second)) {
    return JuxLib::HasValue(first) == JuxLib::HasValue(second);
  }
  return first == second;
}

}  // namespace

HRESULT CheckFormGuard::Evaluate(ViewProcessContext& context, JuxLib::CJuxValue* form) {
  // The action gets copies of the in/out values, and what comes back is stored in the guard below
  // without regard to the action's result.
  JuxLib::CJuxValue parameter1 = value1;
  JuxLib::CJuxValue parameter5;
  JuxLib::CJuxValue parameter6 = value6;
  JuxLib::CJuxValue parameter8;
  const HRESULT result = ObjectCallAction_DetermineForm(
      JuxLib::CJuxObject::FromValue(context.object.Scalar()), context.transaction, parameter1,
      input2, input3, input4, parameter5, parameter6, JuxLib::CJuxValue(), parameter8);
  value1 = parameter1;
  value6 = parameter6;
  // Once a non-null value is kept, later answers of parameter 8 are ignored: a first answer A and
  // a later B leave A here, and A is also what goes to the context.
  if (!IsNonNullScalar(kept8)) kept8 = parameter8;
  if (IsNonNullScalar(parameter5) && IsNonNullScalar(kept8)) context.form_result = kept8;
  *form = parameter5;
  return result;
}

HRESULT CheckFormGuard::Check(ViewProcessContext& context, Item*) {
  JuxLib::CJuxValue form;
  const HRESULT evaluated = Evaluate(context, &form);
  if (FAILED(evaluated)) {
    WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, __FILE__, __LINE__,
                          "CheckFormGuard: the form action failed (0x%08x); the view is kept",
                          static_cast<unsigned>(evaluated));
    return S_OK;
  }
  if (!SameForm(form, recorded_form)) return S_FALSE;
  // Without a recorded class the form alone decides.
  if (!IsNonNullScalar(recorded_class)) return S_OK;
  const JuxLib::CJuxObject current =
      JuxLib::CJuxObject::FromValue(context.object.Scalar()).GetClass();
  if (current == recorded_class) return S_OK;
  // Recording class B in place of A makes this check answer S_FALSE once; the next one finds B
  // recorded and holds.
  recorded_class = current;
  return S_FALSE;
}

HRESULT CheckFormGuard::Clone(GuardList& list) const {
  return list.Append(new CheckFormGuard(*this));
}
