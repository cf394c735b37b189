#include "framework/delegatecontrol.h"

#include "h/juxrefs.h"

HRESULT CreateDelegateControl(UICtx& context, const JuxLib::CJuxValue& parameters,
                              ComPtr<IUnknown>& made) {
  made = ComPtr<IUnknown>();
  ComPtr<IContainerService> container;
  if (const HRESULT hr = context.GetContainerService(container); FAILED(hr)) return hr;
  return container->CreateCustomControl(made.Put(), 0,
                                        JuxLib::CJuxObject::FromValue(context.attribute_definition),
                                        *JuxRef_ControlAggregateValue(), parameters);
}
