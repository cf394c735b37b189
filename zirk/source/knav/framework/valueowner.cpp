#include "framework/valueowner.h"

#include "h/contract/engineservices.h"

JuxLib::CJuxValue GetValueOwnerObject(UICtx& context) {
  if ((context.GetFlags() & kFlagParentValueOwner) != 0) {
    ComPtr<IParentValueService> service;
    JuxLib::CJuxValue parent;
    if (SUCCEEDED(context.GetParentValueService(service)) &&
        SUCCEEDED(service->GetParentValue(&parent)) &&
        JuxLib::HasValue(JuxLib::CJuxObject::FromValue(parent))) {
      return parent;
    }
  }
  return context.GetCurrentObject();
}
