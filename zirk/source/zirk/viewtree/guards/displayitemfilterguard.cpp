/*
 * Calls a filter method with eight recorded inputs and compares the two lists it hands back with
 * recorded results. Check relies on Evaluate for the call and keeps no state of its own. Neither
 * method writes result7 or result8, so these must be filled from outside before Check can compare
 * against them.
 */
#include "viewtree/guards/displayitemfilterguard.h"

#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "juxlib/method.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/guards/filtermethod.h"

HRESULT CheckDisplayItemFilterGuard::Evaluate(ViewProcessContext& context, JuxLib::CJuxValue* out7,
                                              JuxLib::CJuxValue* out8) const {
  const JuxLib::CJuxObject& object = *JuxRef_ObjectRef();
  JuxLib::CJuxMethod method;
  // Parameters count from 1 but the array from 0, so values[6] goes in as parameter 7.
  const HRESULT called = CallFilterMethod(JuxLib::CJuxObject::FromValue(context.object.Scalar()),
                                          context.transaction, method_definition,
                                          {{1, object, OneElementList(values[0])},
                                           {2, object, OneElementList(values[1])},
                                           {3, object, OneElementList(values[2])},
                                           {4, object, OneElementList(values[3])},
                                           {5, *JuxRef_FilterValueParameter(), values[4]},
                                           {6, object, values[5]},
                                           {7, *JuxRef_FilterResultParameter(), values[6]},
                                           {8, *JuxRef_FilterResultParameter(), values[7]}},
                                          &method);
  // The outputs are written only after a successful call; on failure they keep their old values.
  if (FAILED(called)) return called;
  *out7 = JuxLib::GetParameter(method, 7);
  *out8 = JuxLib::GetParameter(method, 8);
  // Passes on the call's own success code, which need not be S_OK.
  return called;
}

HRESULT CheckDisplayItemFilterGuard::Check(ViewProcessContext& context, Item*) {
  JuxLib::CJuxValue list7;
  JuxLib::CJuxValue list8;
  const HRESULT evaluated = Evaluate(context, &list7, &list8);
  if (FAILED(evaluated)) return evaluated;
  // Both lists have to match; the second is not compared once the first differs.
  return JuxLib::KernelValuesEqual(list7, result7, context.transaction) &&
                 JuxLib::KernelValuesEqual(list8, result8, context.transaction)
             ? S_OK
             : S_FALSE;
}
