// The request mode, which the page and portal controls act on.
#include "h/contract/engineservices.h"
#include "juxlib/uictx.h"

std::int32_t UICtx::GetRequestMode() {
  std::int32_t mode = 0;
  if (IContextService* service = ContextService()) service->GetRequestKind(&mode);
  return mode;
}
