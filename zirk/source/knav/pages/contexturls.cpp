/*
 * Fills the context's dispatcher URL on first need and returns it by reference; a failed answer is
 * cleared, so the next call asks again.
 */
#include "pages/contexturls.h"

#include "h/contract/engineservices.h"

const JuxLib::CJuxValue& GetDispatcherURL(UICtx& context) {
  JuxLib::CJuxValue& url = context.dispatcher_url;
  if (!JuxLib::HasValue(url)) {
    if (IContextService* service = context.ContextService()) {
      if (FAILED(service->GetDispatcherStartURL(&url))) url = JuxLib::CJuxValue();
    }
  }
  return url;
}
