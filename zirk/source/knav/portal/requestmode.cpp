// The request mode, which the page and portal controls act on.
#include "h/contract/engineservices.h"
#include "h/droppedresult.h"
#include "juxlib/uictx.h"

std::int32_t UICtx::GetRequestMode() {
  std::int32_t mode = 0;
  if (IContextService* service = ContextService()) {
    DropResult("reading the request mode", service->GetRequestKind(&mode));
  }
  return mode;
}
