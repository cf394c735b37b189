/*
 * Answers the operator requests by lending the shared request handler a local schema writer and a
 * callback that has the control write a blank value.
 */
#include "values/queryinput.h"

#include "values/queryrelation.h"

HRESULT HandleInputQueryRequest(UICtx& context, IGenQueryValue& input, const char* type_label,
                                const JuxLib::CJuxDictionary& request) {
  CmGen::OVTZIRK_1_1001_SchemaBase writer;
  writer.Bind(context.StrBufferService(), context.GetElementStack());
  // The empty switches have no effect because the date menu is on; the local writer and the
  // captured input are used only during this call.
  return HandleQueryRelationRequest({context, writer, type_label, true, {}}, request, [&input] {
    return input.GenQueryValue(JuxLib::CJuxValue(), 0, 0);
  });
}
