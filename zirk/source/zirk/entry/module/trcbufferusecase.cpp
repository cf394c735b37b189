#include "entry/module/trcbufferusecase.h"

#include "com/comptr.h"
#include "entry/module/engview.h"
#include "h/trcbufferservice.h"
#include "juxlib/method.h"

OVT_EXPORT HRESULT OVTZIRKGetTrcBufferService(JuxLib::CJuxObject*, JuxLib::CJuxTransaction*,
                                              JuxLib::CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  IUnknown* service = nullptr;
  ComPtr<ITrcBufferService> buffer;
  if (SUCCEEDED(GetEngineViewService(&service)) && service != nullptr) {
    service->QueryInterface(ITrcBufferService::kIid, buffer.PutVoid());
  }
  const JuxLib::CJuxValue value =
      buffer ? JuxLib::CJuxInterface::FromPointer(buffer.Get()) : JuxLib::CJuxValue();
  return JuxLib::SetParameter(*method, 1, JuxLib::CJuxObject(), value);
}
