/*
 * Repeats a recorded call of a filter method and compares its three answers with the stored ones.
 * Evaluate reads only the guard's inputs and the context, and hands the answers to its caller, so
 * a check leaves the recorded results as they were.
 */
#include "viewtree/guards/itemfilterguard.h"

#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "juxlib/method.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/guards/filtermethod.h"

HRESULT CheckItemFilterGuard::Evaluate(ViewProcessContext& context, JuxLib::CJuxValue* list,
                                       JuxLib::CJuxValue* text, JuxLib::CJuxValue* object) const {
  const JuxLib::CJuxObject& object_type = *JuxRef_ObjectRef();
  JuxLib::CJuxMethod method;
  // Inputs count from 0 and parameters from 1, so inputs[4] goes into parameter 5. Parameters 5, 7
  // and 8 work both ways: they carry an input in and are read back as results after the call.
  const HRESULT called = CallFilterMethod(JuxLib::CJuxObject::FromValue(context.object.Scalar()),
                                          context.transaction, method_definition,
                                          {{1, object_type, inputs[0]},
                                           {2, object_type, inputs[1]},
                                           {3, *JuxRef_FilterValueParameter(), inputs[2]},
                                           {4, object_type, inputs[3]},
                                           {5, *JuxRef_FilterListParameter(), inputs[4]},
                                           {6, object_type, inputs[5]},
                                           {7, *JuxRef_String(), inputs[6]},
                                           {8, object_type, inputs[7]},
                                           {9, *JuxRef_Dictionary(), context.caller_values[2]}},
                                          &method);
  // The out values are written only after a successful call; on a failure they keep what the
  // caller had in them.
  if (FAILED(called)) return called;
  *list = JuxLib::GetParameter(method, 5);
  *text = JuxLib::GetParameterValue(method, 7);
  *object = JuxLib::GetParameterValue(method, 8);
  return called;
}

HRESULT CheckItemFilterGuard::Check(ViewProcessContext& context, Item*) {
  JuxLib::CJuxValue list;
  JuxLib::CJuxValue text;
  JuxLib::CJuxValue object;
  const HRESULT evaluated = Evaluate(context, &list, &text, &object);
  if (FAILED(evaluated)) return evaluated;
  // The text and the object are compared first, so the deep comparison of the lists runs only when
  // both agree.
  if (!JuxLib::CJuxString::Equals(text, result_text)) return S_FALSE;
  if (!(JuxLib::CJuxObject::FromValue(object.Scalar()) ==
        JuxLib::CJuxObject::FromValue(result_object.Scalar()))) {
    return S_FALSE;
  }
  return JuxLib::KernelValuesEqual(list, result_list, context.transaction) ? S_OK : S_FALSE;
}
