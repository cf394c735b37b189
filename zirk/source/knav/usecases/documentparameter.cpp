#include "usecases/documentparameter.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/strbuffer.h"
#include "wytgui/ansistr.h"

HRESULT SetDocumentParameter(RpcCtx& context, JuxLib::CJuxMethod& method, std::uint32_t index) {
  if (const HRESULT hr = context.GenerateOutput(ElementStack::kOutputJson, &context); FAILED(hr)) {
    return hr;
  }
  StrBuffer* buffer = nullptr;
  if (const HRESULT hr = context.GetBuffer(&buffer); FAILED(hr)) return hr;
  WytGuiBase::AnsiStr text;
  if (const HRESULT hr = buffer->GetString(&text); FAILED(hr)) return hr;
  buffer->Reset();
  const JuxLib::CJuxValue value =
      text.IsEmpty() ? JuxLib::CJuxValue()
                     : JuxLib::CJuxValue(JuxLib::CJuxString::FromCStr(text.GetChars()));
  return JuxLib::SetParameter(method, index, *JuxRef_String(),
                              JuxLib::CJuxValueArray::FromValues(&value, 1));
}
